#pragma once

#include "core/printing.h"
#include "core/progress.h"
#include "core/zetudf/rights_service.h"

// Questions to Tulk's rights services.
namespace velmar::claims {

enum class RightsInput { accepted, login_missing, number_too_short };

/// Keeps the login for the next time and asks for the person's rights. The user is told of input that will not do.
RightsInput check_rights(Context& context, const RightsLogin& login, std::string_view citizen_number);

struct RightsAnswer {
    /// By their names in the printed layout, from la_maininscl to la_status.
    LayoutValues values;
    /// The person is dead, or the service gave nothing.
    bool is_alarming = false;
};
/// The last answer as it is shown; without values when there is none.
RightsAnswer rights_answer(Context& context);
void print_rights(Context& context);

/// The maintenance batch. Asks for a population table (.dbf) and for the file that is to take its new state, and
/// brings each person's unit, right and expiry up to date. It stops at the first request that gets no answer.
void recheck_rights(Context& context, Progress& progress);

}  // namespace velmar::claims
