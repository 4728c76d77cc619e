#pragma once

#include <limits>

#include "core/program_folder.h"
#include "core/workspace.h"

// What the header line of a member names: the fields of its own file, in their order or in another, or those of
// another file of the sets that the program imports.
namespace velmar {

/// The sets that the program imports, each on a screen of its own.
enum class FileSet { f43, f21, f12, claims };

/// A file of a set, with the names of its fields in lower case.
struct KnownFile {
    FileSet set;
    std::string name;
    Strings fields;
};

/// The files of every set, from their table lists and structures in the program folder, read when first asked for.
/// A set whose list or structures are missing is left out.
class KnownFiles {
public:
    KnownFiles(Workspace& workspace, const ProgramFolder& folder, FileSet own)
        : workspace_(workspace), folder_(folder), own_(own) {}

    FileSet own() const { return own_; }
    /// Of the files other than `file` of this set and of its sibling set, the one whose fields `names` holds most
    /// often, with how many it holds.
    std::optional<std::pair<KnownFile, std::size_t>> likeliest_other(const Strings& names, std::string_view file) const;
    /// Throws MemberOfAnotherFile where `names` names most of another file's fields, and more of them than the
    /// `own` names of the fields of `file`.
    void refuse_another(const Strings& names, std::size_t own, std::string_view file) const;

private:
    const std::vector<KnownFile>& files() const;

    Workspace& workspace_;
    const ProgramFolder& folder_;
    FileSet own_;
    mutable std::optional<std::vector<KnownFile>> files_;
};

/// A member that holds another file than the one it is named for, which is not loaded.
class MemberOfAnotherFile : public Error {
public:
    MemberOfAnotherFile(FileSet own, const KnownFile& file);
    /// Not of the set being imported, nor of its sibling.
    bool of_another_set() const;

    FileSet own;
    FileSet set;
};

/// What a member's first line is, its values read as names of fields.
struct HeaderNames {
    enum class Kind { not_a_header, usual, mapped };
    static constexpr std::size_t no_field = std::numeric_limits<std::size_t>::max();

    Kind kind = Kind::not_a_header;
    /// Of the usual header: how many names follow the fields, of a later version, whose values are left out.
    std::size_t appended = 0;
    /// Of a mapped header: for each value of a line, the field it goes to, or `no_field`.
    std::vector<std::size_t> columns;
    /// Names that no field takes, names taken for a field of a like name ("villname=villaname"), and fields that
    /// it names nowhere, which stay empty.
    Strings left_out;
    Strings taken_for;
    Strings unnamed;
    /// Names that it gives a second time, whose values are left out.
    Strings repeated;
    /// Of a mapped header: whether each of its names is a field's and they stand in the fields' order, and the fields
    /// before its last name that it passes over. Of the usual header of the first fields only: the fields after it.
    bool in_fields_order = false;
    Strings skipped;
};

/// `names` are the line's values in lower case without blanks, `fields` those of the structure of `file`. A line
/// that names the fields in their order, perhaps the first fields only, is the usual header; one whose values are
/// mostly names of fields is mapped. With `known_files`, a header of another file is refused.
HeaderNames read_header(Strings names, const Strings& fields, const KnownFiles* known_files, std::string_view file);

}  // namespace velmar
