#pragma once

#include "core/program_run.h"

// The programs, started by hand, that rebuild or clear reference tables.
namespace velmar::codes {

/// Copies caption and advice of each row of the table `errcode` to the first 21-file rule with its code.
void uperrcode(const ProgramRun& run);
/// Empties the archive of the 21-file check runs.
void zap_rawdata(const ProgramRun& run);

// These read the local MySQL database. A list is replaced only once its new rows have arrived whole.

/// Makes the two patches of traditional drugs from text files, then rebuilds `l_druglist`.
void updrugcode(const ProgramRun& run);
void upicd9(const ProgramRun& run);
void upicd10(const ProgramRun& run);

}  // namespace velmar::codes
