/*
 * Finds rows that repeat an earlier one, by the keys listed in predicates. Each entry becomes an
 * SQL function that is true when the table holds no earlier copy of the values passed;
 * repeated_rows answers the same question for a whole table in one pass, with a set of the keys
 * seen. XX9299 does it for a table and key named by the caller, and WM9299 also asks the archive.
 * What counts as earlier rests on the marks checked and pro_result, so the answers depend on when
 * those are set.
 */
#include "core/zetudf/duplicate_checks.h"

#include <algorithm>
#include <unordered_set>

#include "core/texts.h"
#include "core/working_tables.h"
#include "core/zetudf/query_functions.h"

namespace velmar {
namespace {

// Which rows count as the earlier copy. A plus sign keeps a search off the index of a mark.
constexpr std::string_view passed = "+checked = 1 AND +pro_result = 1";
// A checked row counts whatever its pro_result, so a rejected row still blocks later ones.
constexpr std::string_view visited = "+checked = 1";
// Every row counts, so a row must be tested before it is stored, or it finds itself.
constexpr std::string_view stored = "1";

// The texts other than the name are pasted into SQL as they stand, so they must be valid fragments
// of it.
struct Predicate {
    std::string_view name;
    std::string_view table;
    std::string_view earlier;
    /// The fields whose values are passed, in order.
    std::string_view arguments;
    /// What must be equal, where that is not simply all the arguments.
    std::string_view compared;
    /// A row outside it neither is nor has a copy.
    std::string_view scope = "1";

    std::string_view key() const { return compared.empty() ? arguments : compared; }
};

// The number and order of the arguments are what SQL callers must pass, even where a field is not
// compared. EP9299 cuts the date to six characters, so 20240105 and 20240120 fall in the same
// month and are copies. FP9299 and FP9289 share the rows of fp by scope: where fpplace is the unit
// itself the date and place belong to the key, elsewhere one row for each pcucode and cid is the
// limit.
constexpr Predicate predicates[] = {
    // The 21 files.
    {"OP9299", "service", passed, "pcucode, pid, date_serv, seq, clinic", "pcucode, pid, seq, clinic"},
    {"PE9202", "person", visited, "pcucode, cid"},
    {"PE9203", "person", visited, "pcucode, pid"},
    {"DX9299d", "diag", passed, "pcucode, seq, pid, diagcode", "pcucode, seq, diagcode"},
    {"RX9299", "drug", passed, "pcucode, pid, seq, did, didstd", "pcucode, pid, seq, didstd"},
    {"PX9299", "proced", passed, "pcucode, seq, proced", "", "proced NOT IN (SELECT trim(code) FROM l_dental)"},
    {"AN9299", "anc", passed, "pcucode, seq, cid"},
    {"EP9299", "epi", passed, "pcucode, pid, date_serv, vcctype", "pcucode, pid, substr(date_serv, 1, 6), vcctype"},
    {"NU9299", "nutri", passed, "pcucode, pid, date_serv", "pcucode, pid, substr(date_serv, 1, 6)"},
    {"FP9299", "fp", passed, "pcucode, cid, date_serv, fpplace", "", "fpplace = pcucode"},
    {"FP9289", "fp", passed, "pcucode, cid, date_serv, fpplace", "pcucode, cid", "fpplace <> pcucode"},
    {"MC9299", "mch", passed, "pcucode, cid, gravida"},
    {"PP9299", "pp", passed, "pcucode, cid"},
    {"CF9299", "chronicfu", passed, "pcucode, cid, date_serv"},
    {"LF9299", "labfu", passed, "pcucode, cid, date_serv, labtest"},
    {"LA9299", "labfu", passed, "pcucode, cid, date_serv, labtest"},
    {"NC9299", "ncdscreen", passed, "pcucode, cid, date_exam"},
    {"SU9299", "surveil", passed, "pcucode, cid, date_serv, diagcode"},
    {"CH9299", "chronic", visited, "pcucode, cid, chronic"},
    {"DE9299", "death", visited, "pcucode, cid"},
    // The 12+8 set.
    {"EP9299pp", "epi", passed, "cid, date_serv, vcctype"},
    {"NU9299pp", "nutri", passed, "cid, date_serv"},
    {"FP9299pp", "fp", passed, "cid, date_serv, fptype"},
    {"AN9299pp", "anc", passed, "cid, date_serv"},
    {"MC9299pp", "mch", passed, "cid, gravida"},
    {"PP9299pp", "pp", passed, "cid, mpid, gravida"},
    {"WM9299pp", "women", visited, "cid"},
    // The 12 files.
    {"OP9299x", "opd", passed, "hn, dateopd, clinic, seq"},
    {"DX9299", "odx", passed, "pcucode, seq, diag, dxtype"},
    {"PX9299x", "oop", passed, "seq, oper, clinic"},
    {"RX9299x", "dru", passed, "seq, did, didstd"},
    {"RF9299x", "orf", passed, "seq, refer, refertype"},
    {"CT9299", "cht", passed, "hn, seq, date"},
    // The store.
    {"SEdup", "s_service", stored, "pid, date_serv, seq, clinic"},
    {"ANdup", "s_anc", stored, "seq, pid"},
    {"DXdup", "s_diag", stored, "seq, pid, diagcode, clinic"},
    {"RXdup", "s_drug", stored, "seq, did, didstd, clinic", "seq, didstd, clinic"},
    {"PXdup", "s_proced", stored, "seq, proced, clinic"},
    {"PEdup", "s_person", stored, "pid"},
    {"FPdup", "s_fp", stored, "pid, date_serv, fptype", "pid, date_serv"},
    {"EPdup", "s_epi", stored, "pid, date_serv, vcctype"},
    {"MCdup", "s_mch", stored, "pid, gravida"},
    {"PPdup", "s_pp", stored, "pid, mpid, gravida"},
};

const Predicate& predicate_named(std::string_view name) {
    const Predicate* found = std::ranges::find(predicates, name, &Predicate::name);
    if (found == std::end(predicates)) {
        throw std::invalid_argument(std::string(name));
    }
    return *found;
}

// Meant for lists of plain names. A compared text may hold commas inside substr(...), which would
// be split here.
Strings fields_in(std::string_view list) {
    return key_fields(replace_all(list, ",", "+"));
}

/// The arguments form a row of their own, so that key and scope read the same for it as for the table's rows.
void define_predicate(Database& database, const Predicate& predicate) {
    Strings own_row;
    for (const std::string& field : fields_in(predicate.arguments)) {
        // The size before the push numbers the parameters from 1: for PE9202 the row is ?1 AS
        // pcucode, ?2 AS cid.
        own_row.push_back(fmt::format("?{} AS {}", own_row.size() + 1, field));
    }
    // The key of each table row is compared with the key of the arguments' row. If the arguments
    // lie outside the scope, the inner SELECT gives no row, the comparison is NULL and the
    // function answers true. A NULL in the key has the same effect, since it equals nothing.
    define_query_function(
        database, std::string(predicate.name), static_cast<int>(own_row.size()),
        fmt::format(R"(
        SELECT NOT EXISTS (SELECT 1 FROM {0}
            WHERE ({1}) = (SELECT {1} FROM (SELECT {2}) WHERE {3}) AND {3} AND {4}))",
                    predicate.table, predicate.key(), join(own_row, ", "), predicate.scope, predicate.earlier));
}

bool has_copy(Database& database, const TableName& table, std::string_view key, const Value& rowid) {
    // The alias tells the candidate rows from the row asked about, which the inner SELECT reads by
    // its rowid. That row is not left out of the candidates, so ask before it is marked as checked
    // and passed, or it counts as its own copy. A rowid that does not exist has no copy.
    const std::string query =
        fmt::format("SELECT 1 FROM {0} AS copy WHERE ({1}) = (SELECT {2} FROM {0} WHERE rowid = ?) AND {3}", table,
                    quote_names(fields_in(key), "copy"), quote_names(fields_in(key)), passed);
    return database.look_up(query, {rowid}).has_value();
}

/// Through a connection of its own, because the workspace is in the middle of a statement.
bool is_archived_woman(const Context& context, std::string_view pid) {
    const Path file = context.dfPath.tables(folders::dataresult);
    if (file_exists(file)) {
        if (Database archive(file, Access::read); archive.has_table("raw_women")) {
            return archive.first_row("SELECT 1 FROM raw_women WHERE pid = ?", {pid}).has_value();
        }
    }
    // Reached when the file or its table is missing. Answering false instead would let a woman
    // pass as new without the archive having been asked.
    throw Error(core_texts::table_missing("raw_women").text);
}

}  // namespace

void define_duplicate_checks(Context& context) {
    Workspace& workspace = context.workspace;
    for (const Predicate& predicate : predicates) {
        define_predicate(workspace, predicate);
    }
    // Takes the table, the key fields and the rowid. The result is negated to read like the other
    // functions: true means no copy.
    workspace.define_function("XX9299", 3, Purity::reads_state, [&workspace](const Arguments& a) {
        return Value(!has_copy(workspace, trim_view(a.text(0)), a.text(1), a.value(2)));
    });
    // (pid): a woman is registered only once, so the archive counts as well.
    workspace.define_function("WM9299", 1, Purity::reads_state, [&context](const Arguments& a) {
        const std::string_view pid = rtrim_view(a.text(0));
        // The archive is opened anew by each call that gets this far, so the cheaper look at the
        // open table comes first and can spare it.
        return Value(!context.workspace.look_up("SELECT 1 FROM women WHERE pid = ? AND +checked = 1", {pid}) &&
                     !is_archived_woman(context, pid));
    });
}

// The view points into static text, so it may be kept.
std::string_view compared_by(std::string_view predicate) {
    return predicate_named(predicate).key();
}

std::vector<std::int64_t> repeated_rows(Database& workspace, std::string_view predicate) {
    const Predicate& test = predicate_named(predicate);
    // The scope is the condition, so rows outside it neither take a key nor are reported. No order
    // is given, so rows come by rowid and the first of several copies is the one that stays.
    const Selection rows{test.table, std::string(test.scope)};
    // Column 0 is the rowid, 1 the pro_result, and the key starts at 2. The table must therefore
    // have a pro_result field, whichever predicate is named.
    Statement row = workspace.prepare(rows.query(fmt::format("rowid, pro_result, {}", test.key())));
    const auto columns = static_cast<int>(row.fields().size());

    // Room for one key per row from the start, so the set need not grow during the pass.
    std::unordered_set<std::string> taken(static_cast<std::size_t>(workspace.count(test.table)));
    std::vector<std::int64_t> repeats;
    for (std::string key; row.next(); key.clear()) {
        for (int column = 2; column < columns; ++column) {
            // The line break keeps neighbouring fields apart: 1 and 23 would otherwise give the
            // same key as 12 and 3.
            key.append(row.text_view(column)) += '\n';
        }
        // Under the other predicates a row that failed does not claim its key, but it is still a
        // repeat if a good row claimed it before. With equal keys and pro_result 1, 0, 1, the
        // second and third rows are reported; with 0, 1, neither is.
        const bool holds_its_place = test.earlier == visited || row.value(1).integer() >= 1;
        if (holds_its_place ? !taken.insert(key).second : taken.contains(key)) {
            repeats.push_back(row.value(0).integer());
        }
    }
    return repeats;
}

}  // namespace velmar
