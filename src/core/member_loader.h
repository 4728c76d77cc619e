#pragma once

#include <functional>
#include <map>
#include <span>

#include "core/dialogs.h"
#include "core/member_header.h"
#include "core/member_reading.h"
#include "core/program_folder.h"
#include "core/workspace.h"
#include "core/zetudf/dates.h"
#include "platform/dbf.h"
#include "platform/sql.h"
#include "platform/thai_code_page.h"
#include "platform/zip.h"

// Loads a text file of a file set into a working table. Each line is a row, and its values go to the file's fields
// in their order: text cut to its width, a number rounded to its decimals, a date read as yyyymmdd. A byte-order
// mark, LF, CR LF or a lone CR, a last line without its end, blank lines and an end-of-file byte all load.
// A member of a set may begin with a header line that names the fields in another order, or that shows it to hold
// another file; and it is read in the encoding it is written in. How its rows are read is chosen from a sample of
// them, as most of them show (core/member_reading.h); each row that departs from it is told, and moves no other.
namespace velmar {

/// One line's values as they will be stored, one for each field of the file.
using Cells = std::span<const std::string>;
using RowTest = std::function<bool(Cells)>;

struct LoadOptions {
    Encoding encoding = Encoding::thai_code_page;
    char separator = '|';
    /// A value may stand in double quotes, which are dropped and within which the separator is plain text.
    bool quoted_values = false;
    /// Two lines that are each short of the values of a whole row and make one together are joined into it.
    bool joins_broken_rows = false;
    /// Of a .dbf table only: a character to remove from a field's values before they are cut to its width.
    std::map<std::string, char> dropped_characters;
    /// Asked of the first line only, which is left out when it says yes.
    RowTest is_header;
    /// The first line is also a header when most of its values name fields, letter case and blanks aside. When it
    /// names them in another order than theirs, each value goes to the field that its header names, or to the field
    /// in its place where most rows fit that better; where most rows hold more values than both, the member is
    /// refused.
    bool reads_header_names = false;
    /// With `reads_header_names`: a header of another file is refused.
    const KnownFiles* known_files = nullptr;
    /// The text is read in the encoding that encoding_by_thai judges its whole text to be in; `encoding` decides
    /// where it does not tell, as in plain ASCII.
    bool tells_encoding = false;
    /// With `tells_encoding`: the user chose `encoding`, and is told where the text overruled the choice.
    bool encoding_is_chosen = false;
    /// A row is loaded only when each of these says yes.
    std::vector<RowTest> filters;
};

/// Leaves out the blank rows of a standard file, which have neither unit code nor `d_update`, and its header lines,
/// in which `unit_field` holds its own name.
RowTest data_rows(const Fields& fields, std::string_view unit_field);
/// Leaves out the rows whose date is outside the period, empty or impossible.
RowTest rows_within(const Period& period, const Fields& fields, std::string_view date_field);

struct FaultyLines {
    std::int64_t count = 0;
    /// Counting from 1.
    std::int64_t first = 0;
};

struct LoadResult {
    std::int64_t rows = 0;
    FaultyLines invalid_text;
    /// Rows that depart from the values that the member's header names, or without a header from those that most of
    /// its rows hold: stored without the values beyond its fields, stored with values in other fields than theirs,
    /// stored with fields left empty for lack of values, and not stored.
    FaultyLines extra_values;
    FaultyLines shifted;
    FaultyLines short_rows;
    FaultyLines not_stored;
    /// Where rows of two numbers of values were nearly as many, so that most rows decided little.
    std::optional<RowShapes> near_even;
    /// Of a header that names the fields: names that no field takes, names taken for a field of a like name
    /// ("villname=villaname"), and fields that it names nowhere, which stay empty.
    Strings left_out;
    Strings taken_for;
    Strings unnamed;
    /// Names that the header gives twice, of which the second's values are left out.
    Strings repeated;
    /// Fields that a header passed over while its rows carry their values, which were read in the fields' order.
    Strings skipped;
    /// Whether the rows fitted the places of the fields better than the names of their header, and were read so.
    bool by_place = false;
    /// Where the text was not plain ASCII and overruled the encoding that the user chose.
    std::optional<Encoding> overruled_by;
};

// Each appends to the table, all or nothing.
LoadResult load_member(Database& workspace, const TableName& table, const ZipReader& archive, const ZipMember& member,
                       const LoadOptions& options);
LoadResult load_text(Database& workspace, const TableName& table, std::string_view bytes, const LoadOptions& options);
/// The fields of a .dbf table are taken by name; those that it lacks stay empty.
LoadResult load_table(Database& workspace, const TableName& table, DbfReader& file, const LoadOptions& options);

/// Replaces the table by the lines of a delimited text file without a header, in UTF-8 or the Thai code page.
void load_delimited_file(Database& workspace, const TableName& table, const Fields& fields, const Path& file,
                         char separator);

/// Gathers what was wrong with the files of one import, so that the user is told once.
class LoadFaults {
public:
    /// Runs the load of one file and notes its faulty lines. An Error is noted as well, and gives false.
    bool watch(std::string_view file, const std::function<LoadResult()>& load);
    /// Of the members of `file`: names that the header gave and the file left out, whose values a later step put in
    /// the file `to`.
    void moved(std::string_view file, const Strings& names, std::string_view to);
    /// Whether every file was refused as one of another set.
    bool is_another_set() const;
    /// Says nothing when nothing was wrong. When every file held another set's, says so first.
    void tell(Dialogs& dialogs) const;

private:
    struct Note {
        std::string file;
        LoadResult result;
        /// Why the file was not loaded, where it was not.
        std::string refusal;
        Strings moved;
        std::string moved_to;
    };
    static Strings texts_of(const Note& note);

    std::vector<Note> notes_;
    std::int64_t watched_ = 0;
    std::vector<MemberOfAnotherFile> refused_;
};

}  // namespace velmar
