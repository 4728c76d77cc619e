/*
 * Compares the drugs of a set with the drug catalogue and, if the user agrees, adds those whose
 * code it lacks. The drugs are first gathered in the working table unit_drugs, which the question,
 * the insert and the completion of standard codes read, and which is dropped at the end.
 * Completing codes does not depend on the answer.
 */
#include "core/new_drugs.h"

#include "core/import_texts.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/tables.h"

namespace velmar {
namespace {

/// `unit_drugs`: each combination of code, name, standard code and price, as it would stand in the catalogue.
void collect_drugs(Database& workspace, const DrugSource& drugs, std::string_view unit, const Fields& catalogue) {
    // Codes and names are cut to the catalogue's widths before the comparison: with a width of 5,
    // code ABC1234 becomes ABC12, and is new only if the catalogue lacks ABC12.
    const auto width = [&](std::string_view field) { return find_field(catalogue, field)->width; };
    workspace.select_into(
        "unit_drugs",
        fmt::format(R"(
        SELECT rtrim(substr(did, 1, ?2)) AS hospdrugco, rtrim(substr({2}, 1, ?3)) AS dname, didstd AS ndc24,
               round(mval(drugpric), 2) AS unitprice
        FROM {0}
        WHERE ?1 IN ('', {1})
        GROUP BY did, {2}, didstd, drugpric)",
                    TableName(drugs.table), quote_name(drugs.unit_field), quote_name(drugs.name_field)),
        {unit, width("hospdrugco"), width("dname")}, catalogue);
}

// Where a drug code has several rows with a whole standard code, max(rowid) makes SQLite take
// ndc24 from the last of them.
void complete_standard_codes(Database& workspace, const TableName& catalogue, const std::string& now) {
    workspace.execute(fmt::format(R"(
        UPDATE {0} AS listed SET ndc24 = whole.ndc24, d_update = ?
        FROM (SELECT hospdrugco, ndc24, max(rowid) FROM unit_drugs WHERE length(trim(ndc24)) = 24
              GROUP BY hospdrugco) AS whole
        WHERE listed.hospdrugco = whole.hospdrugco
          AND whole.hospdrugco IN (SELECT hospdrugco FROM {0} WHERE length(trim(ndc24)) < 24))",
                                  catalogue),
                      {now});
}

}  // namespace

void offer_new_drugs(Context& context, const DrugSource& drugs, std::string_view unit) {
    Workspace& workspace = context.workspace;
    const std::optional<StoredTables> data = opff(context, "drug_catalog", folders::data);
    if (!data) {
        return;
    }
    const TableName catalogue = data->table("drug_catalog");
    collect_drugs(workspace, drugs, unit, workspace.fields(catalogue));
    const std::string is_new = fmt::format("hospdrugco NOT IN (SELECT hospdrugco FROM {})", catalogue);
    // Rows are counted, not codes: a new code at 2.00 and at 2.50 counts as two, and both rows are
    // added.
    const std::int64_t count = workspace.count("unit_drugs", is_new);
    const bool adds = count > 0 && context.dialogs.ask(import_texts::new_drugs_question(count), Answer::yes);

    const std::string stamp = drugs.updates_catalogue ? ttot(context.clock.now()) : "";
    Transaction transaction(workspace);
    if (adds) {
        workspace.execute(fmt::format(R"(
            INSERT INTO {} (hospdrugco, dname, ndc24, unitprice, source, d_update)
            SELECT hospdrugco, dname, ndc24, unitprice, ?, ? FROM unit_drugs WHERE {} ORDER BY rowid)",
                                      catalogue, is_new),
                          {drugs.source, stamp});
    }
    // This follows the insert, so that a new row with a short standard code can be completed too,
    // from another row of its drug code.
    if (drugs.updates_catalogue) {
        complete_standard_codes(workspace, catalogue, stamp);
    }
    workspace.drop_table("unit_drugs");
    transaction.commit();
}

}  // namespace velmar
