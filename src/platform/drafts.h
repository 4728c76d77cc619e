#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/draft_names.h"
#include "platform/files.h"
#include "platform/set_journal.h"
#include "platform/system.h"

// The drafts of SafeFile and SafeFileSet: what the program takes away from a folder, and on what proof.
//
// A draft is named in the program's own form (see draft_names.h) with the mark of the copy that made it. While a
// copy has drafts in a folder it holds the lock of a file of its mark there (see draft_writers.h). Before a commit
// changes a folder, the commit holds the folder's lock, and then takes away only what is in that form and whose
// copy's lock shows that it has ended: first it finishes or undoes that copy's sets (see set_journal.h), and while
// one of its journals must stay, its drafts stay too. What earlier builds left is taken away only where their record
// in the private folder names its mark and says that its copy has ended. Nothing goes for the look of its name or
// its age.
namespace velmar::drafts {

/// Makes a new empty file of the program's form beside `path`, within the system's limits of names. Its name is not
/// given again till it is released.
Path make(const Path& path, Kind kind = Kind::draft);
void release(const Path& draft);
/// Takes the file away where it is there; false where it stays.
bool remove_if_there(const Path& path);

/// Holds the locks of the folders for a commit, waiting for another commit into one of them, and first settles each
/// folder. What the clerk must be told of there, a journal refused or a set that could not be finished, stops the
/// commit before it changes anything of its own.
class CommitLock {
public:
    explicit CommitLock(const std::set<Path>& folders);
    ~CommitLock();
    CommitLock(const CommitLock&) = delete;
    CommitLock& operator=(const CommitLock&) = delete;

private:
    void unlock();

    std::vector<std::unique_ptr<FileLock>> locks_;
};

/// Under the folder's lock, finishes or undoes the sets that copies which have ended left in the folder, and takes
/// away their drafts. Gives what the clerk must be told of there, as CommitLock does.
std::optional<std::string> settle(const Path& folder) noexcept;
/// The same for every folder in which a copy of this user that has ended was writing when it ended.
std::vector<std::string> settle_ended_copies() noexcept;

/// Called before each step of a commit that changes the disk; for the tests that stop a writer there.
void step();
void set_step_hook(std::function<void()> hook);

}  // namespace velmar::drafts
