/*
 * Turns query results into pipe-delimited text and packs it into a zip archive. member_of lines up
 * a table's columns with a structure and gives a TextMember that holds the query, not the rows.
 * Package::add hands the archive writer a callback for each member; during commit MemberText runs
 * the query and returns the text block by block, so that a large table need not be held whole. An
 * empty block comes once the rows are used up.
 */
#include "store_export/package.h"

#include <algorithm>
#include <utility>

#include "core/zetudf/dates.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"
#include "store_export/texts.h"
#include "store_export/unit_store.h"

namespace velmar {
namespace {

constexpr std::size_t block_size = 256 * 1024;
constexpr std::string_view line_end = "\r\n";
/// The readers of the packages take no longer first line.
constexpr std::size_t longest_header = 1000;

/// A "|" or a line break inside a value would shift the columns, and becomes a blank.
void append_value(std::string& block, std::string_view value) {
    const auto separates = [](char c) { return c == '|' || c == '\r' || c == '\n'; };
    if (std::ranges::none_of(value, separates)) {
        block.append(rtrim_view(value));
        return;
    }
    // The pair goes first, so that CR LF gives one blank and not two. Trimming comes last, so a
    // value of "abc" and a line break ends as "abc".
    std::string plain = replace_all(value, line_end, " ");
    std::ranges::replace_if(plain, separates, ' ');
    block.append(rtrim_view(plain));
}

/// Makes a member's text a block at a time.
class MemberText {
public:
    MemberText(Database& workspace, TextMember member) : workspace_(workspace), member_(std::move(member)) {}

    const std::string& name() const { return member_.name; }

    // A block ends with the line that takes it to block_size or past it, so it can run over by one
    // line; the reserve leaves room for that. As blocks end at line ends, no character is split
    // between two conversions to the Thai code page.
    std::string next_block() {
        // rows_ is empty both before the first call and after the last row; started_ tells the two
        // apart, so the header is written once.
        std::string block = std::exchange(started_, true) ? "" : start();
        block.reserve(block_size + 4096);
        while (rows_ && block.size() < block_size) {
            append_next_line(block);
        }
        if (member_.without_blanks) {
            std::erase(block, ' ');
        }
        return member_.thai_code_page ? to_thai_code_page(block) : block;
    }

private:
    std::string start() {
        if (!member_.query.empty()) {
            rows_ = workspace_.prepare(member_.query);
            rows_->bind(member_.parameters);
            columns_ = static_cast<int>(rows_->fields().size());
        }
        if (member_.header.empty()) {
            return "";
        }
        return upper(join(member_.header, "|")).substr(0, longest_header).append(line_end);
    }

    void append_next_line(std::string& block) {
        if (!rows_->next()) {
            rows_.reset();
            return;
        }
        for (int column = 0; column < columns_; ++column) {
            append_value(block, rows_->text_view(column));
            block += '|';
        }
        // Drops the "|" after the last column: the values 10001, empty and 5 give 10001||5.
        block.pop_back();
        block.append(line_end);
    }

    Database& workspace_;
    TextMember member_;
    std::optional<Statement> rows_;
    int columns_ = 0;
    bool started_ = false;
};

// Gives the SQL expression that fills one field. A text column is cut only if it may be too wide:
// for a field of width 5, a source of width 10, or of width 0, which counts as unlimited, goes
// through substr, and one of width 4 is passed as it is.
std::string value_for(const Field& field, const Fields& held) {
    const Field* source = find_field(held, field.name);
    if (source == nullptr) {
        source = find_field(held, stored_column(Generation::f21, field.name));
    }
    if (source == nullptr) {
        // Keeps the column count, so that later values stay under their header names.
        return "''";
    }
    std::string column = quote_name(source->name);
    if (field.type == FieldType::number) {
        return fmt::format("fixed({}, 0)", column);
    }
    const bool may_be_too_wide = field.width > 0 && (source->width == 0 || source->width > field.width);
    return may_be_too_wide ? fmt::format("substr({}, 1, {})", column, field.width) : column;
}

}  // namespace

Path package_path(const Path& folder, std::string_view kind, std::string_view unit, DateTime stamp) {
    for (;; stamp = stamp.plus_seconds(1)) {
        Path path = folder / to_path(fmt::format("{}_{}_{}.zip", kind, unit, ttot(stamp)));
        if (!file_exists(path)) {
            return path;
        }
    }
}

bool has_rows(Database& workspace, const std::vector<TextMember>& members) {
    return std::ranges::any_of(members, [&](const TextMember& member) {
        return !member.query.empty() &&
               workspace.value(fmt::format("SELECT EXISTS ({})", member.query), member.parameters).integer() == 1;
    });
}

Fields package_structure(Context& context, const std::string& structure, Folder folder) {
    if (!opf(context, structure, folder)) {
        throw Error(store_export::texts::no_structure(structure));
    }
    return fields_of_structure(context.workspace, structure);
}

TextMember member_of(Database& workspace, std::string_view file, const Fields& structure, const Selection& rows) {
    TextMember member{.name = upper(file) + ".txt", .header = names_of(structure)};
    if (workspace.has_table(rows.table)) {
        const Fields held = workspace.fields(rows.table);
        Strings values;
        for (const Field& field : structure) {
            values.push_back(value_for(field, held));
        }
        member.query = rows.query(join(values, ", "));
        member.parameters = rows.parameters;
    }
    return member;
}

Package::Package(Database& workspace, const Path& archive, Progress& progress)
    : workspace_(workspace), progress_(progress), zip_(archive, SafeFile::Earlier::refuse) {}

void Package::add(TextMember member) {
    const auto text = std::make_shared<MemberText>(workspace_, std::move(member));
    // The position is fixed now, but text_members_ is read through this at commit, when it holds
    // the final count: three members report 0 of 3, 1 of 3 and 2 of 3. The Package must therefore
    // stay in place until then. The callback shares ownership of text, which keeps it alive after
    // add returns.
    zip_.add_stream(text->name(), [this, text, position = text_members_++] {
        progress_.step(store_export::texts::writing(text->name()));
        progress_.advance(position, text_members_);
        return text->next_block();
    });
}

void Package::add_bytes(const std::string& name, std::string bytes) {
    zip_.add(name, std::move(bytes));
}

}  // namespace velmar
