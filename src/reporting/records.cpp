/*
 * Lets one query text serve both generations of files, whose tables and fields have different
 * names. with_views puts a WITH definition before the query for each view it mentions, and find
 * chooses the source: the lookup file, the store of a unit or, without a unit, the workspace. A
 * missing table reads as an empty one, unless the caller asks for it through `require` or `table`,
 * which throw. `rows` returns results directly, while select_into and select_indexed leave them in
 * a workspace table for later steps.
 */
#include "reporting/records.h"

#include <algorithm>

#include "core/texts.h"

namespace velmar::reporting {
namespace {

struct View {
    std::string_view name;
    /// Under their names in the 43 files.
    std::string_view columns;
    /// The file's name in each set; both are empty for a lookup.
    std::string_view file21;
    std::string_view file43;

    // The lookups in `views` leave out the last two members, which are then empty.
    bool is_lookup() const { return file43.empty(); }
};

// The column names are split at single blanks. A new column that the 21 files name differently
// also needs an entry in `fields21`; otherwise it is sought under its own name and, if not found,
// reads as empty.
constexpr View views[] = {
    {"person", "hospcode who pid cid hid hn prename name lname sex birth typearea vhid", "person", "person"},
    {"home", "hid changwat ampur tambon village", "home", "home"},
    {"service", "hospcode who pid cid seq date_serv instype servplace pro_result errcode", "service", "service"},
    {"diag", "hospcode who pid seq date_serv diagcode diagtype pro_result errcode", "diag", "diagnosis_opd"},
    {"proced", "hospcode who pid seq date_serv procedcode serviceprice provider pro_result errcode", "proced",
     "procedure_opd"},
    {"drug", "hospcode pid seq date_serv did didstd dname amount drugprice drugcost pro_result errcode", "drug",
     "drug_opd"},
    {"charge", "seq chargeitem chargelist price payprice cost pro_result errcode", "charge", "charge_opd"},
    {"newborn", "hospcode pid mpid gravida bdate bhosp bweight", "pp", "newborn"},
    {"pregnancy", "hospcode pid cid gravida lmp bdate bhosp", "mch", "prenatal"},
    {"anc", "who ancno date_serv ga ancresult ancplace", "anc", "anc"},
    {"l_pcucode", "pcucode name"},
    {"l_tumbon", "code name"},
    {"l_icd10", "code desc_r"},
    {"l_icd9", "code desc_r"},
    {"l_lookcode", "tabname fieldname code name1"},
    {"l_icd10_asu", "icd10 icdgroup"},
    {"l_drugasu", "std_code"},
    {"l_icd9ttm", "code tmtype"},
    {"l_icd10_snap", "code snap"},
    {"rp_dental36", "rp_name rp_icd agemin agemax"},
};

struct Renaming {
    std::string_view column;
    std::string_view field;
};

// Lists just the columns whose names differ. `who` identifies a person: the cid here, the pid in
// the 43 files.
constexpr Renaming fields21[] = {
    {"who", "cid"},           {"hospcode", "pcucode"},   {"servplace", "service_ty"},
    {"procedcode", "proced"}, {"provider", "serv_per"},  {"serviceprice", "servpric"},
    {"ancresult", "ancres"},  {"drugprice", "drugpric"}, {"ancplace", "aplace"},
};

// The name must be one of `views`, as the result of the search is used directly.
const View& view_named(std::string_view name) {
    return *std::ranges::find(views, name, &View::name);
}

std::string_view field_of(Generation generation, std::string_view column) {
    if (generation == Generation::f43) {
        return column == "who" ? "pid" : column;
    }
    const auto* renaming = std::ranges::find(fields21, column, &Renaming::column);
    return renaming == std::end(fields21) ? column : renaming->field;
}

/// A field that the table lacks, as those of older years may, reads as empty.
std::string select_list(const View& view, Generation generation, const Fields& fields) {
    Strings columns;
    for (const std::string& column : split(view.columns, ' ')) {
        // For the 21 files `provider` is sought as serv_per and selected under the name
        // `provider`. If the table has no such field, '' takes its place, so queries that name the
        // column still compile.
        const Field* field = find_field(fields, field_of(generation, column));
        columns.push_back(fmt::format("{} AS {}", field == nullptr ? "''" : quote_name(field->name), column));
    }
    return join(columns, ", ");
}

// Without the file `tables` stays empty, which `find` treats like a missing table.
void open_if_there(std::optional<StoredTables>& tables, Workspace& workspace, const Path& file) {
    if (file_exists(file)) {
        tables.emplace(workspace, file, Access::read);
    }
}

}  // namespace

// Opens the lookups alone, which is enough for queries such as the one for unit names in
// stored_units.
Records::Records(Context& context) : workspace_(context.workspace) {
    open_if_there(lookups_, workspace_, context.dfPath.tables(folders::lookup));
}

Records::Records(Context& context, Generation generation, std::string unit) : Records(context) {
    generation_ = generation;
    unit_ = std::move(unit);
    // The generation and the unit are set first, because the path of the store depends on both.
    open_if_there(store_, workspace_, store_file(context, generation_, unit_));
}

std::string Records::table_name(std::string_view view) const {
    const View& named = view_named(view);
    if (named.is_lookup()) {
        return std::string(view);
    }
    // For `diag` in the 43 files this gives s_diagnosis_opd with a unit and diagnosis_opd without
    // one.
    return fmt::format("{}{}", unit_.empty() ? "" : "s_", generation_ == Generation::f21 ? named.file21 : named.file43);
}

std::optional<TableName> Records::find(std::string_view view) const {
    const std::string name = table_name(view);
    const bool is_lookup = view_named(view).is_lookup();
    // An empty unit means the whole store, whose tables are looked for in the workspace and not in
    // a file.
    if (!is_lookup && unit_.empty()) {
        return workspace_.has_table(name) ? std::optional(TableName(name)) : std::nullopt;
    }
    const std::optional<StoredTables>& file = is_lookup ? lookups_ : store_;
    return file && file->has(name) ? std::optional(file->table(name)) : std::nullopt;
}

bool Records::has(std::string_view view) const {
    return find(view).has_value();
}

void Records::require(std::string_view view) const {
    // Called for its Error alone; the name it returns is dropped.
    table(view);
}

TableName Records::table(std::string_view view) const {
    std::optional<TableName> found = find(view);
    if (!found) {
        throw Error(core_texts::table_missing(table_name(view)).text);
    }
    return *std::move(found);
}

int Records::width(std::string_view view, std::string_view column) const {
    // The width comes from the fields of the prepared statement, with no need to fetch rows. Going
    // through the views lets `column` be a view's name for the field.
    return workspace_.prepare(with_views(fmt::format("SELECT {} FROM {}", column, view))).fields().front().width;
}

std::string Records::with_views(std::string_view query) const {
    Strings definitions;
    for (const View& view : views) {
        // This is a plain text search, so `person_spans` also brings in `person`. A definition too
        // many is merely unused, whereas one too few would make the query fail.
        if (!contains(query, view.name)) {
            continue;
        }
        const std::optional<TableName> source = find(view.name);
        const std::string columns = select_list(view, generation_, source ? workspace_.fields(*source) : Fields());
        // Not materialised, a view is only another spelling of its table, whose indexes then serve.
        definitions.push_back(source ? fmt::format("{} AS NOT MATERIALIZED (SELECT rowid AS record, {} FROM {})",
                                                   view.name, columns, *source)
                                     : fmt::format("{} AS (SELECT 0 AS record, {} WHERE 0)", view.name, columns));
    }
    // The query must not begin with a WITH of its own, since a second one after these definitions
    // is a syntax error.
    return definitions.empty() ? std::string(query) : fmt::format("WITH {}\n{}", join(definitions, ",\n"), query);
}

Rows Records::rows(std::string_view query, const Values& parameters) const {
    return workspace_.rows(with_views(query), parameters);
}

Selection Records::select_into(const TableName& table, std::string_view query, const Values& parameters,
                               const Fields& computed) const {
    workspace_.select_into(table, with_views(query), parameters, computed);
    return {table};
}

void Records::select_indexed(const TableName& table, const Strings& key, std::string_view query,
                             const Values& parameters) const {
    // The table has to exist before it can be indexed, and `key` must name columns that the query
    // returns.
    select_into(table, query, parameters);
    workspace_.create_index(table, key);
}

// Returns an SQL expression, not a date: for a column holding 20240315 it yields 15/03/2567.
std::string thai_date(std::string_view column) {
    return fmt::format("substr({0}, 7, 2) || '/' || substr({0}, 5, 2) || '/' || (substr({0}, 1, 4) + {1})", column,
                       buddhist_era_offset);
}

Selection numbered(Selection rows) {
    // The rowid follows the order in which select_into stored the rows, so the ORDER BY of that
    // query sets the numbers. A condition added to the Selection later hides rows without
    // renumbering the others.
    rows.columns = "rowid AS no, *";
    return rows;
}

}  // namespace velmar::reporting
