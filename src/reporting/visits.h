#pragma once

#include "reporting/records.h"

// The drill-down that the reports share: from a figure to its visits, and from a visit to its rows.
namespace velmar::reporting {

/// Whether a list tells the visits' rights apart.
enum class Rights { ignored, shown };

struct VisitChoice {
    /// Over the visit `v`.
    std::string condition;
    Values parameters;
    Rights rights = Rights::ignored;
};

/// `re_pernum_dx`, the newest visit first: no, date_serv, name, age, cid, seq, instype. A visit whose person is not
/// stored is left out.
Selection person_list(const Records& records, const VisitChoice& visits);

enum class Detail {
    /// `c_diag`: diagcode, desc_r, diagtype.
    diagnoses,
    /// `c_proced`: procedcode, desc_r, serviceprice, provider.
    procedures,
    /// `c_drug`: did, dname, didstd, amount, drugprice, drugcost.
    drugs,
    /// `c_charge`: chargeitem, chargelist, name1, price, payprice, cost.
    charges
};

/// One kind of rows of the visit with just this number, each with `p_result` and `errcode`.
Selection rows_of_visit(const Records& records, Detail detail, const std::string& seq);

}  // namespace velmar::reporting
