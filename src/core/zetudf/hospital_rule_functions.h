#pragma once

namespace velmar {

class Database;

/// Offers SQL the rule functions of the hospitals' older sets: the 12 files, and the 12+8 set, whose prevention files
/// know a person by citizen number and whose functions end in "pp". Each gives 1 for a sound row and 0 for a failing
/// one. Their duplicate rules are in duplicate_checks.h.
void define_hospital_rule_functions(Database& database);

}  // namespace velmar
