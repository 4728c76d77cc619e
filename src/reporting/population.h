#pragma once

#include "reporting/bars.h"
#include "reporting/frame.h"

// The population by village, sex and age. The 43 files place a person through the home, so that one without a stored
// home is not counted; the 21 files have the village in the person's own row.
namespace velmar::reporting {

Frame population_frame(Generation generation);

/// The `typearea` of the homeless, which the two generations code differently.
std::string homeless_status(Generation generation);

/// The five-year age bands from the oldest down, men first, with the outline that the chart shows before a run.
Bars model_pyramid();

struct Population {
    /// `re_person`: nummoo, name, moo, males, females, num, vhid.
    Selection villages;
    double males = 0;
    double females = 0;
    double all = 0;
    Bars pyramid;
};

// `statuses` are codes of `typearea`; with none, every person counts. An age is a difference of calendar years.

Population count_population(const Records& records, const Strings& statuses);
/// After a count: every field of the village's persons.
Selection persons_of_village(const Records& records, const std::string& vhid, const Strings& statuses);
/// Every field of the persons of one bar of the pyramid, with or without a home.
Selection persons_of_band(const Records& records, std::size_t band, Series sex, const Strings& statuses);

}  // namespace velmar::reporting
