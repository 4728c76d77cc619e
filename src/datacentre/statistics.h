#pragma once

#include "core/program_run.h"

// The programs, started by hand, that prepare a province's out-patient statistics. statistics.ini holds their codes,
// lists and folders.
namespace velmar::datacentre {

// These write to the report database, each in one transaction.

/// Uploads the tables `op_report` and `err_report`, and marks their files in `send_file`.
void upload_process(const ProgramRun& run);
/// Leaves only the latest `op_report` row of each file of the zone's hospitals.
void chk_resultdup(const ProgramRun& run);
/// Writes into `op_report` what each listed unit earns for its visits with procedures and with drugs.
void upproced47(const ProgramRun& run);

// These only show a table.

/// `OP_report`: each unit's visits, those of its residents, and its residents' visits to its main hospital.
void opvisit(const ProgramRun& run);
/// The monthly counts of a text file beside the unit list.
void opcheck(const ProgramRun& run);

}  // namespace velmar::datacentre
