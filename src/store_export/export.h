#pragma once

#include "store_export/gather.h"

// An export asks, writes the ticked tables of the last gather into a folder that the user picks, and only then marks
// the gather's period as exported in the store. One that fails leaves neither an archive nor a mark.
namespace velmar::store_export {

/// Gives the archives written: one, or none when the user stopped or nothing was left to send.
std::vector<Path> export43(Context& context, Sender sender, Progress& progress);

struct Export21Options {
    /// For the provincial office: named after the configured unit, and in the Thai code page.
    bool for_province = false;
    /// More persons than this go into archives of their own, so many in each.
    std::optional<std::int64_t> persons_per_archive;
};
std::vector<Path> export21(Context& context, const Export21Options& options, Progress& progress);

}  // namespace velmar::store_export
