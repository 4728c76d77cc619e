#include "core/member_loader.h"

#include <algorithm>
#include <utility>

#include "core/import_texts.h"
#include "core/line_ends.h"
#include "core/line_joins.h"
#include "core/member_encoding.h"
#include "core/member_reading.h"
#include "core/working_tables.h"
#include "platform/table_files.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

/// Blanks, the CRs of a CR LF, and the end-of-file byte.
constexpr std::string_view line_padding = " \r\x1A";
/// The rows from which a member's reading is chosen: a few hundred at the least, and all of a smaller member.
constexpr std::size_t sample_rows = 500;

void note(FaultyLines& lines, std::int64_t line) {
    if (lines.count++ == 0) {
        lines.first = line;
    }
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
          table_(table),
          fields_(file_fields(workspace, table)),
          transaction_(workspace),
          insert_(workspace.prepare_insert(table, names_of(fields_))),
          cells_(fields_.size()),
          split_{.separator = options.separator, .quoted = options.quoted_values},
          empty_marks_{' ', options.separator, '"'} {}

    /// The whole text of a member, in which a byte-order mark tells as much as the rest.
    void take_text(std::string_view bytes) {
        const MemberEncoding encoding = encoding_of_member(bytes, options_.encoding, options_.tells_encoding);
        if (options_.encoding_is_chosen && encoding.told && encoding.encoding != options_.encoding) {
            result_.overruled_by = encoding.encoding;
        }
        LineDecoder decoder(encoding);
        Lines lines(without_byte_order_mark(bytes));
        while (const std::optional<std::string_view> read = lines.next()) {
            const std::string_view line = read->substr(0, read->find_last_not_of(line_padding) + 1);
            if (line.empty()) {
                continue;
            }
            const std::string_view text = decoder.decoded(line);
            if (decoder.was_invalid()) {
                note(result_.invalid_text, lines.number());
            }
            take_line(text, lines.number());
        }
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
        if (!reading_) {
            choose_reading();
        }
        if (joins_) {
            joins_->finish();
        }
        result_.near_even = reading_->near_even;
        transaction_.commit();
        for (std::size_t field = 0; field < unheaded_.size(); ++field) {
            if (carried_[field]) {
                result_.skipped.push_back(unheaded_[field]);
            }
        }
        return result_;
    }

private:
    void take_line(std::string_view text, std::int64_t number) {
        if (std::exchange(at_first_row_, false)) {
            // A lone CR may end the header as it ends a row, and the rows after it are read as any others.
            if (const std::size_t end = text.find('\r');
                end != std::string_view::npos && is_header(text.substr(0, end))) {
                text.remove_prefix(end + 1);
            } else if (is_header(text)) {
                return;
            }
        }
        if (reading_) {
            take_read_line(text, number);
            return;
        }
        sample_.emplace_back(text);
        sample_lines_.push_back(number);
        if (sample_.size() == sample_rows) {
            choose_reading();
        }
    }

    /// Chooses the reading from the sample, and reads the sample by it.
    void choose_reading() {
        reading_ = chosen_reading({.fields = fields_,
                                   .split = split_,
                                   .named = header_.columns,
                                   .by_place = fields_.size() + header_.appended,
                                   .place_first = is_in_place(header_)},
                                  lines_to_choose_by());
        take_reading();
        take_bounds();
        if (options_.joins_broken_rows) {
            joins_.emplace(
                split_.separator, reading_->whole_row,
                [this](std::string_view row, std::int64_t line) { take_row(row, line); },
                [this](std::string_view row) { return values_fit(reading_->row_of(row, split_)); },
                [this](std::string_view row) { return values_in(row); });
        }
        for (std::size_t line = 0; line < sample_.size(); ++line) {
            take_read_line(sample_[line], sample_lines_[line]);
        }
        sample_.clear();
        sample_lines_.clear();
    }

    /// The lines of the sample without a lone CR, which may stand between two rows, unless every line holds one.
    Strings lines_to_choose_by() const {
        Strings lines;
        std::ranges::copy_if(sample_, std::back_inserter(lines),
                             [](const std::string& line) { return line.find('\r') == std::string::npos; });
        return lines.empty() ? sample_ : lines;
    }

    /// A lone CR within a line ends a row where the text on each side of it holds a whole row, as where a file was
    /// edited on two systems, and also after a short row of more than one value where a whole row follows: within a
    /// value it could not leave a whole row after it. Where the text after it is short of a row, it stands within a
    /// value.
    void take_read_line(std::string_view text, std::int64_t number) {
        std::size_t from = 0;
        for (std::size_t at = text.find('\r'), next = 0; at != std::string_view::npos; at = next) {
            next = text.find('\r', at + 1);
            const std::string_view before = text.substr(from, at - from);
            const std::string_view after = text.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
            if ((is_whole(before) || split_.count(before) > 1) && is_whole(after)) {
                take_line_row(before, number);
                from = at + 1;
            }
        }
        take_line_row(text.substr(from), number);
    }

    bool is_whole(std::string_view text) const { return values_in(text) >= std::min(reading_->whole_row, shortest_); }

    /// How many values the row of a line holds, as the reading counts them.
    std::size_t values_in(std::string_view text) const { return split_.count(reading_->row_of(text, split_)); }

    void take_line_row(std::string_view text, std::int64_t number) {
        if (joins_) {
            joins_->take(text, values_in(text), number);
        } else {
            take_row(text, number);
        }
    }

    void take_row(std::string_view line_text, std::int64_t line) {
        const std::string_view text = reading_->row_of(line_text, split_);
        std::string_view rest = columns_.empty() ? fill_cells(text) : fill_named_cells(text);
        for (std::size_t named = 0; named < header_.appended && !rest.empty(); ++named) {
            split_.take(rest);
        }
        const std::optional<FaultyLines LoadResult::*> departs = departure(text, rest, text.size() < line_text.size());
        // A row whose values moved tells nothing of the fields after the header's.
        if (!departs && carried_count_ < unheaded_.size()) {
            note_carried(text);
        }
        const bool wanted = is_wanted();
        if (departs) {
            note(wanted ? result_.*(*departs) : result_.not_stored, line);
        }
        if (wanted) {
            insert_cells();
        }
    }

    /// Of a row that departs from the number of values of a whole row, what it is stored as. One that holds more keeps
    /// the values the reading places, and moves no other row: where they then fail their fields, a separator within a
    /// value moved them. One whose extra values are empty is told only where its values fail their fields, as is any
    /// row of a member whose rows mostly fail them, however many values it holds.
    std::optional<FaultyLines LoadResult::*> departure(std::string_view text, std::string_view rest,
                                                       bool ended_by_separator) const {
        const std::size_t values = split_.count(text);
        if (values > longest_) {
            if (holds_values(rest)) {
                return values_fit(text) ? &LoadResult::extra_values : &LoadResult::shifted;
            }
            if (values > lenient_ && !values_fit(text)) {
                return &LoadResult::shifted;
            }
        } else if (values + (ended_by_separator ? 1 : 0) < shortest_) {
            return &LoadResult::short_rows;
        } else if (!reading_->most_fit && !values_fit(text)) {
            return &LoadResult::shifted;
        }
        return std::nullopt;
    }

    /// How many values a row holds: as many as the header names, or without one, as most rows hold. One that holds
    /// more than most rows within the fields is looked at only without a header.
    void take_bounds() {
        const std::size_t named = header_.kind == HeaderNames::Kind::mapped ? header_.columns.size()
                                  : header_.kind == HeaderNames::Kind::usual
                                      ? fields_.size() - unheaded_.size() + header_.appended
                                      : 0;
        // Where most rows end with an empty value that the reading takes for the end of the row, they hold one less.
        longest_ = std::min(named != 0 ? named : fields_.size(), reading_->whole_row);
        lenient_ = named != 0 ? longest_ : reading_->whole_row;
        shortest_ = named != 0 ? named : std::min(reading_->whole_row, fields_.size());
    }

    /// Under a header of the first fields only, which of the fields after it the row gives a value.
    void note_carried(std::string_view text) {
        for (std::size_t field = 0; field < fields_.size() - unheaded_.size() && !text.empty(); ++field) {
            split_.take(text);
        }
        for (std::size_t field = 0; field < unheaded_.size() && !text.empty(); ++field) {
            const std::string_view value = split_.take(text);
            if (!carried_[field] && holds_values(value)) {
                carried_[field] = true;
                ++carried_count_;
            }
        }
    }

    /// Whether the text holds more than blanks, separators and quotes.
    bool holds_values(std::string_view rest) const {
        return rest.find_first_not_of(empty_marks_) != std::string_view::npos;
    }

    /// Decides, on the first line, whether it is a header. An Error when it is the header of another file.
    bool is_header(std::string_view line) {
        if (!options_.reads_header_names) {
            return is_header_row(line);
        }
        HeaderNames header = read_header(names_in(line), names_of(fields_), options_.known_files, table_.name);
        if (header.kind == HeaderNames::Kind::not_a_header) {
            return is_header_row(line);
        }
        if (header.kind == HeaderNames::Kind::usual) {
            unheaded_ = header.skipped;
            carried_.assign(unheaded_.size(), false);
        }
        header_ = std::move(header);
        return true;
    }

    bool is_header_row(std::string_view line) {
        fill_cells(line);
        return options_.is_header && options_.is_header(cells_);
    }

    Strings names_in(std::string_view line) const {
        Strings names;
        for (std::string_view rest = line; !rest.empty();) {
            names.push_back(lower(trim_view(split_.take(rest))));
        }
        return names;
    }

    /// Each name of the header that is a field's stands in that field's place, and one that is not stands in the
    /// place of a field that it names nowhere: it names the fields by place, with a slip of the pen.
    bool is_in_place(const HeaderNames& header) const {
        const std::vector<std::size_t>& columns = header.columns;
        bool slips = false;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (columns[column] == HeaderNames::no_field) {
                slips |= column < fields_.size() && std::ranges::find(columns, column) == columns.end();
            } else if (columns[column] != column) {
                return false;
            }
        }
        return slips;
    }

    /// Where the values go by the reading chosen, and what the header's names are told as.
    void take_reading() {
        if (header_.kind != HeaderNames::Kind::mapped || !reading_->by_place) {
            columns_ = header_.columns;
            result_.left_out = std::move(header_.left_out);
            result_.taken_for = std::move(header_.taken_for);
            result_.unnamed = std::move(header_.unnamed);
            result_.repeated = std::move(header_.repeated);
            if (!columns_.empty()) {
                fill_empty_cells();
            }
            return;
        }
        // Read by place, the header is told by the fields within its length that it names nowhere.
        result_.by_place = true;
        result_.taken_for = std::move(header_.taken_for);
        for (const std::string& field : header_.unnamed) {
            if (static_cast<std::size_t>(find_field(fields_, field) - fields_.data()) < header_.columns.size()) {
                result_.skipped.push_back(field);
            }
        }
    }

    /// What a field that the header names nowhere holds.
    void fill_empty_cells() {
        empty_cells_.resize(fields_.size());
        for (std::size_t field = 0; field < fields_.size(); ++field) {
            store(empty_cells_[field], "", fields_[field]);
        }
    }

    /// Whether each value of the row, as the reading places it and before it is cut to its width, fits its field.
    bool values_fit(std::string_view text) const {
        for (std::size_t column = 0; column < (columns_.empty() ? fields_.size() : columns_.size()); ++column) {
            const std::size_t field = columns_.empty() ? column : columns_[column];
            const std::string_view value = split_.take(text);
            if (field != HeaderNames::no_field && !fits_field(value, fields_[field])) {
                return false;
            }
        }
        return true;
    }

    std::string_view fill_named_cells(std::string_view line) {
        std::ranges::copy(empty_cells_, cells_.begin());
        for (const std::size_t field : columns_) {
            const std::string_view value = split_.take(line);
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

    /// Gives what is left of the line after the last field.
    std::string_view fill_cells(std::string_view line) {
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            store(cells_[column], split_.take(line), fields_[column]);
        }
        return line;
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
    const ValueSplit split_;
    const std::string empty_marks_;
    bool at_first_row_ = true;
    HeaderNames header_;
    /// The first lines after the header, until the reading is chosen from them, and their numbers.
    Strings sample_;
    std::vector<std::int64_t> sample_lines_;
    std::optional<Reading> reading_;
    std::optional<LineJoins> joins_;
    /// The values of a whole row, and how many more a row may hold, empty, before its values are looked at.
    std::size_t longest_ = 0;
    std::size_t lenient_ = 0;
    std::size_t shortest_ = 0;
    /// For each value of a line, the field it goes to; empty while the values go to the fields in their order.
    std::vector<std::size_t> columns_;
    /// Of a header of the first fields only: the fields after it, and whether any row gives each a value.
    Strings unheaded_;
    std::vector<bool> carried_;
    /// Once each of them has a value, no row needs looking at for it.
    std::size_t carried_count_ = 0;
    Strings empty_cells_;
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
    // The encoding is judged on the whole text, which is read in one string of the size that the archive declares.
    constexpr std::uint64_t most_reserved = 1 << 28;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(member.size, most_reserved)));
    archive.read_blocks(member, [&](std::string_view block) { bytes += block; });
    return load_text(workspace, table, bytes, options);
}

LoadResult load_text(Database& workspace, const TableName& table, std::string_view bytes, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_text(bytes);
    return loader.finish();
}

LoadResult load_table(Database& workspace, const TableName& table, DbfReader& file, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_table(file);
    return loader.finish();
}

void load_delimited_file(Database& workspace, const TableName& table, const Fields& fields, const Path& file,
                         char separator) {
    workspace.create_table(table, fields);
    // As a list file: where no line is Thai in either reading, the text is UTF-8 of other signs.
    load_text(workspace, table, read_file(file),
              {.encoding = Encoding::utf8, .separator = separator, .quoted_values = true, .tells_encoding = true});
}

bool LoadFaults::watch(std::string_view file, const std::function<LoadResult()>& load) {
    ++watched_;
    try {
        notes_.push_back({.file = std::string(file), .result = load()});
        return true;
    } catch (const MemberOfAnotherFile& refusal) {
        refused_.push_back(refusal);
        notes_.push_back({.file = std::string(file), .refusal = refusal.what()});
        return false;
    } catch (const Error& failure) {
        notes_.push_back({.file = std::string(file), .refusal = failure.what()});
        return false;
    }
}

void LoadFaults::moved(std::string_view file, const Strings& names, std::string_view to) {
    for (Note& note : notes_) {
        if (!equals_ignoring_case(to_text(to_path(note.file).stem()), file)) {
            continue;
        }
        for (const std::string& name : names) {
            if (std::erase(note.result.left_out, name) > 0) {
                note.moved.push_back(name);
                note.moved_to = to;
            }
        }
    }
}

Strings LoadFaults::texts_of(const Note& note) {
    const std::string_view file = note.file;
    const LoadResult& result = note.result;
    if (!note.refusal.empty()) {
        return {import_texts::file_not_loaded(file, note.refusal)};
    }
    Strings texts;
    if (result.overruled_by) {
        texts.push_back(import_texts::encoding_overruled(file, *result.overruled_by));
    }
    if (result.by_place) {
        texts.push_back(import_texts::read_by_place(file, result.skipped, result.taken_for));
    } else if (!result.left_out.empty() || !result.taken_for.empty() || !result.unnamed.empty() ||
               !result.repeated.empty() || !note.moved.empty()) {
        texts.push_back(import_texts::header_names(file, result, note.moved, note.moved_to));
    }
    if (!result.skipped.empty() && !result.by_place) {
        texts.push_back(import_texts::skipped_names(file, result.skipped));
    }
    if (const auto [count, first] = result.invalid_text; count > 0) {
        texts.push_back(import_texts::invalid_text(file, count, first));
    }
    using Departed = std::string (*)(std::string_view, std::int64_t, std::int64_t);
    const std::pair<FaultyLines, Departed> departed[] = {
        {result.extra_values, import_texts::extra_values},
        {result.shifted, import_texts::shifted_values},
        {result.short_rows, import_texts::short_rows},
        {result.not_stored, import_texts::rows_not_stored},
    };
    for (const auto& [lines, text] : departed) {
        if (lines.count > 0) {
            texts.push_back(text(file, lines.count, lines.first));
        }
    }
    if (const std::optional<RowShapes>& shapes = result.near_even) {
        texts.push_back(import_texts::near_even(file, *shapes));
    }
    return texts;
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
    Strings texts;
    for (const Note& note : notes_) {
        std::ranges::move(texts_of(note), std::back_inserter(texts));
    }
    if (!texts.empty()) {
        dialogs.tell(import_texts::load_faults(texts));
    }
}

}  // namespace velmar
