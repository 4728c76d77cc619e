#pragma once

#include "core/context.h"
#include "core/member_loader.h"
#include "core/progress.h"
#include "core/working_tables.h"

// The loader of a hospital's 12-file set and of its 16-file claim set, whose files have three-letter names.
namespace velmar {

/// As it stands, it reads a 12-file set.
struct TwelveFileOptions {
    FileSet set = FileSet::f12;
    Folder structures = folders::struc12_2553;
    std::string structure_prefix = "st_";
    Decimals decimals = Decimals::dropped;
    /// A set is read in one form only: the first of these that any member has.
    Strings extensions{".dbf", ".txt"};
    /// Of a text member that is plain ASCII only: one that is valid UTF-8 throughout is read as UTF-8, and any other
    /// in the Thai code page.
    Encoding encoding = Encoding::thai_code_page;
    /// The user chose `encoding`, and is told where a member overruled the choice.
    bool encoding_is_chosen = false;
    /// Two lines that are each short of the values of a whole row, and make one together, are joined.
    bool joins_lines = false;
    /// In .dbf members, times lose their ":" and the codes of diagnoses and procedures their ".".
    bool cleans_tables = false;
    /// A newly numbered visit passes the patient's citizen number to every row of the day that lacks one, also to the
    /// rows that came with a visit number of their own; otherwise only to the rows that take the new number.
    bool identity_to_the_whole_day = false;
    /// A header's first value need only begin with the first field's name.
    bool loose_header = true;
    /// `cur12` names a member's file in upper case, and not as the member does.
    bool upper_case_names = false;
    /// Applies to the files whose `chk_date` is 1.
    std::optional<Period> period;
};

/// Builds one working table for each file of the table list, numbers the visits, and leaves the list as `cur12b`
/// and the result as `cur12` (tabname, descript, recnum, recafter). Rows stay in the order of their member.
/// The user is told of faulty members, and of a missing list or structure, which gives false and loads nothing. An
/// archive whose members all belong to another set gives false as well.
bool load_12_files(Context& context, const ZipReader& archive, const TwelveFileOptions& options, Progress& progress);

}  // namespace velmar
