#pragma once

namespace velmar {

class Database;

/// Offers SQL the test of a diagnosis against the sex and age limits of `l_icd10`, in its three forms. Each takes
/// (unit, pid, date, diagnosis) and gives empty text, or a code whose last digit names the first limit broken:
/// 1 for women only, 2 for men only, 3 the age in years, 4 the age in days. A person whose date of birth is none that
/// its own rule accepts (known_age) breaks no age limit.
///
///   DX9232  reads `person_all`, and gives DX92321 to DX92324; 5 years and 3 months is above a limit of 5
///   Drg58   the same over `person` of the 43 files
///   dxdrg   reads `person`, counts whole years, and gives 92021 to 92024
void define_diagnosis_limits(Database& database);

}  // namespace velmar
