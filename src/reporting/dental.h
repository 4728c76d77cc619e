#pragma once

#include "reporting/frame.h"

// Dental services by the lines of rp_dental36, each a list of procedure codes and an age band. A line whose name holds
// "คน" counts persons, any other visits. The two generations differ only in how they tell persons apart.
namespace velmar::reporting {

Frame dental_frame(Generation generation);

/// `re_diag`, a row for each line: no, rp_name, numall, numuc, rp_icd, agemin, agemax.
Selection count_dental_services(const Records& records, const Bounds& period);

/// `s_icddent`: code and desc_r of the procedures that a row of `re_diag` covers.
Selection codes_of_line(const Records& records, const Row& line);

/// The person list of the line's visits in the whole store. Those outside its age band leave gaps in the numbers.
Selection visits_of_line(const Records& records, const Row& line);

}  // namespace velmar::reporting
