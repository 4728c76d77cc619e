#pragma once

#include "checking/rules.h"
#include "core/zetudf/dates.h"

// The table summary `t_strucOP`, which a check screen shows and leaves open for the store screen:
// tabname, descript, rec_all, rec_err, pok (the pass share in per cent), point and point_per.
namespace velmar {

constexpr std::string_view summary_table = "t_strucOP";

/// One row for each table of the table list that has a rule in the set, in the order of the list's `step`.
/// Every row of those tables starts with `result` 1.
void build_summary(Workspace& workspace, const RuleSet& rules, const TableName& table_list);
/// The names of the summary's open tables whose summary row meets the condition, in order.
Strings summary_tables(Database& workspace, std::string_view condition = "1");

/// The smallest and the largest `date_serv` of SERVICE; empty dates without that table.
Period service_period(Database& workspace);

/// In per cent with two decimals; 0 of nothing.
double pass_share(std::int64_t passed, std::int64_t all);

/// Sets `rec_err` and `pok` from the rows' marks, and `point` of the tables that earn points in both generations.
void score_summary(Database& workspace, Date today);

struct Totals {
    std::int64_t all = 0;
    std::int64_t passed = 0;
    double point = 0;
    double point_per = 0;
};
Totals summary_totals(Database& workspace);

}  // namespace velmar
