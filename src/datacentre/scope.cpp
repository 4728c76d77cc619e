/*
 * Turns the user's entries into a query for one table and the parameters for it. The two must be
 * called for the same number of units, since the placeholders are filled in order: codes, first
 * day, day after the last.
 */
#include "datacentre/scope.h"

#include "datacentre/texts.h"
#include "platform/mysql.h"

namespace velmar::datacentre {
namespace {

/// Services before the fiscal year 2559 are not collected again, however late they were corrected.
constexpr std::string_view first_service_day = "20151001";

// Without a service date, `d_update` decides on either basis. On the update basis, a table with
// one must also reach `first_service_day`.
std::string period_condition(const ListedTable& table, Basis basis) {
    const auto within = [](std::string_view field) { return fmt::format("{0} >= ? AND {0} < ?", mysql_name(field)); };
    if (table.date_n.empty()) {
        return within("d_update");
    }
    if (basis == Basis::service_date) {
        return within(table.date_n);
    }
    return fmt::format("{} AND {} >= '{}'", within("d_update"), mysql_name(table.date_n), first_service_day);
}

}  // namespace

std::string Scope::query(const ListedTable& table, std::size_t unit_count) const {
    return fmt::format("SELECT * FROM {} WHERE hospcode IN ({}) AND {}", mysql_name(table.name()),
                       placeholders(unit_count), period_condition(table, basis));
}

Values Scope::parameters(std::span<const HealthUnit> of_units) const {
    Values values;
    for (const HealthUnit& unit : of_units) {
        values.emplace_back(unit.code);
    }
    // The second bound is exclusive: 1 to 31 January gives 1 January and 1 February.
    values.insert(values.end(), {d2c(period.first), d2c(period.last.plus_days(1))});
    return values;
}

Scope scope_of(Database& workspace, const Criteria& criteria) {
    Scope scope{chosen_units(workspace), read_period(criteria.first_day, criteria.last_day), criteria.basis};
    if (scope.units.empty()) {
        throw Error(texts::no_unit_chosen);
    }
    return scope;
}

}  // namespace velmar::datacentre
