#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

// A set of files is committed under a journal in each of its folders, which names files of its own folder only, by
// their plain names. The journal of the first folder, the head, states whether the set is being laid, goes forward
// or goes back, and names the journals of the other folders; theirs name the head. Each file's entry gives its name,
// its draft, the name of its earlier file set aside and the draft's size and last write once whole. A killed set is
// finished where it goes forward (its drafts were whole on the disk before the head said so, and the user asked for
// them) and undone where it goes back, but for a name that holds what does not match its draft: that file is left
// and its earlier file kept till the name is free, and the journal stays.
namespace velmar::drafts {

struct Placing {
    Path path;
    Path draft;
};

/// Gives each draft its name, all or none; the caller holds the lock of every folder. Where a failure could not be
/// undone the journal keeps the drafts, and `kept` says so.
void place_all(const std::vector<Placing>& files, bool& kept);

/// Finishes or undoes the sets of a copy that has ended, as found in the folder, whose lock the caller holds. Gives
/// whether a journal stays, which keeps the copy's drafts, and what the clerk is told.
struct Settled {
    bool journal_stays = false;
    std::optional<std::string> notice;
};
Settled settle_sets(const Path& folder, const std::string& mark, bool earlier_build);

}  // namespace velmar::drafts
