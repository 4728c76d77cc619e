#pragma once

#include "platform/mysql.h"

// Brevon gives check code 562 to a claim with a drug that is not in the drug catalogue. The rewrite gives such lines
// a placeholder drug, merges equal drugs and takes the code off, and the claim's total stays what it was.
//
// Where `m_drug` cannot roll back, the old lines are not deleted but set aside under another claim number until the
// new ones are all there. So not even a lost connection loses a line.
namespace velmar::claims {

struct RewrittenClaim {
    std::string code_id;
    /// 562 was its only code, so it is ready to be sent.
    bool is_clear = false;
};

/// All or nothing.
RewrittenClaim rewrite_drug_lines(MysqlConnection& Brevon, const std::string& Brevon_no);

/// Undoes the rewrites that were broken off with their old lines still set aside. Gives their claim numbers.
Strings put_back_drug_lines(MysqlConnection& Brevon);

}  // namespace velmar::claims
