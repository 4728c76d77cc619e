#pragma once

#include "core/context.h"

// Whether a code is in its list. The lists must be open.
namespace velmar {

/// Whether `l_pcucode` holds exactly this unit code.
bool chk_pcucode(Database& workspace, std::string_view code);
/// Whether the table, in memory or in the open unit store, has the field, in any letter case.
bool checkfield(Database& workspace, std::string_view field, std::string_view table);

/// Offers these two to SQL, with chk_icd10(code), chk_icd9cm(code), chk_nation(code), chk_code(code, table, field)
/// and OP9203(pid), which asks the population registry `dbpop`. The last three read a table that no screen opens
/// from the program folder.
void define_code_checks(Context& context);

}  // namespace velmar
