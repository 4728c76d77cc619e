#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

// The drafts of SafeFile and SafeFileSet: how they are named, how a killed writer's are told from a running one's,
// and how a folder is cleared of what killed writers left.
//
// A draft is named after its file, with ".~" and this copy's mark of five letters and digits after it (and a
// number where the copy writes two drafts of one name): a few bytes longer than the name, and cut where the name runs
// near the system's limits. The mark stands for the copy in a record of the user's, in the private folder, that
// names the copy and every folder in which it writes; the next start clears those folders once the copy has ended.
// A draft whose mark no record of this user explains is judged by its age, measured by the clock of its own folder.
//
// A set of files is committed under a journal, a file named as a draft of "velmar-set" in the folder of the first
// file (a short one in each other folder of the set points to it). It lists each file's name, draft and the name of
// its earlier file set aside, and states whether the set is being laid, goes forward, or goes back. A killed set is
// finished where it goes forward (its drafts were whole on the disk before the journal said so, and the user asked
// for them) and undone where it goes back; no draft of a copy that has a journal in the folder is removed before that.
namespace velmar::drafts {

/// Makes a new empty draft beside `path`, within the system's limits of names. Its name is not given again till it is
/// released.
Path make(const Path& path);
void release(const Path& draft);

/// Tells what in the folder nothing has touched for long, by the folder's own clock, which on a network folder may
/// not be this computer's: it writes there once to read it.
class FolderClock {
public:
    explicit FolderClock(Path folder);
    bool long_untouched(const Path& entry);

private:
    std::optional<std::filesystem::file_time_type> folder_now() const;

    Path folder_;
    std::optional<std::optional<std::filesystem::file_time_type>> now_;
};

/// Finishes or undoes the sets that copies which have ended left in the folder, and then takes away their drafts.
void settle(const Path& folder) noexcept;
/// The same for every folder in which a copy of this user that has ended was writing when it ended.
void settle_ended_copies() noexcept;

struct Placing {
    Path path;
    Path draft;
};

/// Gives each draft its name, all or none, under a journal.
void place_all(const std::vector<Placing>& files);

/// Called before each step of a commit that changes the disk; for the tests that stop a writer there.
void step();
void set_step_hook(std::function<void()> hook);

}  // namespace velmar::drafts
