/*
 * Builds the table summary, scores it and adds it up, with the table `t_strucOP` as the state
 * between the steps. `build_summary` comes first, because it creates the rows and stores the
 * record counts that the shares are reckoned from. The rules then mark the rows, and
 * `score_summary` turns the marks into errors, shares and points. Totals are sums over the
 * summary, so they are right only after scoring.
 */
#include "checking/summary.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/working_tables.h"

namespace velmar {
namespace {

struct Rate {
    /// The beginning of the table's name.
    std::string_view table;
    double points;
};

// A table takes the first rate whose text begins its name, and earns nothing without one. With 40
// passing rows, a table that begins with "epi" earns 40 * 0.25 = 10 points.
constexpr std::array<Rate, 7> points_per_passing_row{
    {{"epi", 0.25}, {"fp", 0.1}, {"anc", 0.1}, {"chronic", 0.05}, {"nutri", 0.05}, {"death", 0.1}, {"labfu", 0.1}}};

constexpr double points_per_second_visit = 3;
constexpr int days_for_timely_report = 7;

// The order of the cases matters: `mch` and `pp` earn 3 points for each passing row with the
// second visit filled in, and other passing rows of theirs earn none. Tables without a case of
// their own fall through to the rates.
double points_of(Database& workspace, const std::string& table, std::int64_t passed, Date today) {
    const auto passing = [&](std::string_view condition, const Values& parameters = {}) {
        return static_cast<double>(workspace.count(table, fmt::format("pro_result = 1 AND {}", condition), parameters));
    };
    if (table == "mch" || table == "pp") {
        return points_per_second_visit * passing(table == "mch" ? "ppcare2 <> ''" : "bcare2 <> ''");
    }
    if (table.starts_with("surveil")) {
        // A passing row from the last seven days, the seventh day included, counts 1 and an older
        // one half. With 10 passed, 4 of them timely, the result is 4 + (10 - 4) / 2 = 7.
        const double timely = passing("text2date(date_serv) >= ?", {d2c(today.plus_days(-days_for_timely_report))});
        return timely + (static_cast<double>(passed) - timely) / 2;
    }
    const auto* rate =
        std::ranges::find_if(points_per_passing_row, [&](const Rate& each) { return table.starts_with(each.table); });
    return rate == points_per_passing_row.end() ? 0 : rate->points * static_cast<double>(passed);
}

}  // namespace

void build_summary(Workspace& workspace, const RuleSet& rules, const TableName& table_list) {
    // Grouping by name leaves one row for a table that the list names several times. The figures
    // start as plain zeros, so the field list has to give them room for decimals.
    workspace.select_into(summary_table,
                          fmt::format(R"(
        SELECT lower(trim(tabname)) AS tabname, descript,
               0 AS rec_all, 0 AS rec_err, 0 AS pok, 0 AS point, 0 AS point_per
        FROM {}
        WHERE lower(trim(tabname)) IN (SELECT lower(trim(ntable)) FROM {} WHERE {})
        GROUP BY 1
        ORDER BY step, 1)",
                                      table_list, TableName(rules.table), rules.condition),
                          {},
                          parse_fields("tabname C(30), rec_all N(10), rec_err N(10), pok N(6,2), point N(10,2), "
                                       "point_per N(10,2)"));
    for (const std::string& table : summary_tables(workspace)) {
        set_marks(workspace, table, "result = 1");
        workspace.execute("UPDATE t_strucOP SET rec_all = ? WHERE tabname = ?", {workspace.count(table), table});
    }
}

Strings summary_tables(Database& workspace, std::string_view condition) {
    Strings tables = workspace.texts(Selection{summary_table, std::string(condition)}.query("tabname"));
    // A table that is not open keeps its summary row, but gets no counts or score, because both
    // loops go through this list.
    std::erase_if(tables, [&](const std::string& table) { return !workspace.has_table(table); });
    return tables;
}

Period service_period(Database& workspace) {
    if (!workspace.has_table("service")) {
        return {};
    }
    // An aggregate without grouping gives one row even for an empty SERVICE, so `front` has a row
    // to take.
    const Row ends = workspace.rows("SELECT min(date_serv), max(date_serv) FROM service").front();
    return {text2date(ends[0].text()), text2date(ends[1].text())};
}

double pass_share(std::int64_t passed, std::int64_t all) {
    // The test for 0 avoids a division by zero; 1 passed of 3 gives 33.33.
    return all == 0 ? 0 : round_to(100.0 * static_cast<double>(passed) / static_cast<double>(all), 2);
}

void score_summary(Database& workspace, Date today) {
    for (const std::string& table : summary_tables(workspace)) {
        const std::int64_t all = workspace.value("SELECT rec_all FROM t_strucOP WHERE tabname = ?", {table}).integer();
        // Errors are counted anew from the marks, while `all` is the count stored when the summary
        // was built. Rows added or removed in between would falsify the share.
        const std::int64_t failed = workspace.count(table, "pro_result = 0");
        workspace.execute("UPDATE t_strucOP SET rec_err = ?, pok = ?, point = ? WHERE tabname = ?",
                          {failed, pass_share(all - failed, all),
                           round_to(points_of(workspace, table, all - failed, today), 2), table});
    }
}

Totals summary_totals(Database& workspace) {
    const Row sums =
        workspace.rows("SELECT sum(rec_all), sum(rec_all - rec_err), sum(point), sum(point_per) FROM t_strucOP")
            .front();
    return {sums[0].integer(), sums[1].integer(), sums[2].number(), sums[3].number()};
}

}  // namespace velmar
