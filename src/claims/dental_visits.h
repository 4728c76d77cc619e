#pragma once

#include "core/context.h"
#include "core/member_loader.h"
#include "core/progress.h"

// The list `tmp_dent`: the visits of a 43-file archive with a dental procedure, to be claimed for school children.
namespace velmar::claims {

struct DentalImportOptions {
    std::string claims_folder;
    /// As typed or chosen.
    std::string zip;
    Encoding encoding = Encoding::utf8;
    /// Nothing for all rows.
    std::optional<Period> period;
};

/// Closes all tables and builds the list, with its check texts and its marks for the claims that Brevon holds.
/// Leaves `dental_procedures` (hospcode, seq, procedcode, date_serv, item) for the claims. False when it listed
/// nothing.
bool import_dental_visits(Context& context, const DentalImportOptions& options, Progress& progress);

enum class DentalFilter { all, unsent, sent, faulty };
Selection dental_visits(DentalFilter filter);
/// Ticks or unticks those of the filter's visits that are neither faulty nor sent.
void tick_dental_visits(Database& workspace, DentalFilter filter, bool ticked);

}  // namespace velmar::claims
