#pragma once

#include "core/context.h"
#include "core/progress.h"
#include "core/zetudf/dates.h"

namespace velmar::claims {

enum class ClaimDate { admission, discharge };
/// By check code 562.
enum class DrugStatus { any, passed, failed };

struct ClaimFilter {
    /// Empty for every right.
    std::string maininscl;
    DrugStatus drugs = DrugStatus::any;
};

struct ClaimTotals {
    double adjrw = 0;
    double rw = 0;
    double los = 0;
};

struct ChargeTotals {
    double claimable = 0;
    double excess = 0;
};

/// The in-patient claims of Brevon's database. It stays connected from `gather` to its end.
class ClaimReview {
public:
    explicit ClaimReview(Context& context) : context_(context), workspace_(context.workspace) {}

    /// Connects anew and builds the claim list; false when the connection was refused.
    bool gather(std::string_view claims_folder, const Period& period, ClaimDate date);
    static Selection claims(const ClaimFilter& filter = {});
    ClaimTotals totals(const ClaimFilter& filter);

    /// Reads a listed claim's drug lines into `claim_drugs` and its charges into `claim_charges`.
    ChargeTotals read_claim(const Row& claim);

    // Each asks first and gives false on No. A failure says which claims were rewritten.
    bool rewrite_one(const std::optional<Row>& claim);
    /// Every listed claim of a right, or of any, that has code 562.
    bool rewrite_all(const std::string& maininscl, Progress& progress);

private:
    ChargeTotals build_charges(const Rows& amounts);
    void rewrite(const Rows& listed, Progress& progress);

    Context& context_;
    Workspace& workspace_;
    ConnectionHandle ncon_Brevon_;
    Rows charge_categories_;
};

}  // namespace velmar::claims
