#pragma once

#include "core/unit_config.h"

// Look-ups in the unit list `l_pcucode`, with each unit's district and province.
namespace velmar {

/// Opens the lists of units, districts and provinces, those that are not open yet.
void open_unit_lists(Context& context);

/// The first unit of the list whose code begins with the trimmed text; an empty text finds the first unit.
std::optional<Unit> first_unit_beginning_with(Context& context, std::string_view code);

enum class UnitSearch { code_begins_with, name_contains };
/// Fills `list_pcu` with the units that match the typed text, in upper case; an empty text matches none.
/// Its columns are pcucode_a, pcuname, pcu_amp and pcu_prov, then those of the unit list.
Selection search_units(Context& context, UnitSearch search, std::string_view typed);
/// The unit of a row of `list_pcu`.
Unit unit_of(const Row& row);

}  // namespace velmar
