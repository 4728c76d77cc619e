#pragma once

#include "reporting/frame.h"

// Thai traditional medicine by day. Only visits with a diagnosis count. The two generations differ only in how they
// tell persons apart (`who` of Records).
namespace velmar::reporting {

Frame thai_medicine_frame(Generation generation);

/// Picks the period's services and herbal drugs, on which all that follows works.
void gather_thai_medicine(const Records& records, const Bounds& period);

/// `tmp_re_diag`, persons served in the unit: date_serv, date_serv_c, and all_num1 to 3 and uc_num1 to 3 for massage,
/// steam and compress.
Selection services_inside(const Records& records);
/// `re_ttm_out2`, visits outside the unit: date_serv, ttm1, ttm3, uc_ttm1, uc_ttm3. `group` is OLD, a `snap` of
/// l_icd10_snap, or empty for all clients.
Selection services_outside(const Records& records, const std::string& group);
/// `re_ttm_drug`: date_serv, date_serv_c, all_visit, all_drug, uc_visit, uc_drug.
Selection herbal_drugs(const Records& records);

// The person list behind one day of each table.
Selection visits_inside(const Records& records, const std::string& date);
Selection visits_outside(const Records& records, const std::string& date, const std::string& group);
Selection visits_with_herbal_drugs(const Records& records, const std::string& date);

}  // namespace velmar::reporting
