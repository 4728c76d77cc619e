#pragma once

#include "claims/claim_set.h"

// The right map `re_opip` and the charge map `h_item` give Brevon's code for each of the hospital's own, as the text
// "code : name". The user completes them, and each export saves them for the next import.
namespace velmar::claims {

/// The main rights `l_maininscl`, the usual hospital rights `l_ins` and the charge categories `l_charge`.
void build_code_lists(Context& context, ClaimSetKind kind);
// What the user may choose in each map.
Strings main_right_choices(Database& workspace);
Strings charge_category_choices(Database& workspace);

/// pttype, ins_name, op, ip. Leaves the saved map open as `map_ins`, if there is one.
void build_right_map(Context& context);
/// hitem, Brevon.
void build_charge_map(Context& context);
void save_code_maps(Context& context);

/// The rows of OPD or IPD whose person holds a hospital right; with the empty code also of those who hold none.
Selection rows_of_right(Database& workspace, std::string_view table, std::string_view pttype);

/// Gives each CHA row the category now chosen for the code with which it was imported.
void convert_charge_codes(Database& workspace);
/// Gives each row of a copy of INS its main right, where the right map has one.
void convert_right_codes(Database& workspace, const TableName& rights);

}  // namespace velmar::claims
