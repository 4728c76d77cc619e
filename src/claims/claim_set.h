#pragma once

#include "core/context.h"
#include "core/member_loader.h"
#include "core/progress.h"

// A unit's 16-file claim set, on its way to the claims program Brevon.
namespace velmar::claims {

/// Unit 90358 has a screen of its own, which checks rights against `ins_pt` and passes its rows on as they came.
enum class ClaimSetKind { common, unit_90358 };

/// The fresh start of the screen, with its code lists.
void open_claim_set(Context& context, ClaimSetKind kind);
/// Forgets the globals as `clear_mem` does, but closes no table.
void close_claim_set(Context& context);

struct ClaimImportOptions {
    ClaimSetKind kind = ClaimSetKind::common;
    /// As typed or chosen.
    std::string zip;
    Encoding encoding = Encoding::utf8;
};

/// Builds the working tables, the file list `cur12` and the two code maps. False when nothing was imported.
bool import_claim_set(Context& context, const ClaimImportOptions& options, Progress& progress);

/// From the earliest to the latest visit; both are empty when there is none.
Period visit_period(Database& workspace);

}  // namespace velmar::claims
