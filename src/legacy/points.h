#pragma once

#include "core/progress.h"
#include "core/zetudf/rights_service.h"
#include "legacy/checked_set.h"

// The older way of checking and scoring the visits.
namespace velmar::legacy {

/// Runs the rules of `flow_op` (cscript, errcode, rec_err) over the visits, row by row. Here an expression that gives 0
/// fails the row, and each code is followed by its comma. Rows whose `result` is 0 are passed over.
void tem_code(Workspace& workspace, Progress& progress);

struct DeathCheck {
    std::string sTabname;
    /// The table's rule for a service after death.
    std::string code;
    RightsLogin login;
};
/// The same, and then asks the rights service about the person of each row of a table.
void tem_code(Context& context, const DeathCheck& death_check, Progress& progress);

/// Builds `flow_addon` from the add-on rules of an open rule table whose field `flag` (check or checkme) is 1.
void build_flow_addon(Workspace& workspace, const TableName& rules, std::string_view flag);

struct OutpatientPoints {
    std::int64_t visits = 0;
    /// Each earns one point.
    std::int64_t accepted = 0;
    double add_on_points = 0;

    double total() const { return static_cast<double>(accepted) + add_on_points; }
};
/// Marks the visits that earn add-on points by the rules of `flow_addon`, and fills in each rule's count and points.
OutpatientPoints add_on(Workspace& workspace, Progress& progress);

struct PromotionPoints {
    /// Of the tables whose `pro_type` is 1, and of the others.
    double of_type_1 = 0;
    double of_other_types = 0;
    double op_total = 0;

    double total() const { return of_type_1 + of_other_types; }
    double grand_total() const { return total() + op_total; }
};
/// Builds `p_pp`, the points of each promotion-and-prevention table.
PromotionPoints point_pp(Workspace& workspace, Generation generation, const OutpatientPoints& outpatient);

}  // namespace velmar::legacy
