#include "platform/set_journal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <set>

#include "platform/draft_names.h"
#include "platform/drafts.h"
#include "platform/error.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar::drafts {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view journal_beginning = "velmar-set ";
constexpr std::size_t state_offset = journal_beginning.size();
enum class SetState : char { laid = '-', forward = 'f', back = 'b' };

/// What proves that a file is the draft that the set placed: its size and last write, which a rename keeps.
struct Proof {
    std::uintmax_t size = 0;
    std::int64_t written = 0;
    bool operator==(const Proof&) const = default;
};

std::optional<Proof> proof_of(const Path& path) {
    std::error_code failure;
    if (!fs::is_regular_file(fs::symlink_status(path, failure))) {
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, failure);
    const fs::file_time_type written = failure ? fs::file_time_type() : fs::last_write_time(path, failure);
    if (failure) {
        return std::nullopt;
    }
    return Proof{size, std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count()};
}

template <typename Number>
std::optional<Number> number_of(std::string_view text) {
    Number number{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failure == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

struct Entry {
    Path path;
    Path draft;
    Path earlier;
    /// Of the draft once whole; journals of the build before have none, and what stands at the name is then unproved.
    std::optional<Proof> placed;
};

struct Journal {
    SetState state = SetState::laid;
    std::vector<Entry> entries;
    /// Of the head: the others, relative to its folder.
    std::vector<Path> members;
    /// Of another: the head, relative to its folder.
    Path head;
};

enum class Reading { whole, cut, refused };

struct Read {
    Reading reading = Reading::cut;
    Journal journal;
};

bool is_link(const Path& path) {
    std::error_code ignored;
    return fs::is_symlink(fs::symlink_status(path, ignored));
}

bool is_plain(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

/// A name that the copy of the journal gave.
bool is_of(std::string_view name, const std::string& mark, Kind kind, bool earlier_build) {
    if (earlier_build) {
        return earlier_builds_mark(name) == mark;
    }
    const std::optional<DraftName> draft = parse(name);
    return draft && draft->mark == mark && draft->kind == kind;
}

/// A journal that the copy gave.
bool is_journal_of(std::string_view name, const std::string& mark, bool earlier_build) {
    return earlier_build ? is_earlier_builds_journal(name) && earlier_builds_mark(name) == mark
                         : is_of(name, mark, Kind::journal, false);
}

/// Another journal of the set, by a path relative to this one's folder: only read, and taken away once done.
bool is_journal_path(const Path& path, const std::string& mark, bool earlier_build) {
    return !path.empty() && path.is_relative() && is_journal_of(to_text(path.filename()), mark, earlier_build);
}

std::string journal_bytes(const Journal& journal) {
    std::string bytes = std::string(journal_beginning) + static_cast<char>(journal.state) + '\n';
    if (!journal.head.empty()) {
        bytes += std::string("member") + '\0' + to_text(journal.head) + '\0';
    }
    for (const Entry& entry : journal.entries) {
        bytes += std::string("file") + '\0' + to_text(entry.path.filename()) + '\0' + to_text(entry.draft.filename()) +
                 '\0' + (entry.earlier.empty() ? std::string() : to_text(entry.earlier.filename())) + '\0';
        if (entry.placed) {
            bytes += std::string("proof") + '\0' + std::to_string(entry.placed->size) + '\0' +
                     std::to_string(entry.placed->written) + '\0';
        }
    }
    for (const Path& member : journal.members) {
        bytes += std::string("folder") + '\0' + to_text(member) + '\0';
    }
    return bytes + "end" + '\0';
}

/// A journal names files of its own folder alone, and none by a link; one that names anything else is obeyed in
/// nothing.
Read read_journal(const Path& path, const std::string& mark, bool earlier_build) {
    Read read;
    std::string bytes;
    try {
        bytes = read_file(path);
    } catch (const Error&) {
        return read;
    }
    if (!bytes.starts_with(journal_beginning) || bytes.size() < state_offset + 2 || bytes[state_offset + 1] != '\n') {
        return read;
    }
    const Path folder = path.parent_path();
    Journal& journal = read.journal;
    journal.state = static_cast<SetState>(bytes[state_offset]);
    // The last word, empty after the last separator, may be one cut short: only those before it count.
    Strings words = split(std::string_view(bytes).substr(state_offset + 2), '\0');
    words.pop_back();
    const auto refuse = [&] {
        read.reading = Reading::refused;
        return read;
    };
    for (std::size_t index = 0; index < words.size();) {
        const std::string& kind = words[index];
        if (kind == "end" && index + 1 == words.size()) {
            read.reading = Reading::whole;
            return read;
        }
        if ((kind == "member" || kind == "folder") && index + 1 < words.size()) {
            const Path other = to_path(words[index + 1]);
            if (!is_journal_path(other, mark, earlier_build)) {
                return refuse();
            }
            (kind == "member" ? journal.head : journal.members.emplace_back()) = other;
            index += 2;
        } else if (kind == "file" && index + 3 < words.size()) {
            const std::string& name = words[index + 1];
            const std::string& draft = words[index + 2];
            const std::string& earlier = words[index + 3];
            if (!is_plain(name) || !is_plain(draft) || !is_of(draft, mark, Kind::draft, earlier_build) ||
                (!earlier.empty() && (!is_plain(earlier) || !is_of(earlier, mark, Kind::draft, earlier_build)))) {
                return refuse();
            }
            Entry entry{folder / to_path(name), folder / to_path(draft),
                        earlier.empty() ? Path() : folder / to_path(earlier), std::nullopt};
            if (is_link(entry.path) || is_link(entry.draft) || (!earlier.empty() && is_link(entry.earlier))) {
                return refuse();
            }
            journal.entries.push_back(std::move(entry));
            index += 4;
        } else if (kind == "proof" && index + 2 < words.size() && !journal.entries.empty()) {
            // One that can't be read proves nothing.
            const std::optional<std::uintmax_t> size = number_of<std::uintmax_t>(words[index + 1]);
            const std::optional<std::int64_t> written = number_of<std::int64_t>(words[index + 2]);
            if (size && written) {
                journal.entries.back().placed = Proof{*size, *written};
            }
            index += 3;
        } else {
            break;
        }
    }
    return read;
}

void write_journal(const Path& path, const Journal& journal) {
    std::FILE* stream = open_stream(path, FileMode::write);
    const std::string bytes = journal_bytes(journal);
    const bool written =
        stream != nullptr && std::fwrite(bytes.data(), bytes.size(), 1, stream) == 1 && flush_to_disk(stream);
    if (stream == nullptr || std::fclose(stream) != 0 || !written) {
        throw Error(platform_texts::cannot_write(path));
    }
}

/// One byte, which reaches the disk whole.
bool mark_state(const Path& head, SetState state) {
    std::FILE* stream = open_stream(head, FileMode::update);
    const bool written = stream != nullptr && std::fseek(stream, state_offset, SEEK_SET) == 0 &&
                         std::fputc(static_cast<char>(state), stream) != EOF && flush_to_disk(stream);
    return (stream == nullptr || std::fclose(stream) == 0) && written;
}

/// Where the disk has no second names.
bool copy_whole(const Path& from, const Path& to) {
    std::error_code failure;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure);
    std::FILE* stream = failure ? nullptr : open_stream(to, FileMode::update);
    const bool flushed = stream != nullptr && flush_to_disk(stream);
    return (stream == nullptr || std::fclose(stream) == 0) && flushed;
}

/// Keeps the earlier file under its own name till the draft takes the name: a second name, or where the disk has
/// none, a copy.
bool set_aside(const Entry& entry) {
    if (entry.earlier.empty() || file_exists(entry.earlier) || !file_exists(entry.path)) {
        return true;
    }
    step();
    if (link_file(entry.path, entry.earlier) || copy_whole(entry.path, entry.earlier)) {
        return true;
    }
    remove_if_there(entry.earlier);
    return false;
}

/// The journals of one set, the head first.
struct Part {
    Path path;
    Journal journal;
};

/// Whether the two hold the same bytes: one that the set aside keeps whole, or the earlier file itself.
bool same_bytes(const Path& one, const Path& other) {
    std::error_code failure;
    if (fs::equivalent(one, other, failure)) {
        return true;
    }
    if (failure || fs::file_size(one, failure) != fs::file_size(other, failure) || failure) {
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> first(open_stream(one, FileMode::read), std::fclose);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> second(open_stream(other, FileMode::read), std::fclose);
    if (!first || !second) {
        return false;
    }
    std::array<char, 16384> these{};
    std::array<char, 16384> those{};
    for (;;) {
        const std::size_t read = std::fread(these.data(), 1, these.size(), first.get());
        if (std::fread(those.data(), 1, read, second.get()) != read ||
            !std::equal(these.begin(), these.begin() + static_cast<std::ptrdiff_t>(read), those.begin())) {
            return false;
        }
        if (read < these.size()) {
            return std::ferror(first.get()) == 0 && std::fgetc(second.get()) == EOF;
        }
    }
}

/// Undoes one placed file: takes the draft away or lays the earlier file back in its place, where the file at the name
/// is the draft, as its proof shows, or there is none. One that is not is left as it stands, and the earlier file kept.
bool undo(const Entry& entry) {
    step();
    const bool earlier = !entry.earlier.empty() && file_exists(entry.earlier);
    if (!entry.earlier.empty() && !earlier) {
        return true;
    }
    // Where the draft was never placed the name may still hold the earlier file, which it gets back.
    if (file_exists(entry.path) && (!entry.placed || proof_of(entry.path) != entry.placed) &&
        !(earlier && same_bytes(entry.path, entry.earlier))) {
        return false;
    }
    return earlier ? rename_file(entry.earlier, entry.path, true) == Renaming::done
                   : !file_exists(entry.path) || remove_if_there(entry.path);
}

/// Renames as the state says, in one folder; one still being laid had renamed nothing. Gives the file that stood in
/// the way, if any: going back, the others are undone still, and the journal stays for the next try.
std::optional<Path> carry_out(const Journal& journal, SetState state) {
    if (state == SetState::forward) {
        for (const Entry& entry : journal.entries) {
            if (file_exists(entry.draft)) {
                if (!set_aside(entry)) {
                    return entry.path;
                }
                step();
                if (rename_file(entry.draft, entry.path, true) != Renaming::done) {
                    return entry.path;
                }
            }
        }
    } else if (state == SetState::back) {
        // The last first, as the files of a set were placed.
        std::optional<Path> stuck;
        for (std::size_t index = journal.entries.size(); index-- > 0;) {
            const Entry& entry = journal.entries[index];
            if (!file_exists(entry.draft) && !undo(entry) && !stuck) {
                stuck = entry.path;
            }
        }
        return stuck;
    }
    return std::nullopt;
}

/// Once every folder is done: the drafts of a set gone back, the earlier files, the others' journals, the head.
void clear(const std::vector<Part>& parts, SetState state) {
    std::set<Path> folders;
    for (const Part& part : parts) {
        folders.insert(part.path.parent_path());
    }
    std::ranges::for_each(folders, flush_folder);
    for (const Part& part : parts) {
        for (const Entry& entry : part.journal.entries) {
            if (state != SetState::forward && file_exists(entry.draft)) {
                step();
                remove_if_there(entry.draft);
            }
            if (!entry.earlier.empty() && file_exists(entry.earlier)) {
                step();
                remove_if_there(entry.earlier);
            }
        }
    }
    for (std::size_t index = parts.size(); index-- > 0;) {
        step();
        remove_if_there(parts[index].path);
    }
}

/// Carries the set out in every folder; one that can't go forward goes back. Gives the file that stood in the way.
std::optional<Path> settle_parts(const std::vector<Part>& parts, SetState state, bool& stays) {
    std::optional<Path> blocker;
    if (state == SetState::forward) {
        for (const Part& part : parts) {
            if ((blocker = carry_out(part.journal, state))) {
                break;
            }
        }
        if (blocker) {
            if (!mark_state(parts.front().path, SetState::back)) {
                stays = true;
                return blocker;
            }
            state = SetState::back;
        }
    }
    if (state == SetState::back) {
        std::optional<Path> stuck;
        for (std::size_t index = parts.size(); index-- > 0;) {
            if (std::optional<Path> each = carry_out(parts[index].journal, state); each && !stuck) {
                stuck = each;
            }
        }
        if (stuck) {
            stays = true;
            return stuck;
        }
    }
    clear(parts, state);
    return blocker;
}

/// A name beside the file for its earlier file, which this copy alone gives. Nothing stands under it till the whole
/// earlier file does, so that undoing a killed set never lays anything else in the file's place.
Path earlier_name(const Path& path) {
    Path name = make(path);
    remove_if_there(name);
    return name;
}

Path relative_to(const Path& path, const Path& folder) {
    return path.lexically_relative(folder);
}

}  // namespace

void place_all(const std::vector<Placing>& files, bool& kept) {
    kept = false;
    if (files.empty()) {
        return;
    }
    std::vector<Part> parts;
    std::vector<Entry> order;
    // The names that the set made are free again once it is done.
    struct Names {
        ~Names() { std::ranges::for_each(made, release); }
        std::vector<Path> made;
    } names;
    for (const Placing& file : files) {
        std::error_code ignored;
        const Path path = fs::absolute(file.path, ignored);
        // The drafts are whole: what proves them is taken before the journal goes forward.
        const Path draft = fs::absolute(file.draft, ignored);
        order.push_back({path, draft, file_exists(path) ? earlier_name(path) : Path(), proof_of(draft)});
        if (!order.back().earlier.empty()) {
            names.made.push_back(order.back().earlier);
        }
        const Path folder = path.parent_path();
        auto part =
            std::ranges::find_if(parts, [&](const Part& each) { return same_folder(each.path.parent_path(), folder); });
        if (part == parts.end()) {
            parts.push_back({make(folder / to_path(journal_stem), Kind::journal), {}});
            names.made.push_back(parts.back().path);
            part = parts.end() - 1;
        }
        part->journal.entries.push_back(order.back());
    }
    const Path head = parts.front().path;
    for (std::size_t index = 1; index < parts.size(); ++index) {
        parts.front().journal.members.push_back(relative_to(parts[index].path, head.parent_path()));
        parts[index].journal.head = relative_to(head, parts[index].path.parent_path());
    }
    // Till the head goes forward nothing has been renamed, and a killed set is simply dropped.
    try {
        for (const Part& part : parts) {
            step();
            write_journal(part.path, part.journal);
        }
        for (const Part& part : parts) {
            flush_folder(part.path.parent_path());
        }
        step();
        if (!mark_state(head, SetState::forward)) {
            throw Error(platform_texts::cannot_write(files.front().path));
        }
    } catch (const Error&) {
        bool stays = false;
        settle_parts(parts, SetState::laid, stays);
        throw;
    }
    for (const Entry& entry : order) {
        try {
            if (!set_aside(entry)) {
                throw Error(platform_texts::cannot_write(entry.path));
            }
            step();
            if (rename_file(entry.draft, entry.path, true) != Renaming::done) {
                throw Error(file_exists(entry.draft) ? platform_texts::cannot_write(entry.path)
                                                     : platform_texts::draft_taken_away(entry.path));
            }
        } catch (const Error&) {
            // Where the undo fails, or not even the head can say so, the journal keeps the drafts for the next try.
            bool stays = !mark_state(head, SetState::back);
            if (!stays) {
                settle_parts(parts, SetState::back, stays);
            }
            kept = stays;
            throw;
        }
    }
    bool stays = false;
    settle_parts(parts, SetState::forward, stays);
    kept = stays;
}

Settled settle_sets(const Path& where, const std::string& mark, bool earlier_build) {
    Settled settled;
    std::error_code ignored;
    const Path folder = fs::absolute(where, ignored).lexically_normal();
    for (const Path& file : files_in(folder)) {
        if (!is_journal_of(to_text(file.filename()), mark, earlier_build)) {
            continue;
        }
        Read read = read_journal(file, mark, earlier_build);
        if (read.reading == Reading::refused) {
            remove_if_there(file);
            settled.notice = platform_texts::journal_refused(file);
            continue;
        }
        // A member settles with its head; one whose head is gone was never carried out.
        Path head_path = file;
        if (read.reading == Reading::whole && !read.journal.head.empty()) {
            head_path = (folder / read.journal.head).lexically_normal();
            read = read_journal(head_path, mark, earlier_build);
            if (read.reading == Reading::cut && !file_exists(head_path)) {
                remove_if_there(file);
                continue;
            }
        }
        // A journal that is not whole is obeyed in nothing but where it was still being laid; it keeps the drafts.
        if (read.reading != Reading::whole || !read.journal.head.empty()) {
            if (read.reading == Reading::cut && read.journal.state == SetState::laid && head_path == file) {
                remove_if_there(file);
            } else {
                settled.journal_stays = true;
            }
            continue;
        }
        std::vector<Part> parts{{head_path, read.journal}};
        // The other folders' locks, without waiting, as their holders may wait for this one.
        struct Locks {
            ~Locks() {
                for (const auto& lock : held) {
                    lock->remove();
                }
            }
            std::vector<std::unique_ptr<FileLock>> held;
        } locks;
        bool whole = true;
        const auto lock = [&](const Path& other) {
            if (!same_folder(other.parent_path(), folder)) {
                locks.held.push_back(
                    std::make_unique<FileLock>(other.parent_path() / to_path(folder_lock_name), false));
                whole = whole && locks.held.back()->state() != FileLock::State::busy;
            }
        };
        lock(head_path);
        for (const Path& member : read.journal.members) {
            const Path path = (head_path.parent_path() / member).lexically_normal();
            lock(path);
            if (!file_exists(path)) {
                continue;
            }
            // A set still being laid had renamed nothing, and its others' journals may be cut short.
            Read its = read_journal(path, mark, earlier_build);
            whole = whole && (its.reading == Reading::whole || read.journal.state == SetState::laid);
            parts.push_back({path, std::move(its.journal)});
        }
        if (!whole) {
            settled.journal_stays = true;
            continue;
        }
        bool stays = false;
        if (const std::optional<Path> blocker = settle_parts(parts, read.journal.state, stays)) {
            settled.notice = stays ? platform_texts::set_not_undone(*blocker) : platform_texts::set_undone(*blocker);
        }
        settled.journal_stays = settled.journal_stays || stays;
    }
    return settled;
}

}  // namespace velmar::drafts
