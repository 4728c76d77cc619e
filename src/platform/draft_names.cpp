/*
 * Builds and recognises the names of the files written beside a target. name_beside joins the
 * prefix, a head of mark, kind and number, a check and a stem cut to fit; parse takes the same
 * pieces apart and computes the check again, so both must keep to one layout. Names of earlier
 * builds carry no check and are matched by look alone. Both readers try a name as it stands first,
 * and then without a library's suffix.
 */
#include "platform/draft_names.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <type_traits>

#include "platform/system.h"

namespace velmar::drafts {
namespace {

// Both the alphabet of marks and the digits of the check. Another order would change the checks,
// and names already on disk would no longer parse.
constexpr std::string_view letters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t check_length = 3;
constexpr std::size_t library_suffix_length = 6;
/// Leaves room beside the draft for a library's own draft of it.
constexpr std::size_t library_room = library_suffix_length + 1;
constexpr std::string_view earlier_marker = ".~";
constexpr std::size_t earlier_mark_length = 5;

// Digits pass as well, but capitals don't; a library's suffix may have capitals and is tested with
// is_letter_or_digit.
bool is_letter(char c) {
    return letters.find(c) != std::string_view::npos;
}

bool is_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// parse_whole relies on this before it casts the character to Kind.
bool is_kind(char c) {
    return c == static_cast<char>(Kind::draft) || c == static_cast<char>(Kind::journal) ||
           c == static_cast<char>(Kind::writer);
}

/// Over the mark, kind, number and stem.
std::string check_of(std::string_view head, std::string_view stem) {
    // This is 32-bit FNV-1a, whose multiplication is meant to wrap round.
    std::uint32_t hash = 2166136261U;
    for (const std::string_view part : {head, std::string_view("."), stem}) {
        for (const char c : part) {
            // Without the cast, bytes above 127 would be negative where char is signed, and the
            // check would differ between systems.
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
        }
    }
    std::string check;
    // Writes the lowest digit in base 36 first: a hash of 75 gives "320".
    for (std::size_t index = 0; index < check_length; ++index, hash /= letters.size()) {
        check += letters[hash % letters.size()];
    }
    return check;
}

/// The first `room` units of a name, not cutting a character in two.
Path::string_type cut(const Path::string_type& name, std::size_t room) {
    if (name.size() <= room) {
        return name;
    }
    // At least one unit stays, even where there is no room at all.
    std::size_t length = std::max<std::size_t>(room, 1);
    if constexpr (sizeof(Path::value_type) == 1) {
        // A continuation byte just past the cut means that the cut falls inside a UTF-8 character.
        // With room for 4 bytes, "abcé" steps back to "abc", as its fifth byte belongs to the é.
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

/// The name of the draft that a library wrote its own draft beside; none where the name is not of that look.
std::optional<std::string_view> without_library_suffix(std::string_view name) {
    // The size is tested first, so that the index can't wrap and some name is left before the
    // suffix.
    if (name.size() <= library_room || name[name.size() - library_room] != '.' ||
        !std::all_of(name.end() - library_suffix_length, name.end(), is_letter_or_digit)) {
        return std::nullopt;
    }
    return name.substr(0, name.size() - library_room);
}

/// The mark of an earlier build's name, which ends in its marker and mark, perhaps with a number after it.
std::optional<std::string> earlier_mark_at_end(std::string_view name) {
    const std::size_t at = name.rfind(earlier_marker);
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    const std::string_view tail = name.substr(at + earlier_marker.size());
    // "bill.dbf.~a1b2c12" has the mark "a1b2c" and the number 12.
    if (tail.size() >= earlier_mark_length &&
        std::all_of(tail.begin(), tail.begin() + earlier_mark_length, is_letter) &&
        std::all_of(tail.begin() + earlier_mark_length, tail.end(), is_digit)) {
        return std::string(tail.substr(0, earlier_mark_length));
    }
    return std::nullopt;
}

std::optional<DraftName> parse_whole(std::string_view name) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(prefix.size());
    if (rest.size() < mark_length + 1 || !std::all_of(rest.begin(), rest.begin() + mark_length, is_letter) ||
        !is_kind(rest[mark_length])) {
        return std::nullopt;
    }
    // In "abc123d2-xyz.bill", the kind is at 6, the number at 7 and the dash at 8; the check
    // follows, then a dot at 12 and the stem from 13. The number may be empty.
    const std::size_t dash = rest.find('-', mark_length + 1);
    if (dash == std::string_view::npos || rest.size() < dash + check_length + 2 ||
        rest[dash + check_length + 1] != '.' ||
        !std::all_of(rest.begin() + mark_length + 1, rest.begin() + dash, is_digit)) {
        return std::nullopt;
    }
    const std::string_view head = rest.substr(0, dash);
    const std::string_view check = rest.substr(dash + 1, check_length);
    const std::string_view stem = rest.substr(dash + check_length + 2);
    // The check covers the stem as well, so a draft renamed by hand is no longer taken for one.
    if (check != check_of(head, stem)) {
        return std::nullopt;
    }
    return DraftName{std::string(rest.substr(0, mark_length)), static_cast<Kind>(rest[mark_length])};
}

}  // namespace

// Marks aren't compared with those in use here; make_record draws again where a record of that
// name exists.
std::string random_mark() {
    std::random_device random;
    std::string mark;
    for (std::size_t index = 0; index < mark_length; ++index) {
        mark += letters[random() % letters.size()];
    }
    return mark;
}

Path name_beside(const Path& path, std::string_view mark, Kind kind, int number) {
    const Path folder = path.parent_path();
    const std::string head =
        std::string(mark) + static_cast<char>(kind) + (number > 1 ? std::to_string(number) : std::string());
    // For a first draft this is 8 + 7 + 1 + 3 + 1 + 7 = 27, so a limit of 255 leaves 228 for the
    // stem.
    const std::size_t taken = prefix.size() + head.size() + 1 + check_length + 1 + library_room;
    const std::size_t folder_length = folder.empty() ? 0 : folder.native().size() + 1;
    // Sizes are unsigned, so a limit below what is taken must give zero and not wrap round.
    const std::size_t name_room = longest_name(folder) > taken ? longest_name(folder) - taken : 0;
    const std::size_t path_room = longest_path() > taken + folder_length ? longest_path() - taken - folder_length : 0;
    const Path stem = cut(path.filename().native(), std::min(name_room, path_room));
    // The check is taken over the cut stem, the only one that parse can see.
    const std::string stem_text = to_text(stem);
    return folder /
           (to_path(std::string(prefix) + head + '-' + check_of(head, stem_text) + '.').native() + stem.native());
}

std::optional<DraftName> parse(std::string_view name) {
    // The whole name goes first, as a stem such as "list.backup" itself ends like a library's
    // suffix, and stripping it would spoil the check.
    if (std::optional<DraftName> whole = parse_whole(name)) {
        return whole;
    }
    if (const std::optional<std::string_view> library_draft = without_library_suffix(name)) {
        std::optional<DraftName> drafted = parse_whole(*library_draft);
        // Only drafts are accepted with a suffix; a journal's or writer's name with one is not
        // recognised.
        if (drafted && drafted->kind == Kind::draft) {
            return drafted;
        }
    }
    return std::nullopt;
}

std::optional<std::string> earlier_builds_mark(std::string_view name) {
    if (std::optional<std::string> mark = earlier_mark_at_end(name)) {
        return mark;
    }
    const std::optional<std::string_view> library_draft = without_library_suffix(name);
    return library_draft ? earlier_mark_at_end(*library_draft) : std::nullopt;
}

bool is_earlier_builds_journal(std::string_view name) {
    return name.starts_with("velmar-set.~") && earlier_builds_mark(name);
}

bool runs_too_long(const Path& path) {
    return path.filename().native().size() > longest_name(path.parent_path());
}

// make refuses a path at once only for runs_too_long; this wider test picks its message after a
// file could not be created.
bool too_long(const Path& path) {
    return runs_too_long(path) || path.native().size() > longest_path();
}

}  // namespace velmar::drafts
