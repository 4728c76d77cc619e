/*
 * Selects the visits behind a figure with their persons, and the detail rows of a single visit,
 * each into a named workspace table. For the details, a table of names and columns per kind feeds
 * one common query, which adds the result and the error codes that the grids tint and explain.
 */
#include "reporting/visits.h"

namespace velmar::reporting {
namespace {

// The parts of the query in `rows_of_visit` that differ by kind: target table, source and columns.
// Rows come in the order of `record` unless a kind says otherwise.
struct DetailTable {
    std::string_view name;
    std::string_view view;
    std::string_view columns;
    std::string_view order = "record";
};

DetailTable table_of(Detail detail, Generation generation) {
    switch (detail) {
    case Detail::diagnoses:
        // The name comes from a subquery rather than a join, so a diagnosis whose code is not in
        // the lookup is still listed, with no name.
        return {"c_diag", "diag", "diagcode, (SELECT desc_r FROM l_icd10 WHERE code = diagcode) AS desc_r, diagtype"};
    case Detail::procedures:
        return {"c_proced", "proced",
                "procedcode, (SELECT desc_r FROM l_icd9 WHERE code = procedcode) AS desc_r, serviceprice, provider"};
    case Detail::drugs:
        // The 43 files lack the unit's own drug code; the standard code without its maker stands in.
        return {"c_drug", "drug",
                generation == Generation::f21
                    ? "did, dname, didstd, amount, drugprice, drugcost"
                    : "substr(didstd, 1, 19) AS did, dname, didstd, amount, drugprice, drugcost"};
    case Detail::charges: break;
    }
    return {"c_charge", "charge", R"(
                chargeitem, chargelist,
                (SELECT name1 FROM l_lookcode
                 WHERE tabname = 'charge_opd' AND fieldname = 'chargeitem' AND code = chargeitem) AS name1,
                price, payprice, cost)",
            "chargeitem, chargelist"};
}

}  // namespace

Selection person_list(const Records& records, const VisitChoice& visits) {
    // When rights are ignored, `instype` is blank for all, so DISTINCT merges rows that differ in
    // nothing else: the same `pid`, date and `seq` under two rights is one visit, but two when
    // rights are shown.
    const std::string chosen = fmt::format("SELECT DISTINCT pid, date_serv, seq, {} AS instype FROM service v WHERE {}",
                                           visits.rights == Rights::shown ? "instype" : "''", visits.condition);
    records.select_indexed("chosen_visits", {"pid"}, chosen, visits.parameters);
    // In SQLite, CROSS JOIN fixes the order of the loops: persons outside, the chosen visits
    // inside, found through the index on `pid`. The 2 in GROUP BY is the second column, the name,
    // so repeated person rows with equal `cid`, name and birth give one line per visit.
    constexpr std::string_view query = R"(
        SELECT {} AS date_serv, {} AS name, age_at(v.date_serv, p.birth) AS age, p.cid, v.seq, v.instype
        FROM person p CROSS JOIN chosen_visits v ON v.pid = p.pid
        GROUP BY v.rowid, p.cid, 2, p.birth
        ORDER BY v.date_serv DESC, v.seq)";
    return numbered(records.select_into("re_pernum_dx", fmt::format(query, thai_date("v.date_serv"), full_name)));
}

Selection rows_of_visit(const Records& records, Detail detail, const std::string& seq) {
    const DetailTable table = table_of(detail, records.generation());
    // A text that is no number stays as it is: it may be the very mistake that the user looks for.
    const Fields numbers = parse_fields(
        "amount N(12), drugprice N(12,2), drugcost N(12,2), serviceprice N(12,2), price N(12,2), payprice N(12,2)");
    const std::string query =
        fmt::format("SELECT {}, pro_result AS p_result, errcode FROM {} WHERE seq = ? ORDER BY {}", table.columns,
                    table.view, table.order);
    return records.select_into(table.name, query, {seq}, numbers);
}

}  // namespace velmar::reporting
