#pragma once

#include "core/progress.h"
#include "store_export/send_list.h"

// Gathering copies the chosen rows of the store of the unit `cf_pcucode` into the tables p_<file>, and counts them.
namespace velmar::store_export {

/// The period that the export screens start with.
inline Period month_so_far(Date today) {
    return {{today.year(), today.month(), 1}, today};
}

struct GatherOptions {
    ExportPeriod period;
    /// Only rows that passed the check and have not been exported.
    bool only_unexported = false;
    /// Persons who live in the unit's area: `typearea` 1 or 3.
    bool residents = false;
    /// 43-file set: persons who have gathered rows in other files. With `residents`, either is enough.
    bool persons_with_services = true;
    /// 21-file set: leaves out the rows whose citizen number is not valid.
    bool only_valid_cid = false;
};

void gather21(Context& context, const GatherOptions& options, Progress& progress);

/// One unit has an export screen of its own, which never sends a row that failed a rule.
enum class Sender { any_unit, without_errors };

/// Ticks the tables that have rows and tells the user. False when the unit has no store.
bool gather43(Context& context, const GatherOptions& options, Sender sender, Progress& progress);

/// The files whose rows go only with their visit.
constexpr std::string_view outpatient_child_files[] = {"diagnosis_opd", "drug_opd", "charge_opd", "procedure_opd"};

}  // namespace velmar::store_export
