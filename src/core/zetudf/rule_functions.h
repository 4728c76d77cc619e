#pragma once

namespace velmar {

class Database;

/// Offers SQL the functions that test one row against one rule, most of them named after the rule's code. A function
/// gives 1 for a row that passes and 0 for one that fails, so a rule's condition reads `AN9204(pcucode, cid) = 0`.
void define_rule_functions(Database& database);

}  // namespace velmar
