#pragma once

#include "reporting/frame.h"

// Visits with the results of their check: those of the 43-file store, or the working rows of the 21-file check.
namespace velmar::reporting {

Frame stored_visits_frame();

/// `p_result` of a listed visit.
enum class VisitResult {
    failed = 0,
    passed = 1,
    /// The visit's own row passed, but one of its drugs or procedures did not.
    partly_failed = 9
};

/// `tmp_visit`, by date and number: no, seq, dateserv (Christian era), flname, pid, p_result, errcode.
Selection gather_visits(const Records& records, const Bounds& period = {});
Selection with_result(Selection visits, VisitResult result);
Selection with_pid_beginning(Selection visits, std::string_view beginning);

enum class CodeMatch {
    exact,
    /// As far as the shorter code reaches, so that a sub-rule finds its rule.
    beginning
};

/// What the codes of the rules mean, and how to fix their errors.
class ErrorTexts {
public:
    ErrorTexts() = default;
    /// From l_error_code for the 21 files, from the rule table for the 43. A missing table is told, and gives no texts.
    ErrorTexts(Context& context, Generation generation);

    /// `c_error`: errcode, descr and desedit for each known code of a row's `errcode`, in its order.
    Selection explain(Workspace& workspace, std::string_view errcode, CodeMatch match) const;

private:
    /// Each is code_id, explain and remark.
    Rows texts_;
};

}  // namespace velmar::reporting
