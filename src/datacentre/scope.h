#pragma once

#include "core/zetudf/dates.h"
#include "datacentre/table_list.h"
#include "datacentre/units.h"

// Which rows of the data centre a collection is about.
namespace velmar::datacentre {

enum class Basis { service_date, update_date };

/// What the user has entered beside the ticks.
struct Criteria {
    std::string first_day;
    std::string last_day;
    Basis basis = Basis::service_date;
};

struct Scope {
    std::vector<HealthUnit> units;
    Period period;
    Basis basis = Basis::service_date;

    /// The table's rows of so many units. The parameters are the units' codes, then the period's two bounds.
    std::string query(const ListedTable& table, std::size_t unit_count) const;
    /// The first day and the day after the last, so that a date-time late on the last day lies between them.
    Values parameters(std::span<const HealthUnit> of_units) const;
};

/// An Error when the period is none or no unit is chosen.
Scope scope_of(Database& workspace, const Criteria& criteria);

}  // namespace velmar::datacentre
