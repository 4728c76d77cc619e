#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

// How the files that the program writes beside its files are named. Each name begins with the program's own prefix
// and carries the mark of the copy that made it, what it is, and a check over all of it, so that no name that a
// person or another program chooses is taken for one.
//
//     .velmar~<mark><kind><number>-<check>.<stem>
//
// The mark is six letters and digits, the kind one letter, the number present where the copy makes two of one stem,
// the check three letters and digits. A library that writes a draft itself may write it beside it first, under a
// suffix of a dot and six letters and digits.
namespace velmar::drafts {

enum class Kind : char { draft = 'd', journal = 'j', writer = 'w' };

constexpr std::string_view prefix = ".velmar~";
constexpr std::size_t mark_length = 6;
/// The folder's lock for commits: every commit into the folder holds it.
constexpr std::string_view folder_lock_name = ".velmar~lock";
/// The stems of journals and of the files by which a copy's lock tells that it writes in the folder.
constexpr std::string_view journal_stem = "set";
constexpr std::string_view writer_stem = "writer";

struct DraftName {
    std::string mark;
    Kind kind = Kind::draft;
};

std::string random_mark();
/// The name beside `path`, its stem cut where it runs near the system's limits.
Path name_beside(const Path& path, std::string_view mark, Kind kind, int number);
/// Of a name of that form, with the library's suffix or not.
std::optional<DraftName> parse(std::string_view name);

/// Earlier builds named a draft <name>.~<mark of five letters and digits>, perhaps with a number and a library's
/// suffix after it, and a journal a draft of "velmar-set". Gives the mark of a name of that look, which alone proves
/// nothing: only a record of the program that names the mark does.
std::optional<std::string> earlier_builds_mark(std::string_view name);
bool is_earlier_builds_journal(std::string_view name);

bool runs_too_long(const Path& path);
bool too_long(const Path& path);

}  // namespace velmar::drafts
