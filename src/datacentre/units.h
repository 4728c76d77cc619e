#pragma once

#include "datacentre/connection.h"

// The own unit `sys_config`, the province's units `pcu_all` and their districts `co_ampur`. In both lists `send` is the
// tick; a unit's `ampsend` repeats the tick of its district. There are no lists until the first connection.
namespace velmar::datacentre {

struct HealthUnit {
    std::string code;
    std::string name;
};

void list_units(Context& context, MysqlConnection& centre, Purpose purpose);

/// As the data centre holds it; empty when it does not know the configured unit.
HealthUnit own_unit(Database& workspace);

/// The units of the ticked districts.
Selection offered_units();
/// Those of them that are ticked, in the list's order.
std::vector<HealthUnit> chosen_units(Database& workspace);

/// Hands the districts' ticks on to their units, whose own ticks stay.
void follow_districts(Database& workspace);
void tick_all_districts(Database& workspace, bool ticked);

}  // namespace velmar::datacentre
