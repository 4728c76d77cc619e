#pragma once

#include "reporting/frame.h"

// The commonest diagnoses and drugs of the whole 21-file store, and the persons who came more than once.
namespace velmar::reporting {

Frame disease_groups_frame();

enum class ServiceFilter {
    all,
    /// Visits with a Thai traditional procedure, which count once for each such procedure; and herbal drugs.
    thai_medicine,
    /// Narrows only the disease list, to the group DMHT of l_icd10_snap.
    diabetes_hypertension
};

/// `re_diag`: no, icd10, name, num, and per_cent of all visits. A code that l_icd10 lacks is left out.
Selection count_diseases(const Records& records, ServiceFilter filter);
/// `re_sumdrug`: did, dname, didstd, and num, the amount given.
Selection count_drugs(const Records& records, ServiceFilter filter);
/// `re_pernum`, a row for each day of each person: no, cid, name, num.
Selection count_person_days(const Records& records, ServiceFilter filter);

enum class Within { day, month };

struct RepeatVisits {
    /// `re_pernum`: the person-days or person-months with more visits than the threshold, the most first.
    Selection listed;
    std::int64_t more_than_one = 0;
    std::int64_t more_than_two = 0;
};
RepeatVisits count_repeat_visits(const Records& records, Within within, int threshold);

/// What a person list is about.
struct Subject {
    /// A disease also takes in the codes that begin with its own, and those with which its own begins.
    enum class Kind { disease, drug } kind = Kind::disease;
    /// A diagnosis code, or a standard drug code.
    std::string code;
};

/// `re_pernum_dx`, a row for each person, day and code: no, cid, name, age, num.
Selection persons_with(const Records& records, const Subject& subject, ServiceFilter filter = ServiceFilter::all);

// Both give date_serv and seq.
/// `tmp_visit`: the person's visits, once for each row of the subject.
Selection dates_with(const Records& records, const Subject& subject, const std::string& cid);
/// `tmp_visit_all`: the person's visits that have a diagnosis.
Selection all_dates(const Records& records, const std::string& cid);

}  // namespace velmar::reporting
