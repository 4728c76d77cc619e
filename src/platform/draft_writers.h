#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/system.h"

// Which copy of the program wrote what. While a copy has drafts in a folder it holds the lock of a file of its mark
// there; the system ends that lock with the copy, also a killed one, so that another copy, on this computer or on
// another, tells by it that the drafts have no writer any more. A copy also holds the lock of its record in the
// private folder, which lists the folders where it writes, so that the next start finds them once it has ended.
namespace velmar::drafts {

Path records_folder();

/// Before the first draft in a folder: notes the folder in the record, where it may still choose another mark.
void enter(const Path& folder);
/// This copy's mark.
std::string own_mark();
/// Whether this copy may give the name to a new draft, and if so holds it, and the folder's lock of its mark.
bool take(const Path& draft);
void release_name(const Path& draft);

/// The lock of `mark` in the folder, where the copy of that mark, which is not this one, has ended; none where it
/// runs or the disk can't tell. While held the copy's drafts may be taken away.
std::unique_ptr<FileLock> ended_writer(const Path& folder, const std::string& mark);

}  // namespace velmar::drafts
