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

/// Thrown where most of a text turns out to be in another encoding than its first lines were read in, or its rows to
/// carry values that a header in the fields' order gives no name, so that it is read again so.
struct ReadAgain {
    std::optional<Encoding> encoding;
    bool by_place = false;
};

class Loader {
public:
    Loader(Database& workspace, const TableName& table, const LoadOptions& options, const ReadAgain& known = {})
        : options_(options),
          table_(table),
          fields_(file_fields(workspace, table)),
          transaction_(workspace),
          insert_(workspace.prepare_insert(table, names_of(fields_))),
          cells_(fields_.size()),
          known_(known),
          encoding_(known.encoding.value_or(options.encoding)),
          encoding_known_(known.encoding.has_value() || !options.tells_encoding) {}

    /// A block may end anywhere, also within a character or a line end.
    void take_block(std::string_view block) {
        if (!knows_line_end(block)) {
            unfinished_ += block;
            return;
        }
        if (line_end_ == '\r' && unfinished_.ends_with('\r')) {
            take_line(unfinished_);
            unfinished_.clear();
            after_cr_ = true;
        }
        for (std::size_t end = 0; (end = line_end_in(block)) != std::string_view::npos; block.remove_prefix(end + 1)) {
            // Among lines that end with a lone CR, the LF of a CR LF ends no further line.
            const bool ends_a_pair = end == 0 && block[end] == '\n' && after_cr_ && unfinished_.empty();
            after_cr_ = block[end] == '\r';
            if (!ends_a_pair) {
                take_lines(unfinished_.empty() ? block.substr(0, end) : unfinished_.append(block, 0, end));
                unfinished_.clear();
            }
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
        take_lines(unfinished_);
        take_held_row();
        const Encoding mostly = mostly_in();
        if (!encoding_known_ && (mostly != encoding_ || (read_before_told_ && mostly != options_.encoding))) {
            throw ReadAgain{mostly, known_.by_place};
        }
        transaction_.commit();
        for (std::size_t field = 0; field < unheaded_.size(); ++field) {
            if (carried_[field]) {
                result_.skipped.push_back(unheaded_[field]);
            }
        }
        if (options_.encoding_is_chosen && seen_other_than_ascii_ && encoding_ != options_.encoding) {
            result_.overruled_by = encoding_;
        }
        return result_;
    }

private:
    /// A member's lines end as its first line does, with LF, CR LF or a lone CR; a lone CR ends a line in any of them.
    bool knows_line_end(std::string_view block) {
        if (line_end_ != 0) {
            return true;
        }
        // Before the first line end is known, only a CR at the end of the last block can stand in what came before.
        if (unfinished_.ends_with('\r') && !block.empty()) {
            line_end_ = block.front() == '\n' ? '\n' : '\r';
            return true;
        }
        // CRs before an LF are a CR LF, some of them written twice over.
        const std::size_t end = block.find_first_of("\r\n");
        const std::size_t after = end == std::string_view::npos ? end : block.find_first_not_of('\r', end);
        if (after == std::string_view::npos) {
            return false;
        }
        line_end_ = block[end] == '\r' && block[after] != '\n' ? '\r' : '\n';
        return true;
    }

    /// Lines that end with a lone CR may also hold a CR LF or an LF, which end them too.
    std::size_t line_end_in(std::string_view block) const {
        return line_end_ == '\n' ? block.find('\n') : block.find_first_of("\r\n");
    }

    /// Lines that end with LF are found by it alone, and may still hold a lone CR; the CRs at the end are a CR LF's.
    void take_lines(std::string_view text) {
        text = text.substr(0, text.find_last_not_of('\r') + 1);
        for (std::size_t end = text.find('\r'); end != std::string_view::npos; end = text.find('\r')) {
            take_line(text.substr(0, end));
            text.remove_prefix(end + 1);
        }
        take_line(text);
    }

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
        if (!options_.continuation) {
            take_row(text, line_number_);
        } else if (continues_held_row(text)) {
            held_ += text;
        } else {
            take_held_row();
            held_ = text;
            held_line_ = line_number_;
        }
    }

    /// Where the row before is short of values, and the line does not give it more than a row holds.
    bool continues_held_row(std::string_view text) const {
        if (!text.starts_with(*options_.continuation) || held_line_ == 0) {
            return false;
        }
        const std::size_t held = values_in(held_);
        return held < values_per_row() && held + values_in(text) - 1 <= values_per_row();
    }

    void take_held_row() {
        if (held_line_ != 0) {
            take_row(held_, std::exchange(held_line_, 0));
        }
    }

    void take_row(std::string_view text, std::int64_t line) {
        std::string_view rest = columns_.empty() ? fill_cells(text) : fill_named_cells(text);
        if (carried_count_ < unheaded_.size()) {
            note_carried(text);
        }
        // An exporter that ends its lines with a separator ends its header so as well: a last value that is empty
        // counts, as the values of a field that the header lacks are often empty in the last fields. Under a header
        // that lacks no field, it is a separator alone.
        if (!columns_.empty() && (holds_values(rest) || (lacks_fields_ && values_in(text) > header_values_))) {
            refuse_named_cells(line);
        }
        if (!is_wanted()) {
            return;
        }
        for (std::size_t named = 0; named < appended_names_ && !rest.empty(); ++named) {
            take_value(rest);
        }
        if (holds_values(rest)) {
            note(result_.extra_values, line);
        }
        insert_cells();
    }

    /// Under a header of the first fields only, which of the fields after it the row gives a value.
    void note_carried(std::string_view text) {
        for (std::size_t field = 0; field < fields_.size() - unheaded_.size() && !text.empty(); ++field) {
            take_value(text);
        }
        for (std::size_t field = 0; field < unheaded_.size() && !text.empty(); ++field) {
            const std::string_view value = take_value(text);
            if (!carried_[field] && holds_values(value)) {
                carried_[field] = true;
                ++carried_count_;
            }
        }
    }

    /// Separators alone lose nothing, and many exports end each line with one.
    bool holds_values(std::string_view rest) const {
        return std::ranges::any_of(rest, [&](char c) { return c != options_.separator && c != ' '; });
    }

    /// A row that carries more values than the header names shows the header to lack names. Where its names stand in
    /// the fields' order, the values are where they would be without it; otherwise nobody can tell where they go.
    [[noreturn]] void refuse_named_cells(std::int64_t line) const {
        if (in_fields_order_) {
            throw ReadAgain{known_.encoding, true};
        }
        throw Error(import_texts::header_and_rows_disagree(columns_.size(), line));
    }

    /// How many values a row of the member holds in full.
    std::size_t values_per_row() const { return columns_.empty() ? fields_.size() + appended_names_ : columns_.size(); }

    /// An empty value after the last separator counts.
    std::size_t values_in(std::string_view line) const {
        std::size_t values = 1;
        for (std::size_t end = 0; (end = value_end(line)) < line.size(); line.remove_prefix(end + 1)) {
            ++values;
        }
        return values;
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
        header_values_ = values_in(line);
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
        if (header.kind == HeaderNames::Kind::mapped && known_.by_place) {
            result_.skipped = std::move(header.skipped);
            return;
        }
        if (header.kind == HeaderNames::Kind::usual) {
            unheaded_ = std::move(header.skipped);
            carried_.assign(unheaded_.size(), false);
        }
        appended_names_ = header.appended;
        columns_ = std::move(header.columns);
        in_fields_order_ = header.in_fields_order;
        lacks_fields_ = !header.unnamed.empty();
        result_.left_out = std::move(header.left_out);
        result_.taken_for = std::move(header.taken_for);
        result_.unnamed = std::move(header.unnamed);
        result_.repeated = std::move(header.repeated);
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
        const std::size_t quote = closing_quote_of(line);
        const bool quoted = quote != std::string_view::npos;
        const std::size_t end = quoted ? quote + 1 : std::ranges::find(line, options_.separator) - line.begin();
        const std::string_view value = quoted ? line.substr(1, quote - 1) : line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        return value;
    }

    std::size_t closing_quote_of(std::string_view line) const {
        return options_.quoted_values ? closing_quote(line, options_.separator) : std::string_view::npos;
    }

    /// Where the first value ends: at a separator, or at the end of the line.
    std::size_t value_end(std::string_view line) const {
        const std::size_t quote = closing_quote_of(line);
        return quote != std::string_view::npos ? quote + 1 : std::ranges::find(line, options_.separator) - line.begin();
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
    const ReadAgain known_;
    std::string unfinished_;
    /// LF or CR, once the first line end is read.
    char line_end_ = 0;
    /// Whether the last line end was a CR, whose LF may follow in the next block.
    bool after_cr_ = false;
    std::string decoded_;
    std::int64_t line_number_ = 0;
    /// A row that a line after it may continue, and the line it began on.
    std::string held_;
    std::int64_t held_line_ = 0;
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
    bool in_fields_order_ = false;
    /// Of a header of the first fields only: the fields after it, and whether any row gives each a value.
    Strings unheaded_;
    std::vector<bool> carried_;
    /// Once each of them has a value, no row needs looking at for it.
    std::size_t carried_count_ = 0;
    /// Whether the header leaves a field unnamed, whose values the rows may carry all the same.
    bool lacks_fields_ = false;
    /// How many values the header line holds, an empty one after a last separator included.
    std::size_t header_values_ = 0;
    Strings empty_cells_;
    /// Values that a header names after the last field, which are left out.
    std::size_t appended_names_ = 0;
    LoadResult result_;
};

/// Reads the text again where most of it turned out to be in another encoding than its first lines said.
LoadResult load_telling_encoding(Database& workspace, const TableName& table, const LoadOptions& options,
                                 const std::function<void(Loader&)>& read) {
    ReadAgain known;
    // Each reading learns one more thing, and the last one learns nothing new.
    for (;;) {
        try {
            Loader loader(workspace, table, options, known);
            read(loader);
            return loader.finish();
        } catch (const ReadAgain& again) {
            known = again;
        }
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
    if (!result.left_out.empty() || !result.taken_for.empty() || !result.unnamed.empty() || !result.repeated.empty() ||
        !note.moved.empty()) {
        texts.push_back(import_texts::header_names(file, result, note.moved, note.moved_to));
    }
    if (!result.skipped.empty()) {
        texts.push_back(import_texts::skipped_names(file, result.skipped));
    }
    if (const auto [count, first] = result.invalid_text; count > 0) {
        texts.push_back(import_texts::invalid_text(file, count, first));
    }
    if (const auto [count, first] = result.extra_values; count > 0) {
        texts.push_back(import_texts::extra_values(file, count, first));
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
