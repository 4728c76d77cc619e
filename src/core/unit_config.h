#pragma once

#include <optional>

#include "core/context.h"

// The health unit that this installation works for, kept in unit_config.ini.
namespace velmar {

struct Unit {
    std::string code;
    std::string name;
    std::string province;
};

/// What the file holds now; nothing when there is no file.
std::optional<Unit> configured_unit(const Context& context);
/// Sets `cf_pcucode`, `cf_pcuname` and `cf_pcuprov` from the file; without a file they keep their values.
void read_unit_config(Context& context);
/// Writes the file and sets the three globals.
void save_unit_config(Context& context, const Unit& unit);

}  // namespace velmar
