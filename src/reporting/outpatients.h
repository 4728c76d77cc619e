#pragma once

#include "reporting/bars.h"
#include "reporting/frame.h"

// The visits for illness in the whole 21-file store: those with a diagnosis that is not one of the Z codes for
// check-ups, prevention and circumstances. The first bars count all rights, the second the universal-coverage right.
namespace velmar::reporting {

Frame outpatients_frame();

struct Outpatients {
    /// By month, as yymm of the Buddhist era.
    Bars months;
    /// The ten commonest diagnoses, and those that tie with the tenth.
    Bars diseases;
};

Outpatients count_outpatients(const Records& records);

// After a count: every field of the visits behind a bar.
Selection outpatients_of_month(const Records& records, const std::string& month, Series series);
/// Under any right.
Selection outpatients_with_disease(const Records& records, const std::string& diagcode);

}  // namespace velmar::reporting
