#pragma once

#include "core/context.h"
#include "core/progress.h"
#include "platform/zip.h"

// Packages: zip archives of pipe-delimited text members, as the ministry's file sets are submitted.
namespace velmar {

/// <folder>/<kind>_<unit>_<yyyymmddhhmmss>.zip. The stamp moves on past any archive that is there already.
Path package_path(const Path& folder, std::string_view kind, std::string_view unit, DateTime stamp);

/// The text of one file: values as they are held, joined by "|", every line ended by CR LF.
struct TextMember {
    std::string name;
    /// The first line holds these in capitals, at most 1000 characters of them; with none there is no such line.
    Strings header;
    /// Gives the values of each line; empty for a member without rows.
    std::string query;
    Values parameters;
    /// In place of UTF-8.
    bool thai_code_page = false;
    /// Drops every blank, also those inside a value.
    bool without_blanks = false;
};

/// The fields of a stored structure table, which this opens. A missing one is told, and is an Error.
Fields package_structure(Context& context, const std::string& structure, Folder folder);

/// The member <FILE>.txt with a file's fields, each filled from the rows' column of the same name and empty where
/// they have none. Rows of a table that is not open give the header alone.
TextMember member_of(Database& workspace, std::string_view file, const Fields& structure, const Selection& rows);

/// True when any member has a row: a package of header lines alone sends nothing.
bool has_rows(Database& workspace, const std::vector<TextMember>& members);

/// The archive is written in one pass at `commit`, and appears under its name only when it is whole.
class Package {
public:
    Package(Database& workspace, const Path& archive, Progress& progress);

    /// The rows are read at `commit`.
    void add(TextMember member);
    void add_bytes(const std::string& name, std::string bytes);
    void commit() { zip_.commit(); }

private:
    Database& workspace_;
    Progress& progress_;
    ZipWriter zip_;
    std::int64_t text_members_ = 0;
};

}  // namespace velmar
