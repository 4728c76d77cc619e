#pragma once

#include "reporting/bars.h"
#include "reporting/frame.h"

// How often a visit for a cold or for diarrhoea ends with an antibiotic. Both forms read the 43-file store.
namespace velmar::reporting {

enum class AntibioticsForm {
    /// Counts only visits whose person is stored; has an age band and the cost; exports diagnoses and drugs.
    current,
    /// Counts every visit, and finds a visit's person by the citizen number.
    earlier
};

Frame antibiotics_frame(AntibioticsForm form);

/// In years, months being hundredths: a band up to 5 holds 5.00 and not 5.01. With `oldest` 0 there is no band.
struct AgeBand {
    int youngest = 0;
    int oldest = 0;
};

struct Indication {
    /// An `icdgroup` of l_icd10_asu: URI or DIARRHEA.
    std::string group;
    AntibioticsForm form = AntibioticsForm::current;
    AgeBand ages;
};

struct AntibioticUse {
    /// By month yyyymm: the visits with a diagnosis of the group, and those of them with an antibiotic.
    Bars months;
    double cost = 0;
};

AntibioticUse count_antibiotic_use(const Records& records, const Indication& indication, const Bounds& period);

/// `list_name`: date_serv, hn, name, age and seq of the visits behind a bar, over its whole month.
Selection visits_of_month(const Records& records, const Indication& indication, const std::string& month,
                          Series series);

/// The listed visits with `diag` and `drug`: their diagnoses and drugs written out.
Selection visits_written_out(const Records& records);

}  // namespace velmar::reporting
