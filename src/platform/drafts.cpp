#include "platform/drafts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <type_traits>

#include "platform/error.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar::drafts {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view marker = ".~";
constexpr std::size_t mark_length = 5;
constexpr std::string_view mark_letters = "0123456789abcdefghijklmnopqrstuvwxyz";
/// A library that writes a draft itself may write it beside it first, under a suffix of a dot and six letters and
/// digits.
constexpr std::size_t library_suffix_length = 6;
constexpr std::string_view journal_stem = "velmar-set";
constexpr std::string_view clock_stem = "velmar-clock";
/// What no record of this user explains is taken once nothing has touched it for long.
constexpr auto unknown_writer_gone_after = std::chrono::hours(1);

bool remove_if_there(const Path& path) {
    std::error_code failure;
    std::filesystem::remove(path, failure);
    return !failure;
}

bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Records

Path records_folder() {
    return private_folder() / "writes";
}

/// This copy's mark, and its record of the folders in which it writes.
class OwnRecord {
public:
    static OwnRecord& get() {
        static OwnRecord record;
        const std::lock_guard lock(record.mutex_);
        // A forked child is a copy of its own.
        if (record.process_ != this_process()) {
            record.process_ = this_process();
            record.mark_ = random_mark();
            record.file_.clear();
            record.folders_.clear();
            record.in_use_.clear();
        }
        return record;
    }

    OwnRecord(const OwnRecord&) = delete;
    OwnRecord& operator=(const OwnRecord&) = delete;

    /// A copy that ends leaving nothing behind takes its record away.
    ~OwnRecord() {
        if (process_ != this_process() || file_.empty()) {
            return;
        }
        for (const Path& folder : folders_) {
            for (const Path& file : files_in(folder)) {
                if (mark_of(file) == mark_) {
                    return;
                }
            }
        }
        std::error_code ignored;
        fs::remove(file_, ignored);
    }

    std::string mark() {
        const std::lock_guard lock(mutex_);
        return mark_;
    }

    /// Before the first draft in a folder. Where the private folder can't be written the drafts stay unexplained,
    /// and so they are judged by their age.
    void note(const Path& folder) {
        const std::lock_guard lock(mutex_);
        std::error_code ignored;
        const Path absolute = fs::absolute(folder.empty() ? Path(".") : folder, ignored).lexically_normal();
        if (!folders_.insert(absolute).second) {
            return;
        }
        try {
            if (file_.empty()) {
                make_file();
            }
            const std::string line = to_text(absolute) + '\0';
            std::FILE* stream = file_.empty() ? nullptr : open_stream(file_, FileMode::append);
            if (stream != nullptr) {
                std::fwrite(line.data(), line.size(), 1, stream);
                flush_to_disk(stream);
                std::fclose(stream);
            }
        } catch (const Error&) {
            // The private folder can't be made.
        }
    }

    /// Whether the name is free of this copy's drafts, also of one that another program took away.
    bool take(const Path& draft) {
        const std::lock_guard lock(mutex_);
        return in_use_.insert(draft).second;
    }
    void release(const Path& draft) {
        const std::lock_guard lock(mutex_);
        in_use_.erase(draft);
    }

    static std::optional<std::string> mark_of(const Path& file);

private:
    OwnRecord() = default;

    static std::string random_mark() {
        std::random_device random;
        std::string mark;
        for (std::size_t index = 0; index < mark_length; ++index) {
            mark += mark_letters[random() % mark_letters.size()];
        }
        return mark;
    }

    /// Until a record is made no draft bears the mark, which may still change.
    void make_file() {
        const Path folder = records_folder();
        make_folder(folder);
        for (int attempt = 0; attempt < 100; ++attempt, mark_ = random_mark()) {
            std::FILE* stream = open_stream(folder / mark_, FileMode::create);
            if (stream != nullptr) {
                const std::string copy = this_copy() + '\0';
                const bool written = std::fwrite(copy.data(), copy.size(), 1, stream) == 1 && flush_to_disk(stream);
                std::fclose(stream);
                if (written) {
                    file_ = folder / mark_;
                }
                return;
            }
            if (errno != EEXIST) {
                return;
            }
        }
    }

    std::mutex mutex_;
    std::uint64_t process_ = 0;
    std::string mark_;
    Path file_;
    std::set<Path> folders_;
    std::set<Path> in_use_;
};

// Names

struct DraftName {
    std::string stem;
    std::string mark;
};

/// <stem>.~<mark>, perhaps with a number after the mark, perhaps followed by a library's suffix.
std::optional<DraftName> parse(std::string_view name) {
    const auto is_mark_letter = [](char c) { return mark_letters.find(c) != std::string_view::npos; };
    for (const bool library : {false, true}) {
        std::string_view rest = name;
        if (library) {
            if (rest.size() < library_suffix_length + 1 || rest[rest.size() - library_suffix_length - 1] != '.' ||
                !std::all_of(rest.end() - library_suffix_length, rest.end(), is_letter_or_digit)) {
                continue;
            }
            rest.remove_suffix(library_suffix_length + 1);
        }
        const std::size_t at = rest.rfind(marker);
        if (at == std::string_view::npos || at == 0) {
            continue;
        }
        const std::string_view tail = rest.substr(at + marker.size());
        if (tail.size() >= mark_length && std::all_of(tail.begin(), tail.begin() + mark_length, is_mark_letter) &&
            std::all_of(tail.begin() + mark_length, tail.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return DraftName{std::string(rest.substr(0, at)), std::string(tail.substr(0, mark_length))};
        }
    }
    return std::nullopt;
}

std::optional<std::string> OwnRecord::mark_of(const Path& file) {
    const std::optional<DraftName> name = parse(to_text(file.filename()));
    return name ? std::optional(name->mark) : std::nullopt;
}

/// Earlier versions wrote <name>.<8 hexadecimal digits>.part and then <name>.<copy>.<8 hexadecimal digits>.part,
/// perhaps followed by a library's suffix. Gives the name.
std::optional<std::string> earlier_versions_name(std::string_view name) {
    constexpr std::string_view ending = ".part";
    constexpr std::size_t digits = 8;
    if (name.size() > library_suffix_length + 1 && name[name.size() - library_suffix_length - 1] == '.' &&
        std::all_of(name.end() - library_suffix_length, name.end(), is_letter_or_digit)) {
        name.remove_suffix(library_suffix_length + 1);
    }
    if (!name.ends_with(ending)) {
        return std::nullopt;
    }
    name.remove_suffix(ending.size());
    if (name.size() <= digits + 1 || name[name.size() - digits - 1] != '.' ||
        !std::all_of(name.end() - digits, name.end(), is_hex)) {
        return std::nullopt;
    }
    name.remove_suffix(digits + 1);
    // The copy: three hexadecimal words joined by "-".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        const Strings words = split(name.substr(dot + 1), '-');
        if (words.size() == 3 && std::ranges::all_of(words, [](const std::string& word) {
                return !word.empty() && std::ranges::all_of(word, is_hex);
            })) {
            name = name.substr(0, dot);
        }
    }
    return std::string(name);
}

/// The first `room` units of a name, not cutting a character in two.
Path::string_type cut(const Path::string_type& name, std::size_t room) {
    if (name.size() <= room) {
        return name;
    }
    std::size_t length = std::max<std::size_t>(room, 1);
    if constexpr (sizeof(Path::value_type) == 1) {
        while (length > 1 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
            --length;
        }
    } else {
        // The first half of a pair of UTF-16 units.
        const auto unit =
            static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Path::value_type>>(name[length - 1]));
        if (length > 1 && unit >= 0xD800 && unit <= 0xDBFF) {
            --length;
        }
    }
    return name.substr(0, length);
}

/// Leaves room beside the draft for a library's own draft of it.
constexpr std::size_t library_room = library_suffix_length + 1;

Path draft_path(const Path& path, std::string_view mark, int number) {
    const Path folder = path.parent_path();
    const Path::string_type suffix =
        Path(std::string(marker) + std::string(mark) + (number > 1 ? std::to_string(number) : "")).native();
    const std::size_t taken = suffix.size() + library_room;
    const std::size_t folder_length = folder.empty() ? 0 : folder.native().size() + 1;
    const std::size_t name_room = longest_name(folder) > taken ? longest_name(folder) - taken : 0;
    const std::size_t path_room = longest_path() > taken + folder_length ? longest_path() - taken - folder_length : 0;
    return folder / (cut(path.filename().native(), std::min(name_room, path_room)) + suffix);
}

bool runs_too_long(const Path& path) {
    return path.filename().native().size() > longest_name(path.parent_path());
}

bool too_long(const Path& path) {
    return runs_too_long(path) || path.native().size() > longest_path();
}

// Judging

/// The last time that anything in or under `path` was written; none when that cannot be told.
std::optional<fs::file_time_type> last_written(const Path& path) {
    std::error_code failure;
    fs::file_time_type last = fs::last_write_time(path, failure);
    if (failure) {
        return std::nullopt;
    }
    if (!folder_exists(path)) {
        return last;
    }
    // Another program may be taking the folder away meanwhile.
    for (fs::recursive_directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        std::error_code ignored;
        const fs::file_time_type written = fs::last_write_time(entry->path(), ignored);
        if (ignored) {
            return std::nullopt;
        }
        last = std::max(last, written);
    }
    return failure ? std::nullopt : std::optional(last);
}

enum class Writer { running, ended, unknown };

/// Of what lies in one folder.
class Judge {
public:
    explicit Judge(const Path& folder) : clock_(folder), own_(OwnRecord::get().mark()) {}

    Writer writer(const std::string& mark) {
        if (mark == own_) {
            return Writer::running;
        }
        const auto known = writers_.find(mark);
        if (known != writers_.end()) {
            return known->second;
        }
        Writer writer = Writer::unknown;
        try {
            const Path record = records_folder() / mark;
            if (file_exists(record)) {
                const std::string words = read_file(record);
                switch (copy_state(words.substr(0, words.find('\0')))) {
                case CopyState::running: writer = Writer::running; break;
                case CopyState::ended: writer = Writer::ended; break;
                case CopyState::unknown: break;
                }
            }
        } catch (const Error&) {
            // Unknown.
        }
        return writers_[mark] = writer;
    }

    bool long_untouched(const Path& path) { return clock_.long_untouched(path); }

    bool gone(const Path& path, const std::string& mark) {
        const Writer state = writer(mark);
        return state == Writer::ended || (state == Writer::unknown && long_untouched(path));
    }

private:
    FolderClock clock_;
    std::string own_;
    std::map<std::string, Writer> writers_;
};

// Journals

constexpr std::string_view journal_beginning = "velmar-set ";
constexpr std::size_t state_offset = journal_beginning.size();
enum class SetState : char { laid = '-', forward = 'f', back = 'b' };

struct Entry {
    Path path;
    Path draft;
    Path earlier;
};

struct Journal {
    SetState state = SetState::laid;
    std::vector<Entry> entries;
    std::vector<Path> members;
    /// Of a member: the head.
    Path head;
};

/// Relative, as another computer may reach the folder by another path; empty for none.
std::string relative_text(const Path& path, const Path& base) {
    const Path relative = path.empty() ? path : path.lexically_relative(base);
    return to_text(relative.empty() ? path : relative) + '\0';
}

std::string journal_bytes(const Journal& journal, const Path& base) {
    std::string bytes = std::string(journal_beginning) + static_cast<char>(journal.state) + '\n';
    if (!journal.head.empty()) {
        bytes += std::string("member") + '\0' + relative_text(journal.head, base);
    }
    for (const Entry& entry : journal.entries) {
        bytes += std::string("file") + '\0' + relative_text(entry.path, base) + relative_text(entry.draft, base) +
                 relative_text(entry.earlier, base);
    }
    for (const Path& member : journal.members) {
        bytes += std::string("folder") + '\0' + relative_text(member, base);
    }
    return bytes + "end" + '\0';
}

/// None for a journal that is not whole, as one is that was being written when its writer was killed.
std::optional<Journal> read_journal(const Path& path) {
    std::string bytes;
    try {
        bytes = read_file(path);
    } catch (const Error&) {
        return std::nullopt;
    }
    if (!bytes.starts_with(journal_beginning) || bytes.size() < state_offset + 2 || bytes[state_offset + 1] != '\n') {
        return std::nullopt;
    }
    const Path base = path.parent_path();
    Journal journal{.state = static_cast<SetState>(bytes[state_offset])};
    Strings words = split(std::string_view(bytes).substr(state_offset + 2), '\0');
    const auto at = [&](std::size_t index) { return words[index].empty() ? Path() : base / to_path(words[index]); };
    for (std::size_t index = 0; index < words.size();) {
        const std::string& kind = words[index];
        if (kind == "end" && index + 2 == words.size() && words.back().empty()) {
            return journal;
        }
        if (kind == "member" && index + 1 < words.size()) {
            journal.head = at(index + 1);
            index += 2;
        } else if (kind == "folder" && index + 1 < words.size()) {
            journal.members.push_back(at(index + 1));
            index += 2;
        } else if (kind == "file" && index + 3 < words.size()) {
            journal.entries.push_back({at(index + 1), at(index + 2), at(index + 3)});
            index += 4;
        } else {
            break;
        }
    }
    return std::nullopt;
}

void write_journal(const Path& path, const Journal& journal) {
    std::FILE* stream = open_stream(path, FileMode::write);
    const std::string bytes = journal_bytes(journal, path.parent_path());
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

std::set<Path> folders_of(const Journal& journal) {
    std::set<Path> folders;
    for (const Entry& entry : journal.entries) {
        folders.insert(entry.path.parent_path());
    }
    return folders;
}

/// Finishes, or undoes, as the journal says; one that was still being laid had renamed nothing. Gives whether all
/// is done: if not, the journal stays for the next try.
bool carry_out(const Path& head, const Journal& journal) {
    bool done = true;
    if (journal.state == SetState::forward) {
        for (const Entry& entry : journal.entries) {
            if (file_exists(entry.draft)) {
                step();
                done = rename_file(entry.draft, entry.path, true) == Renaming::done && done;
            }
        }
    } else if (journal.state == SetState::back) {
        // The last first, as the rows of a set were placed.
        for (std::size_t index = journal.entries.size(); index-- > 0;) {
            const Entry& entry = journal.entries[index];
            if (file_exists(entry.draft)) {
                continue;
            }
            step();
            if (!entry.earlier.empty()) {
                done =
                    (!file_exists(entry.earlier) || rename_file(entry.earlier, entry.path, true) == Renaming::done) &&
                    done;
            } else {
                done = remove_if_there(entry.path) && done;
            }
        }
    }
    if (!done) {
        return false;
    }
    std::ranges::for_each(folders_of(journal), flush_folder);
    for (const Entry& entry : journal.entries) {
        if (journal.state == SetState::back && file_exists(entry.draft)) {
            step();
            remove_if_there(entry.draft);
        }
        if (!entry.earlier.empty() && file_exists(entry.earlier)) {
            step();
            remove_if_there(entry.earlier);
        }
    }
    for (const Path& member : journal.members) {
        step();
        remove_if_there(member);
    }
    step();
    return remove_if_there(head);
}

/// A journal whose writer has ended.
void settle_journal(const Path& path) {
    const std::optional<Journal> journal = read_journal(path);
    if (journal && journal->head.empty()) {
        carry_out(path, *journal);
        return;
    }
    const std::optional<Journal> head = journal ? read_journal(journal->head) : std::nullopt;
    if (head && head->head.empty()) {
        carry_out(journal->head, *head);
    } else {
        // Written before anything was renamed, and the head with it or before it.
        remove_if_there(path);
    }
}

/// A name beside the file for its earlier file, which this copy alone gives. Nothing stands under it till the whole
/// earlier file does, so that undoing a killed set never lays anything else in the file's place.
Path earlier_name(const Path& path) {
    Path name = make(path);
    remove_if_there(name);
    return name;
}

/// Where the disk has no second names.
bool copy_whole(const Path& from, const Path& to) {
    std::error_code failure;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure);
    std::FILE* stream = failure ? nullptr : open_stream(to, FileMode::update);
    const bool flushed = stream != nullptr && flush_to_disk(stream);
    return (stream == nullptr || std::fclose(stream) == 0) && flushed;
}

std::function<void()>& step_hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

FolderClock::FolderClock(Path folder) : folder_(std::move(folder)) {}

bool FolderClock::long_untouched(const Path& entry) {
    if (!now_) {
        now_ = folder_now();
    }
    const std::optional<fs::file_time_type> written = last_written(entry);
    // Two times of one clock: their difference cannot overflow, as the difference to the earliest time can.
    if (!*now_ || !written || *written >= **now_) {
        return false;
    }
    return **now_ - *written > unknown_writer_gone_after;
}

std::optional<std::filesystem::file_time_type> FolderClock::folder_now() const {
    try {
        const Path probe = make(folder_ / to_path(clock_stem));
        std::error_code failure;
        const fs::file_time_type now = fs::last_write_time(probe, failure);
        remove_if_there(probe);
        release(probe);
        return failure ? std::nullopt : std::optional(now);
    } catch (const Error&) {
        // What can't be written can't be cleared either.
        return std::nullopt;
    }
}

Path make(const Path& path) {
    // A path longer than the limit may still be written on a system that lifts it.
    if (runs_too_long(path)) {
        throw Error(platform_texts::name_too_long(path));
    }
    OwnRecord& own = OwnRecord::get();
    own.note(path.parent_path());
    const std::string mark = own.mark();
    for (int number = 1; number < 1000; ++number) {
        Path draft = draft_path(path, mark, number);
        if (!own.take(draft)) {
            continue;
        }
        if (std::FILE* stream = open_stream(draft, FileMode::create)) {
            std::fclose(stream);
            return draft;
        }
        const int failure = errno;
        own.release(draft);
        if (failure != EEXIST) {
            throw Error(too_long(draft) ? platform_texts::name_too_long(path) : platform_texts::cannot_write(path));
        }
    }
    throw Error(platform_texts::cannot_write(path));
}

void settle(const Path& folder) noexcept {
    try {
        Judge judge(folder);
        std::set<std::string> held;
        for (const Path& file : files_in(folder)) {
            const std::optional<DraftName> name = parse(to_text(file.filename()));
            if (name && name->stem == journal_stem) {
                if (judge.gone(file, name->mark)) {
                    settle_journal(file);
                }
                if (file_exists(file)) {
                    held.insert(name->mark);
                }
            }
        }
        for (const Path& file : files_in(folder)) {
            const std::string text = to_text(file.filename());
            const std::optional<DraftName> name = parse(text);
            const std::optional<std::string> earlier = name ? std::nullopt : earlier_versions_name(text);
            // An earlier version's draft may be the earlier file of a set, set aside when it was killed.
            if ((name && !held.contains(name->mark) && judge.gone(file, name->mark)) ||
                (earlier && file_exists(folder / to_path(*earlier)) && judge.long_untouched(file))) {
                remove_if_there(file);
            }
        }
    } catch (...) {
        // Done again at the next write into the folder.
    }
}

void settle_ended_copies() noexcept {
    std::vector<Path> records;
    try {
        records = files_in(records_folder());
    } catch (...) {
        // The private folder can't be made: what needs it says so when it is used.
    }
    for (const Path& record : records) {
        try {
            const Strings words = split(read_file(record), '\0');
            const std::string mark = to_text(record.filename());
            if (words.empty() || copy_state(words[0]) != CopyState::ended) {
                continue;
            }
            bool cleared = true;
            for (std::size_t index = 1; index < words.size(); ++index) {
                const Path folder = to_path(words[index]);
                if (words[index].empty() || !folder_exists(folder)) {
                    continue;
                }
                settle(folder);
                cleared = cleared && std::ranges::none_of(files_in(folder), [&](const Path& file) {
                              return OwnRecord::mark_of(file) == mark;
                          });
            }
            if (cleared) {
                remove_if_there(record);
            }
        } catch (...) {
            // Another copy is clearing it, or it can't be read: tried again at the next start.
        }
    }
}

void place_all(const std::vector<Placing>& files) {
    if (files.empty()) {
        return;
    }
    Journal journal{.state = SetState::laid};
    std::set<Path> folders;
    for (const Placing& file : files) {
        std::error_code ignored;
        const Path path = fs::absolute(file.path, ignored);
        journal.entries.push_back(
            {path, fs::absolute(file.draft, ignored), file_exists(path) ? earlier_name(path) : Path()});
        folders.insert(path.parent_path());
    }
    const Path first_folder = journal.entries.front().path.parent_path();
    const Path head = make(first_folder / to_path(journal_stem));
    // The names that the set made are free again once it is done.
    struct Names {
        ~Names() { std::ranges::for_each(made, release); }
        std::vector<Path> made;
    } names{{head}};
    for (const Entry& entry : journal.entries) {
        names.made.push_back(entry.earlier);
    }
    std::vector<std::pair<Path, Journal>> members;
    for (const Path& folder : folders) {
        if (folder != first_folder) {
            journal.members.push_back(make(folder / to_path(journal_stem)));
            names.made.push_back(journal.members.back());
            members.emplace_back(journal.members.back(), Journal{.head = head});
        }
    }
    // Till the head goes forward nothing has been renamed, and a killed set is simply dropped.
    try {
        step();
        write_journal(head, journal);
        for (const auto& [member, its] : members) {
            step();
            write_journal(member, its);
        }
        std::ranges::for_each(folders, flush_folder);
        step();
        if (!mark_state(head, SetState::forward)) {
            throw Error(platform_texts::cannot_write(files.front().path));
        }
    } catch (const Error&) {
        journal.state = SetState::laid;
        carry_out(head, journal);
        throw;
    }
    journal.state = SetState::forward;
    for (const Entry& entry : journal.entries) {
        try {
            if (!entry.earlier.empty()) {
                // A second name keeps the earlier file under its own name till the draft takes it; where the disk
                // has none, a copy.
                step();
                if (!link_file(entry.path, entry.earlier) && !copy_whole(entry.path, entry.earlier)) {
                    remove_if_there(entry.earlier);
                    throw Error(platform_texts::cannot_write(entry.path));
                }
            }
            step();
            if (rename_file(entry.draft, entry.path, true) != Renaming::done) {
                throw Error(file_exists(entry.draft) ? platform_texts::cannot_write(entry.path)
                                                     : platform_texts::draft_taken_away(entry.path));
            }
        } catch (const Error&) {
            // Where not even the head can say so, the set stays to be finished.
            journal.state = SetState::back;
            if (mark_state(head, SetState::back)) {
                carry_out(head, journal);
            }
            throw;
        }
    }
    carry_out(head, journal);
}

void release(const Path& draft) {
    OwnRecord::get().release(draft);
}

void step() {
    if (step_hook()) {
        step_hook()();
    }
}

void set_step_hook(std::function<void()> hook) {
    step_hook() = std::move(hook);
}

}  // namespace velmar::drafts
