/*
 * Mends loaded tables in place, each time after looking for the fault and asking the user. The
 * charge merge and the lab codes work within one table, while the layout upgrade reads the address
 * member again and carries values between PERSON and the files linked to it. relabel asks nothing
 * and has to run after the upgrade, which matches rows by the unit code in the zip.
 */
#include "check43/repairs.h"

#include <array>

#include <fmt/format.h>

#include "check43/imported_files.h"
#include "check43/texts.h"
#include "core/working_tables.h"
#include "core/zetudf/tables.h"

namespace velmar {
namespace {

// Both the search for repeated charges and the merge group by these fields, so what is found is
// what is summed.
constexpr std::string_view charge_group =
    "hospcode, pid, an, datetime_admit, wardstay, chargeitem, chargelist, instype";
constexpr std::size_t unit_code_width = 5;

// For each table, the field with the unit where the service was given; relabel compares it with
// hospcode.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> place_fields{{
    {"anc", "ancplace"},
    {"labor", "bplace"},
    {"postnatal", "ppplace"},
    {"newborncare", "bcplace"},
    {"epi", "vaccineplace"},
    {"nutrition", "nutritionplace"},
    {"specialpp", "ppsplace"},
    {"labfu", "labplace"},
    {"rehabilitation", "rehabplace"},
}};

// The test goes straight after the table's name, so it may be a WHERE or a GROUP BY with HAVING. A
// table that is not there counts as having no such row.
bool has_row(Database& workspace, const TableName& table, std::string_view test) {
    return workspace.has_table(table) &&
           workspace.first_row(fmt::format("SELECT 1 FROM {} {} LIMIT 1", table, test)).has_value();
}

// Builds the merged rows beside the old table and then gives them its name, in one transaction, so
// a failure leaves CHARGE_IPD as it was. Two rows with quantities 1 and 2 and prices 100.00 and
// 50.50 become one with 3 and 150.50, with the latest d_update, at the place of the first.
void merge_charges(Database& workspace) {
    Transaction transaction(workspace);
    workspace.create_table("merged", workspace.fields("charge_ipd"));
    workspace.execute(fmt::format(R"(
        INSERT INTO merged ({0}, quantity, cost, price, payprice, d_update, cid)
        SELECT {0}, fixed(sum(mval(quantity)), 0), fixed(sum(mval(cost)), 2), fixed(sum(mval(price)), 2),
               fixed(sum(mval(payprice)), 2), max(d_update), max(cid)
        FROM charge_ipd
        GROUP BY {0}
        ORDER BY min(rowid))",
                                  charge_group));
    workspace.rename_table("merged", "CHARGE_IPD");
    transaction.commit();
}

void upgrade_address(Context& context, const Members43& members, LoadFaults& faults) {
    Workspace& workspace = context.workspace;
    if (!opf(context, "s43t_address", folders::struc43)) {
        return;
    }
    ctmpfile(workspace, "s43t_address", "old_address");
    // The faults of this second reading are kept apart and dropped, as the first load has reported
    // on the same member.
    LoadFaults told_at_first_load;
    members.load(workspace, "address", "old_address", {}, told_at_first_load);
    // A line of the current layout ends before the older one's d_update, and its values are no telephone numbers. A
    // member whose header is that of the current layout is refused, as another file than old_address.
    if (has_row(workspace, "old_address", "WHERE d_update <> ''")) {
        // SQLite takes the bare columns beside max(rowid) from the row that has the maximum, so a
        // person with several lines gets the numbers of the last one.
        workspace.execute(R"(
            UPDATE person SET telephone = last.telephone, mobile = last.mobile
            FROM (SELECT hospcode, pid, telephone, mobile, max(rowid) FROM old_address GROUP BY hospcode, pid) AS last
            WHERE last.hospcode = person.hospcode AND last.pid = person.pid)");
        faults.moved("address", {"telephone", "mobile"}, "person");
        // ADDRESS is set up anew before the rows go in, in place of what the first load put there.
        ctmpfile(workspace, "st23_address", "ADDRESS");
        workspace.append("address", "old_address");
    }
    workspace.drop_table("old_address");
}

void copy_citizen_numbers(Database& workspace, const TableName& table) {
    // Where several PERSON rows share unit and number, the first one counts. A row whose person is
    // not found keeps its cid, through ifnull.
    workspace.execute(fmt::format(R"(
        UPDATE {} AS linked
        SET cid = ifnull((SELECT cid FROM person WHERE hospcode = linked.hospcode AND pid = linked.pid
                          ORDER BY rowid LIMIT 1), cid))",
                                  table));
}

}  // namespace

void offer_charge_merge(Context& context) {
    if (has_row(context.workspace, "charge_ipd", fmt::format("GROUP BY {} HAVING count(*) > 1", charge_group)) &&
        context.dialogs.ask(check43_texts::merge_charges_question, Answer::yes)) {
        merge_charges(context.workspace);
    }
}

void offer_lab_codes(Context& context) {
    Workspace& workspace = context.workspace;
    if (has_row(workspace, "labfu", "WHERE length(trim(labtest)) BETWEEN 1 AND 6") &&
        context.dialogs.ask(check43_texts::lab_codes_question, Answer::yes) && workspace.has_table("l_lookcode")) {
        // min(rowid) picks the first lookup row of each short code, so a code listed twice has one
        // fixed result. A code without a match stays as it is.
        workspace.execute(R"(
            UPDATE labfu SET labtest = first.code
            FROM (SELECT trim(name3) AS short_code, code, min(rowid) FROM l_lookcode
                  WHERE tabname = 'labfu' AND fieldname = 'labtest' AND trim(name3) <> ''
                  GROUP BY 1) AS first
            WHERE first.short_code = trim(labfu.labtest))");
    }
}

bool offer_layout_upgrade(Context& context, const Members43& members, LoadFaults& faults) {
    Workspace& workspace = context.workspace;
    ImportedFiles linked = imported_files(workspace);
    // Leaves the files with rows whose key begins with pid and which have a cid field.
    std::erase_if(linked, [&](const ImportedFile& file) {
        return file.rows == 0 || !file.is_person_linked() || !workspace.has_field(file.table, "cid");
    });
    const std::optional<ImportedFile> largest = largest_of(linked);
    // The largest file stands for the whole set: one empty cid in it is enough to ask. When there
    // is nothing to mend or the user declines, the answer is still true, so that relabelling may
    // follow.
    if (!largest || !has_row(workspace, largest->table, "WHERE cid = ''") ||
        !context.dialogs.ask(check43_texts::older_layout_question, Answer::yes)) {
        return true;
    }
    if (!workspace.has_table("person")) {
        context.dialogs.tell(check43_texts::no_person_for_upgrade);
        return false;
    }
    // The copying below looks up PERSON once for each row of each linked file.
    workspace.create_index("person", {"hospcode", "pid"});
    for (const ImportedFile& file : linked) {
        // Before the numbers are copied, since the upgrade replaces the rows of ADDRESS and would
        // lose them.
        if (file.table == "ADDRESS") {
            upgrade_address(context, members, faults);
        }
        if (file.table != "PERSON") {
            copy_citizen_numbers(workspace, file.table);
        }
    }
    return true;
}

void relabel(Context& context, const std::string& unit) {
    if (!is_alphanumeric(unit) || unit.size() > unit_code_width) {
        context.dialogs.tell(check43_texts::unusable_new_unit);
        return;
    }
    Workspace& workspace = context.workspace;
    Transaction transaction(workspace);
    // Has to come before hospcode changes, as the old code is what marks a service as the unit's
    // own. When unit 01234 becomes 09999, an ancplace of 01234 follows it and one of 10700 stays.
    for (const auto& [table, place] : place_fields) {
        if (workspace.has_table(table)) {
            workspace.execute(
                fmt::format("UPDATE {0} SET {1} = ? WHERE {1} = hospcode", TableName(table), quote_name(place)),
                {unit});
        }
    }
    for (const ImportedFile& file : imported_files(workspace)) {
        // Sets the code without a condition, so a set of several units becomes one.
        workspace.execute(fmt::format("UPDATE {} SET hospcode = ?", TableName(file.table)), {unit});
    }
    transaction.commit();
}

}  // namespace velmar
