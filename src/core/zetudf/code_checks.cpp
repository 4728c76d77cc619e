/*
 * Registers SQL functions that tell whether a code stands in its list. Most ask the workspace
 * directly; chk_nation, chk_code and OP9203 go through one shared CodeFinder, which turns to the
 * program folder's file for a table that is not in memory. The functions hold references to the
 * context and its workspace, so both must outlive them.
 */
#include "core/zetudf/code_checks.h"

#include "core/zetudf/query_functions.h"

namespace velmar {
namespace {

// The range finds the codes that are stored with blanks before them, without a scan of the list.
constexpr QueryFunction valid_code_checks[] = {
    {"chk_icd10", 1, R"(
        SELECT trim(?1) <> '' AND EXISTS (SELECT 1 FROM l_icd10
            WHERE (code = trim(?1) OR code BETWEEN ' ' AND '!') AND trim(code) = trim(?1) AND valid = 'T'))"},
    {"chk_icd9cm", 1, R"(
        SELECT trim(?1) <> '' AND EXISTS (SELECT 1 FROM l_icd9
            WHERE (code = trim(?1) OR code BETWEEN ' ' AND '!') AND trim(code) = trim(?1) AND valid = 'T'))"},
};

// Without a schema name, sqlite_schema is that of the main database, so tables of attached files
// do not count here.
bool holds_table(Database& database, std::string_view table) {
    return database.look_up("SELECT 1 FROM sqlite_schema WHERE name = ? COLLATE NOCASE", {table}).has_value();
}

/// Finds a code in an open table, or else in the program folder's own table of that name.
class CodeFinder {
public:
    explicit CodeFinder(Context& context) : context_(context) {}

    bool finds(std::string_view code, std::string_view table, std::string_view field) {
        if (is_blank(code)) {
            return false;
        }
        // Names cannot be bound as parameters, so they are quoted into the text; the code itself
        // is bound.
        const std::string query =
            fmt::format("SELECT 1 FROM {} t WHERE t.{} = ?", quote_name(table), quote_name(field));
        return home_of(table).look_up(query, {rtrim_view(code)}).has_value();
    }

private:
    // A connection of its own, because the workspace is in the middle of a statement.
    Database& home_of(std::string_view table) {
        if (holds_table(context_.workspace, table)) {
            return context_.workspace;
        }
        // Opened at the first table that memory lacks, then kept. While the file is missing, later
        // calls look for it again.
        if (!program_tables_ && file_exists(context_.dfPath.tables(folders::program))) {
            program_tables_.emplace(context_.dfPath.tables(folders::program), Access::read);
        }
        // The workspace is also the last resort: its statement can still reach a table of the
        // attached store.
        return program_tables_ && holds_table(*program_tables_, table) ? *program_tables_ : context_.workspace;
    }

    Context& context_;
    std::optional<Database> program_tables_;
};

}  // namespace

bool chk_pcucode(Database& workspace, std::string_view code) {
    return !is_blank(code) && workspace.look_up("SELECT 1 FROM l_pcucode WHERE pcucode = ?", {rtrim_view(code)});
}

bool checkfield(Database& workspace, std::string_view field, std::string_view table) {
    return workspace
        .look_up("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE",
                 {trim_view(table), trim_view(field)})
        .has_value();
}

void define_code_checks(Context& context) {
    Workspace& workspace = context.workspace;
    const auto define = [&workspace](const char* name, int argument_count, auto test) {
        workspace.define_function(name, argument_count, Purity::reads_state,
                                  [test](const Arguments& a) { return Value(test(a)); });
    };
    define_query_functions(workspace, valid_code_checks);
    define("chk_pcucode", 1, [&workspace](const Arguments& a) { return chk_pcucode(workspace, a.text(0)); });
    define("checkfield", 2, [&workspace](const Arguments& a) { return checkfield(workspace, a.text(0), a.text(1)); });

    // Shared by the three functions below, so they use one connection to the program folder, which
    // lasts as long as they do.
    const auto finder = std::make_shared<CodeFinder>(context);
    define("chk_nation", 1, [finder](const Arguments& a) { return finder->finds(a.text(0), "nation", "nation_id"); });
    define("chk_code", 3, [finder](const Arguments& a) {
        return finder->finds(a.text(0), trim_view(a.text(1)), trim_view(a.text(2)));
    });
    define("OP9203", 1, [finder, &workspace](const Arguments& a) {
        // The test for empty text keeps an empty pid from matching a person stored without one.
        // The person's cid is then sought in the pid field of dbpop.
        const auto person =
            workspace.look_up("SELECT cid FROM person WHERE pid = ?1 AND ?1 <> ''", {rtrim_view(a.text(0))});
        return person && finder->finds(person->front().text(), "dbpop", "pid");
    });
}

}  // namespace velmar
