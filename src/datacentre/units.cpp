/*
 * Reads the configured unit and its province's units from the data centre and keeps them as
 * workspace tables, on which all later choices work. list_units fills sys_config first, then
 * pcu_all, and derives co_ampur from pcu_all. After that the ticks flow one way, from co_ampur
 * through follow_districts into ampsend, and chosen_units reads the outcome.
 */
#include "datacentre/units.h"

#include "datacentre/texts.h"
#include "platform/mysql.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view hospital_level = "10";

// MySQL compares the first two characters of level_service as a number: "10" passes, while "00"
// and an empty text count as 0 and drop out. The LEFT JOIN keeps units whose district is not in
// campur.
Rows units_of_province(MysqlConnection& centre, const Value& province) {
    return centre.rows(R"(
        SELECT h.hoscode, h.hosname, a.ampurname, CONCAT(TRIM(h.provcode), TRIM(h.distcode)) AS distid, h.level_service
        FROM chospital h LEFT JOIN campur a ON a.ampurcodefull = CONCAT(h.provcode, h.distcode)
        WHERE LEFT(h.level_service, 2) > 0 AND h.provcode = ?
        ORDER BY h.provcode, h.distcode, h.hoscode)",
                       {province});
}

void build_unit_list(Database& workspace, const Rows& units, Purpose purpose) {
    const Fields fields = parse_fields("hospcode C, hospname C(200), ampur C, send N(1), distid C(4), ampsend N(1)");
    workspace.create_table("pcu_all", fields);
    Statement insert = workspace.prepare_insert("pcu_all", names_of(fields));
    for (const Row& unit : units) {
        std::string name = trim(left(unit.text("hosname"), 200));
        if (purpose == Purpose::package) {
            name = replace_all(name, texts::health_centre, texts::health_centre_in_short);
        }
        // For a check every unit starts ticked, for a package only those whose level begins with
        // 10. ampsend starts at 1 for all, in step with the ticked districts in co_ampur.
        const bool ticked = purpose == Purpose::check || unit.text("level_service").starts_with(hospital_level);
        insert.run({trim(unit.text("hoscode")), name, trim(unit.text("ampurname")), ticked, unit.text("distid"), 1});
    }
}

}  // namespace

void list_units(Context& context, MysqlConnection& centre, Purpose purpose) {
    const std::optional<Row> own =
        centre.first_row("SELECT hoscode, hosname, provcode FROM chospital WHERE hoscode = ?", {context.cf_pcucode});
    // An unknown unit has no province to ask for. The tables are still made, only without rows.
    const Rows units = own ? units_of_province(centre, (*own)["provcode"]) : Rows();

    Workspace& workspace = context.workspace;
    workspace.create_table("sys_config", parse_fields("off_id C, off_name C, provcode C"));
    if (own) {
        // The values go in by position, so the order of the SELECT above must match these three
        // names.
        workspace.insert("sys_config", {"off_id", "off_name", "provcode"}, own->values());
    }
    build_unit_list(workspace, units, purpose);
    workspace.select_into("co_ampur", "SELECT DISTINCT ampur, 1 AS send, distid FROM pcu_all ORDER BY distid", {},
                          parse_fields("send N(1)"));
}

HealthUnit own_unit(Database& workspace) {
    const std::optional<Row> own = workspace.first_row("SELECT off_id, off_name FROM sys_config");
    return own ? HealthUnit{trim(own->text("off_id")), trim(own->text("off_name"))} : HealthUnit{};
}

Selection offered_units() {
    return {"pcu_all", "ampsend = 1"};
}

std::vector<HealthUnit> chosen_units(Database& workspace) {
    std::vector<HealthUnit> units;
    // The screen may ask for the count before any connection has made the list; the answer is then
    // no units.
    if (workspace.has_table("pcu_all")) {
        for (const Row& unit : workspace.rows(Selection{"pcu_all", "ampsend = 1 AND send = 1"}.query())) {
            units.push_back({unit.text("hospcode"), unit.text("hospname")});
        }
    }
    return units;
}

void follow_districts(Database& workspace) {
    // IN yields 1 or 0, which is stored as it is. A unit's send is left alone, so unticking a
    // district and ticking it again brings back the same chosen units.
    workspace.execute("UPDATE pcu_all SET ampsend = distid IN (SELECT distid FROM co_ampur WHERE send = 1)");
}

void tick_all_districts(Database& workspace, bool ticked) {
    if (workspace.has_table("co_ampur")) {
        workspace.execute("UPDATE co_ampur SET send = ?", {ticked});
        follow_districts(workspace);
    }
}

}  // namespace velmar::datacentre
