/*
 * Builds the SQL select list that puts person and visit columns before a table's own.
 * display_columns asks date_field_of whether the table is dated, then joins the person columns,
 * the visit date and the optional columns of the form. Each value from another table is a
 * correlated subquery made by Lookup, so nothing is read until the caller runs its query. Where a
 * table or key field is absent, the column is an empty literal, so the list keeps its shape.
 */
#include "checking/row_lists.h"

#include <algorithm>

#include <fmt/format.h>

#include "checking/new_rows.h"

namespace velmar {
namespace {

// The fields are unqualified on purpose: inside a Lookup they mean the row found, and for
// PROVIDER, which uses the expression alone, the listed row.
constexpr std::string_view full_name = "substr(trim(name) || ' ' || trim(lname), 1, 50)";

/// Finds the first row of another table that a listed row belongs to.
class Lookup {
public:
    // An empty match_ stands for a look-up that cannot be made, and operator() then answers with
    // the literal ''. The other table is read whole if its checked rows were split off, so a new
    // row still finds a person or visit stored before. The index matters because the subquery runs
    // for each listed row.
    Lookup(Database& workspace, const std::string& listed, const std::string& other, const Strings& key,
           const Strings& listed_key)
        : other_(as_imported(workspace, other).name) {
        if (key.empty() || !has_all(workspace, listed, listed_key) || !has_all(workspace, other_, key)) {
            return;
        }
        workspace.create_index(other_, key);
        // For a listed table drug and the key hospcode, pid this compares hospcode and pid of
        // `found` with those of drug. The alias keeps the two sides apart even when a table is
        // looked up in itself.
        match_ = fmt::format("({}) = ({})", quote_names(key, "found"), quote_names(listed_key, quote_name(listed)));
    }

    /// An expression over the row found; empty text when there is none.
    std::string operator()(std::string_view expression) const {
        if (match_.empty()) {
            return "''";
        }
        // Several rows may share the key; the lowest rowid wins, so the columns of one listed row
        // all come from the same person. ifnull covers both no row and a null value.
        return fmt::format("ifnull((SELECT {} FROM {} AS found WHERE {} ORDER BY found.rowid LIMIT 1), '')", expression,
                           TableName(other_), match_);
    }

private:
    static bool has_all(Database& workspace, const std::string& table, const Strings& fields) {
        return workspace.has_table(table) &&
               std::ranges::all_of(fields, [&](const std::string& field) { return workspace.has_field(table, field); });
    }

    std::string other_;
    std::string match_;
};

std::string named(std::string_view hn, std::string_view name, std::string_view cid) {
    return fmt::format("{} AS hn_pt, {} AS name_pt, {} AS cid_pt, ", hn, name, cid);
}

std::string person_columns(Database& workspace, const std::string& table, const RowListForm& form) {
    if (form.names_providers_and_homes && table == "provider") {
        return named("''", full_name, "cid");
    }
    if (form.names_providers_and_homes && table == "home") {
        const Lookup head(workspace, table, "person", {"hospcode", "pid"}, {"hospcode", "headid"});
        return named(head("substr(trim(home.house) || ' ม.' || trim(home.village), 1, 15)"), head(full_name),
                     head("found.cid"));
    }
    const Lookup person(workspace, table, "person", form.person_key, form.person_key);
    return named(person("substr(found.hn, 1, 15)"), person(full_name), person("found.cid"));
}

std::string visit_date(Database& workspace, const std::string& table, const RowListForm& form) {
    // Tables ending in ipd are matched by admission number, and the first 8 characters of
    // datetime_admit are the day. With the other two settings they go through SERVICE like the
    // rest.
    if (form.dated == Dated::by_any_service_date && table.ends_with("ipd")) {
        const Strings key{"hospcode", "an"};
        return Lookup(workspace, table, "admission", key, key)("substr(found.datetime_admit, 1, 8)");
    }
    return Lookup(workspace, table, "service", form.visit_key, form.visit_key)("found.date_serv");
}

// The first two tests compare names exactly as written, the last one ignores case. That last test
// is returned after the switch, which the by_any_service_date case reaches by its break.
std::string_view test_of(Dated dated) {
    switch (dated) {
    case Dated::by_date_serv: return "tabname = ? AND trim(date_n) = 'date_serv'";
    case Dated::by_date_serv_outside_pp: return "tabname = ? AND trim(date_n) = 'date_serv' AND ftype <> 'PP'";
    case Dated::by_any_service_date: break;
    }
    return "lower(tabname) = ? AND lower(trim(date_n)) IN ('date_serv', 'datetime_admit', 'datetime_serv')";
}

}  // namespace

// The list ends in a comma and a space so that callers can append "*". date_visit and date_service
// appear only for a dated table, so a layout that needs them must be chosen by the same
// date_field_of test and the same Dated value.
std::string display_columns(Database& workspace, const std::string& table, const TableName& table_list,
                            const RowListForm& form) {
    const std::string date_field = date_field_of(workspace, table, table_list, form.dated);
    std::string columns = person_columns(workspace, table, form);
    if (!date_field.empty()) {
        columns += visit_date(workspace, table, form) + " AS date_visit, ";
    }
    if (form.errCodeN) {
        columns += "'' AS errCodeN, ";
    }
    if (form.date_service && !date_field.empty()) {
        columns += quote_name(date_field) + " AS date_service, ";
    }
    return columns;
}

// The widths agree with the cuts made in the expressions: 15 for hn_pt, 50 for names and 8 for an
// admission day. Some lists lack date_visit or errCodeN, though both are named here.
Fields display_fields() {
    return parse_fields("hn_pt C(15), name_pt C(50), cid_pt C(13), date_visit C(8), errCodeN C(200)");
}

std::string date_field_of(Database& workspace, const std::string& table, const TableName& table_list, Dated dated) {
    return workspace.value(Selection{table_list, std::string(test_of(dated))}.query("trim(date_n)"), {table}).text();
}

}  // namespace velmar
