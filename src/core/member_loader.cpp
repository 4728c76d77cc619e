#include "core/member_loader.h"

#include <algorithm>
#include <utility>

#include "core/import_texts.h"
#include "core/working_tables.h"
#include "platform/table_files.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

/// Blanks, the CR of a CR LF and the end-of-file byte.
constexpr std::string_view line_padding = " \r\x1A";

void note(FaultyLines& lines, std::int64_t line) {
    if (lines.count++ == 0) {
        lines.first = line;
    }
}

/// Where the quotes close that open at the start of `line`; npos when none open, or they never close.
std::size_t closing_quote(std::string_view line, char separator) {
    if (!line.starts_with('"')) {
        return std::string_view::npos;
    }
    std::size_t quote = 0;
    do {
        quote = line.find('"', quote + 1);
    } while (quote != std::string_view::npos && quote + 1 < line.size() && line[quote + 1] != separator);
    return quote;
}

void store(std::string& cell, std::string_view value, const Field& field) {
    switch (field.type) {
    case FieldType::number: cell = fixed(written_number(value), field.decimals); break;
    case FieldType::date: cell = d2c(c2d_me(trim_view(value))); break;
    case FieldType::date_time: cell = ttot(text2datetime(trim_view(value))); break;
    default: cell = cut_to_width(value, field.width);
    }
}

class Loader {
public:
    Loader(Database& workspace, const TableName& table, const LoadOptions& options)
        : options_(options),
          fields_(file_fields(workspace, table)),
          transaction_(workspace),
          insert_(workspace.prepare_insert(table, names_of(fields_))),
          cells_(fields_.size()) {}

    /// A block may end anywhere, also within a character.
    void take_block(std::string_view block) {
        for (std::size_t end = 0; (end = block.find('\n')) != std::string_view::npos; block.remove_prefix(end + 1)) {
            take_line(unfinished_.empty() ? block.substr(0, end) : unfinished_.append(block, 0, end));
            unfinished_.clear();
        }
        unfinished_ += block;
    }

    void take_table(DbfReader& file) {
        std::vector<const Field*> sources;
        for (const Field& field : fields_) {
            sources.push_back(dbf_source_of(field, fields_, file.fields()));
        }
        while (const std::optional<Values> row = file.next()) {
            for (std::size_t column = 0; column < fields_.size(); ++column) {
                const Field* source = sources[column];
                take_cell(column, source == nullptr ? "" : (*row)[source - file.fields().data()].text());
            }
            if (is_wanted()) {
                insert_cells();
            }
        }
    }

    LoadResult finish() {
        take_line(unfinished_);
        transaction_.commit();
        return result_;
    }

private:
    void take_line(std::string_view line) {
        if (++line_number_ == 1 && has_byte_order_mark(line)) {
            line = without_byte_order_mark(line);
        }
        line = line.substr(0, line.find_last_not_of(line_padding) + 1);
        if (line.empty()) {
            return;
        }
        const std::string_view rest = fill_cells(decoded(line));
        if (!is_wanted()) {
            return;
        }
        // Separators alone lose nothing, and many exports end each line with one.
        if (std::ranges::any_of(rest, [&](char c) { return c != options_.separator && c != ' '; })) {
            note(result_.extra_values, line_number_);
        }
        insert_cells();
    }

    void take_cell(std::size_t column, std::string value) {
        const auto dropped = options_.dropped_characters.find(fields_[column].name);
        if (dropped != options_.dropped_characters.end()) {
            std::erase(value, dropped->second);
        }
        store(cells_[column], value, fields_[column]);
    }

    std::string_view decoded(std::string_view line) {
        if (is_ascii(line)) {
            return line;
        }
        if (options_.encoding == Encoding::thai_code_page) {
            return decoded_ = from_thai_code_page(line);
        }
        if (is_valid_utf8(line)) {
            return line;
        }
        note(result_.invalid_text, line_number_);
        return decoded_ = repair_utf8(line);
    }

    /// Gives what is left of the line after the last field.
    std::string_view fill_cells(std::string_view line) {
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            store(cells_[column], take_value(line), fields_[column]);
        }
        return line;
    }

    std::string_view take_value(std::string_view& line) const {
        const std::size_t quote =
            options_.quoted_values ? closing_quote(line, options_.separator) : std::string_view::npos;
        const bool quoted = quote != std::string_view::npos;
        const std::size_t end = quoted ? quote + 1 : std::ranges::find(line, options_.separator) - line.begin();
        const std::string_view value = quoted ? line.substr(1, quote - 1) : line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        return value;
    }

    bool is_wanted() {
        if (std::exchange(at_first_row_, false) && options_.is_header && options_.is_header(cells_)) {
            return false;
        }
        return std::ranges::all_of(options_.filters, [&](const RowTest& accepts) { return accepts(cells_); });
    }

    void insert_cells() {
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            insert_.bind_view(static_cast<int>(column), cells_[column]);
        }
        result_.rows += insert_.run();
    }

    const LoadOptions& options_;
    const Fields fields_;
    Transaction transaction_;
    Statement insert_;
    Strings cells_;
    std::string unfinished_;
    std::string decoded_;
    std::int64_t line_number_ = 0;
    bool at_first_row_ = true;
    LoadResult result_;
};

std::size_t column_of(const Fields& fields, std::string_view name) {
    const Field* field = find_field(fields, name);
    if (field == nullptr) {
        throw Error(import_texts::field_missing(name));
    }
    return static_cast<std::size_t>(field - fields.data());
}

}  // namespace

RowTest data_rows(const Fields& fields, std::string_view unit_field) {
    const std::size_t unit = column_of(fields, unit_field);
    const std::size_t updated = column_of(fields, find_field(fields, "d_update") != nullptr ? "d_update" : unit_field);
    return [unit, updated, heading = left(unit_field, fields[unit].width)](Cells cells) {
        return !(cells[unit].empty() && cells[updated].empty()) && !equals_ignoring_case(cells[unit], heading);
    };
}

RowTest rows_within(const Period& period, const Fields& fields, std::string_view date_field) {
    return [period, column = column_of(fields, date_field)](Cells cells) {
        return period.contains(text2date(cells[column]));
    };
}

LoadResult load_member(Database& workspace, const TableName& table, const ZipReader& archive, const ZipMember& member,
                       const LoadOptions& options) {
    Loader loader(workspace, table, options);
    archive.read_blocks(member, [&](std::string_view block) { loader.take_block(block); });
    return loader.finish();
}

LoadResult load_text(Database& workspace, const TableName& table, std::string_view bytes, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_block(bytes);
    return loader.finish();
}

LoadResult load_table(Database& workspace, const TableName& table, DbfReader& file, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_table(file);
    return loader.finish();
}

void load_delimited_file(Database& workspace, const TableName& table, const Fields& fields, const Path& file,
                         char separator) {
    const std::string bytes = read_file(file);
    workspace.create_table(table, fields);
    load_text(workspace, table, bytes,
              {.encoding = is_valid_utf8(bytes) ? Encoding::utf8 : Encoding::thai_code_page,
               .separator = separator,
               .quoted_values = true});
}

bool LoadFaults::watch(std::string_view file, const std::function<LoadResult()>& load) {
    try {
        const LoadResult result = load();
        if (const auto [count, first] = result.invalid_text; count > 0) {
            notes_.push_back(import_texts::invalid_text(file, count, first));
        }
        if (const auto [count, first] = result.extra_values; count > 0) {
            notes_.push_back(import_texts::extra_values(file, count, first));
        }
        return true;
    } catch (const Error& failure) {
        notes_.push_back(import_texts::file_not_loaded(file, failure.what()));
        return false;
    }
}

void LoadFaults::tell(Dialogs& dialogs) const {
    if (!notes_.empty()) {
        dialogs.tell(import_texts::load_faults(notes_));
    }
}

}  // namespace velmar
