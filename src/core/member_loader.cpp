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

/// Thrown where most of a text turns out to be in another encoding than its first lines were read in, so that it is
/// read again in that one.
struct ReadAgain {
    Encoding encoding;
};

class Loader {
public:
    Loader(Database& workspace, const TableName& table, const LoadOptions& options,
           std::optional<Encoding> encoding = std::nullopt)
        : options_(options),
          table_(table),
          fields_(file_fields(workspace, table)),
          transaction_(workspace),
          insert_(workspace.prepare_insert(table, names_of(fields_))),
          cells_(fields_.size()),
          encoding_(encoding.value_or(options.encoding)),
          encoding_known_(encoding.has_value() || !options.tells_encoding) {}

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
        const Encoding mostly = mostly_in();
        if (!encoding_known_ && (mostly != encoding_ || (read_before_told_ && mostly != options_.encoding))) {
            throw ReadAgain{mostly};
        }
        transaction_.commit();
        if (options_.encoding_is_chosen && seen_other_than_ascii_ && encoding_ != options_.encoding) {
            result_.overruled_by = encoding_;
        }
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
        const std::string_view text = decoded(line);
        if (std::exchange(at_first_row_, false) && is_header(text)) {
            return;
        }
        std::string_view rest = columns_.empty() ? fill_cells(text) : fill_named_cells(text);
        if (!is_wanted()) {
            return;
        }
        for (std::size_t named = 0; named < appended_names_ && !rest.empty(); ++named) {
            take_value(rest);
        }
        // Separators alone lose nothing, and many exports end each line with one.
        if (std::ranges::any_of(rest, [&](char c) { return c != options_.separator && c != ' '; })) {
            note(result_.extra_values, line_number_);
        }
        insert_cells();
    }

    /// Decides, on the first line, whether it is a header, and where the values of the lines after it go. An Error
    /// when it is the header of another file.
    bool is_header(std::string_view line) {
        if (!options_.reads_header_names) {
            return is_header_row(line);
        }
        HeaderNames header = read_header(names_in(line), names_of(fields_), options_.known_files, table_.name);
        if (header.kind == HeaderNames::Kind::not_a_header) {
            return is_header_row(line);
        }
        take_header(std::move(header));
        return true;
    }

    bool is_header_row(std::string_view line) {
        fill_cells(line);
        return options_.is_header && options_.is_header(cells_);
    }

    Strings names_in(std::string_view line) const {
        Strings names;
        for (std::string_view rest = line; !rest.empty();) {
            names.push_back(lower(trim_view(take_value(rest))));
        }
        return names;
    }

    void take_header(HeaderNames header) {
        appended_names_ = header.appended;
        columns_ = std::move(header.columns);
        result_.left_out = std::move(header.left_out);
        result_.taken_for = std::move(header.taken_for);
        result_.unnamed = std::move(header.unnamed);
        if (!columns_.empty()) {
            fill_empty_cells();
        }
    }

    /// What a field that the header names nowhere holds.
    void fill_empty_cells() {
        empty_cells_.resize(fields_.size());
        for (std::size_t field = 0; field < fields_.size(); ++field) {
            store(empty_cells_[field], "", fields_[field]);
        }
    }

    /// Gives what is left of the line after the header's last column.
    std::string_view fill_named_cells(std::string_view line) {
        std::ranges::copy(empty_cells_, cells_.begin());
        for (const std::size_t field : columns_) {
            const std::string_view value = take_value(line);
            if (field != HeaderNames::no_field) {
                store(cells_[field], value, fields_[field]);
            }
        }
        return line;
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
        seen_other_than_ascii_ = true;
        const std::optional<Encoding> judged = encoding_known_ ? std::nullopt : encoding_by_thai(line);
        if (judged) {
            tally(*judged, line);
        } else if (!encoding_known_ && !told_) {
            read_before_told_ = true;
        }
        if (encoding_ == Encoding::thai_code_page) {
            return decoded_ = from_thai_code_page(line);
        }
        if (judged == Encoding::utf8 || is_valid_utf8(line)) {
            return line;
        }
        note(result_.invalid_text, line_number_);
        return decoded_ = repair_utf8(line);
    }

    /// The first line that tells decides, until the lines after it show otherwise.
    void tally(Encoding judged, std::string_view line) {
        if (!std::exchange(told_, true)) {
            encoding_ = judged;
        }
        if (judged == Encoding::utf8) {
            ++utf8_lines_;
        } else if (!is_valid_utf8(line)) {
            ++other_lines_;
        }
    }

    /// A line in UTF-8 is judged to be in the code page where it was cut within a character, or where it holds letters
    /// other than Thai; the latter tell only where no line is Thai in UTF-8 or invalid in it.
    Encoding mostly_in() const {
        if (utf8_lines_ == other_lines_) {
            return utf8_lines_ == 0 && told_ ? Encoding::thai_code_page : encoding_;
        }
        return utf8_lines_ > other_lines_ ? Encoding::utf8 : Encoding::thai_code_page;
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
    const TableName table_;
    const Fields fields_;
    Transaction transaction_;
    Statement insert_;
    Strings cells_;
    std::string unfinished_;
    std::string decoded_;
    std::int64_t line_number_ = 0;
    bool at_first_row_ = true;
    Encoding encoding_;
    bool encoding_known_;
    bool seen_other_than_ascii_ = false;
    /// Whether a line has told its encoding, and whether one other than ASCII that did not was read before.
    bool told_ = false;
    bool read_before_told_ = false;
    /// Lines that are valid UTF-8 and hold Thai, and lines that are not valid UTF-8.
    std::int64_t utf8_lines_ = 0;
    std::int64_t other_lines_ = 0;
    /// For each value of a line, the field it goes to; empty while the values go to the fields in their order.
    std::vector<std::size_t> columns_;
    Strings empty_cells_;
    /// Values that a header names after the last field, which are left out.
    std::size_t appended_names_ = 0;
    LoadResult result_;
};

/// Reads the text again where most of it turned out to be in another encoding than its first lines said.
LoadResult load_telling_encoding(Database& workspace, const TableName& table, const LoadOptions& options,
                                 const std::function<void(Loader&)>& read) {
    try {
        Loader loader(workspace, table, options);
        read(loader);
        return loader.finish();
    } catch (const ReadAgain& again) {
        Loader loader(workspace, table, options, again.encoding);
        read(loader);
        return loader.finish();
    }
}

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
    return load_telling_encoding(workspace, table, options, [&](Loader& loader) {
        archive.read_blocks(member, [&](std::string_view block) { loader.take_block(block); });
    });
}

LoadResult load_text(Database& workspace, const TableName& table, std::string_view bytes, const LoadOptions& options) {
    return load_telling_encoding(workspace, table, options, [&](Loader& loader) { loader.take_block(bytes); });
}

LoadResult load_table(Database& workspace, const TableName& table, DbfReader& file, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_table(file);
    return loader.finish();
}

void load_delimited_file(Database& workspace, const TableName& table, const Fields& fields, const Path& file,
                         char separator) {
    workspace.create_table(table, fields);
    load_text(workspace, table, read_file(file),
              {.separator = separator, .quoted_values = true, .tells_encoding = true});
}

bool LoadFaults::watch(std::string_view file, const std::function<LoadResult()>& load) {
    ++watched_;
    try {
        const LoadResult result = load();
        if (result.overruled_by) {
            notes_.push_back(import_texts::encoding_overruled(file, *result.overruled_by));
        }
        if (!result.left_out.empty() || !result.taken_for.empty() || !result.unnamed.empty()) {
            notes_.push_back(import_texts::header_names(file, result.left_out, result.taken_for, result.unnamed));
        }
        if (const auto [count, first] = result.invalid_text; count > 0) {
            notes_.push_back(import_texts::invalid_text(file, count, first));
        }
        if (const auto [count, first] = result.extra_values; count > 0) {
            notes_.push_back(import_texts::extra_values(file, count, first));
        }
        return true;
    } catch (const MemberOfAnotherFile& refusal) {
        refused_.push_back(refusal);
        notes_.push_back(import_texts::file_not_loaded(file, refusal.what()));
        return false;
    } catch (const Error& failure) {
        notes_.push_back(import_texts::file_not_loaded(file, failure.what()));
        return false;
    }
}

bool LoadFaults::is_another_set() const {
    return !refused_.empty() && std::ssize(refused_) == watched_ &&
           std::ranges::all_of(refused_, &MemberOfAnotherFile::of_another_set);
}

void LoadFaults::tell(Dialogs& dialogs) const {
    if (is_another_set()) {
        const FileSet other = refused_.front().set;
        const bool all_of_one_set = std::ranges::all_of(refused_, [&](const auto& each) { return each.set == other; });
        dialogs.tell(
            import_texts::not_a_set(refused_.front().own, all_of_one_set ? std::optional(other) : std::nullopt));
    }
    if (!notes_.empty()) {
        dialogs.tell(import_texts::load_faults(notes_));
    }
}

}  // namespace velmar
