/*
 * Finds stored tables by name and brings them into the workspace, or hands out their file for
 * changes. The openers share one lookup, which tells the user when a table is missing. ctemp
 * builds on them: it opens a structure table, turns its rows into fields and creates an empty
 * table from these. The explode functions share one splitter, which writes the pieces of a text as
 * rows.
 */
#include "core/zetudf/tables.h"

#include "core/texts.h"

namespace velmar {
namespace {

// A folder without a file and a file without the table give the same empty result, and nobody is
// told.
std::optional<StoredTables> file_holding(Context& context, std::string_view name, Folder folder, Access access) {
    const Path file = context.dfPath.tables(folder);
    if (!file_exists(file)) {
        return std::nullopt;
    }
    const StoredTables tables(context.workspace, file, access);
    // This returns a copy of a local that ends here, so StoredTables must stay usable when one of
    // its copies is destroyed.
    return tables.has(name) ? std::optional(tables) : std::nullopt;
}

std::optional<StoredTables> open_or_tell(Context& context, std::string_view name, Folder folder, Access access) {
    std::optional<StoredTables> tables = file_holding(context, name, folder, access);
    if (!tables) {
        context.dialogs.tell(core_texts::table_missing(name));
    }
    return tables;
}

Field field_of_structure_row(const Row& row) {
    // Only the first word of the name counts: "PID note" gives "pid".
    const std::string name = lower(split(trim(row.text("name")), ' ').front());
    // Name and type are joined into a declaration such as "pid C", the notation that ctemp also
    // uses; the width follows from its own column.
    Field field = parse_fields(name + " " + upper(trim(row.text("type")))).front();
    if (field.type == FieldType::text || field.type == FieldType::number) {
        field.width = static_cast<int>(row.integer("width"));
    }
    // A structure may have no decimals column; the field then keeps what parse_fields gave it.
    if (field.type == FieldType::number && row.has("decimals")) {
        field.decimals = static_cast<int>(row.integer("decimals"));
    }
    return field;
}

/// `kept` characters of each separator stay with the piece before it, and the first one is always passed.
void explode(Database& workspace, std::string_view separator, std::string_view text, std::string_view name,
             std::size_t kept, int width) {
    Transaction transaction(workspace);
    workspace.create_table(name, {{"cvar", FieldType::text, width}});
    Statement insert = workspace.prepare_insert(name, {"cvar"});
    const auto add = [&](std::string_view piece) { insert.run({cut_to_width(piece, width)}); };
    // The length in bytes, as a character may take more than one.
    const std::size_t first_character = left_view(separator, 1).size();
    // An empty separator would be found at 0 again and again without shortening the text, so it is
    // ruled out first and the whole text becomes one piece.
    for (std::size_t at = 0; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        // With the separator ";A" and one character kept, "x;Ay" gives "x;" and then "Ay": only
        // the first character is passed, so the rest of the separator begins the next piece. With
        // "," and none kept, "a,b" gives "a" and "b".
        add(text.substr(0, at + kept * first_character));
        text = trim_view(text.substr(at + first_character));
    }
    // What follows the last separator is a row even when empty: "a," gives two rows, and an empty
    // text gives one.
    add(trim_view(text));
    transaction.commit();
}

}  // namespace

bool stored_table_exists(Context& context, std::string_view name, Folder folder) {
    return file_holding(context, name, folder, Access::read).has_value();
}

bool opf(Context& context, std::string_view name, Folder folder) {
    return opf_as(context, name, folder, name);
}

bool opf_as(Context& context, std::string_view name, Folder folder, std::string_view alias) {
    const std::optional<StoredTables> tables = open_or_tell(context, name, folder, Access::read);
    if (tables) {
        context.workspace.copy_table(tables->table(name), alias);
    }
    return tables.has_value();
}

// An open table is taken as it is, without a look at the file, so later changes to the stored
// table do not show in it.
bool open_once(Context& context, std::string_view name, Folder folder) {
    return context.workspace.has_table(name) || opf(context, name, folder);
}

std::optional<StoredTables> opff(Context& context, std::string_view name, Folder folder) {
    std::optional<StoredTables> tables = open_or_tell(context, name, folder, Access::write);
    if (tables) {
        // The copy is closed only once the stored table is found; a missing one leaves the open
        // copy alone.
        closetable(context, name);
    }
    return tables;
}

void closetable(Context& context, std::string_view name) {
    context.workspace.drop_table(name);
}

Fields fields_of_structure(Database& workspace, const TableName& structure) {
    Fields fields;
    for (const Row& row : workspace.rows(Selection{structure}.query())) {
        fields.push_back(field_of_structure_row(row));
    }
    return fields;
}

// Without its structure, which opf has then told the user about, nothing is built and a table
// already open under this name stays. Otherwise the structure table remains open beside the new
// one.
void ctemp(Context& context, std::string_view name) {
    const std::string structure = "st_" + std::string(name);
    if (!opf(context, structure, folders::struc18)) {
        return;
    }
    Fields fields = fields_of_structure(context.workspace, structure);
    for (Field& field : parse_fields("errcode C(250), d_process T, sourcefile C(30)")) {
        fields.push_back(std::move(field));
    }
    context.workspace.create_table(name, fields);
}

void explode2cursor(Database& workspace, char separator, std::string_view text, std::string_view name) {
    explode(workspace, {&separator, 1}, text, name, 0, 250);
}

void explode2cursor2(Database& workspace, std::string_view separator, std::string_view text, std::string_view name) {
    explode(workspace, separator, text, name, 1, 0);
}

}  // namespace velmar
