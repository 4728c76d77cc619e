#pragma once

#include <map>
#include <set>

#include "core/zetudf/rights_service.h"

namespace velmar::check21 {

/// The on-line check for services after death, during one run.
class DeathCheck {
public:
    DeathCheck(Context& context, RightsLogin login) : context_(context), login_(std::move(login)) {}

    /// The rows of a table that are dated after their person's death, from one request; `code` is the death rule's.
    /// An Error unless the service answered about the persons. After one failure, a refused login among them, it is
    /// not asked again, since it locks a user who keeps trying. A person of whom it gives another status than found or
    /// not found stays unchecked, and the others count.
    std::vector<std::int64_t> rows_after_death(std::string_view table, std::string_view code);

    /// Tells how many persons stayed unchecked in the tables so far, and why, if any did.
    void tell_unchecked(Dialogs& dialogs) const;

private:
    /// By citizen number.
    using Deaths = std::map<std::string, std::string, std::less<>>;
    Deaths deaths_among(const std::string& list);

    Context& context_;
    RightsLogin login_;
    std::string failure_;
    /// By citizen number, each once in the run however many tables name the person.
    std::set<std::string, std::less<>> unchecked_;
    std::size_t unchecked_without_id_ = 0;
    std::set<std::string> unchecked_statuses_;
};

}  // namespace velmar::check21
