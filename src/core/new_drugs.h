#pragma once

#include "core/context.h"

namespace velmar {

/// A working table of drugs given, with `did`, `didstd` and `drugpric`.
struct DrugSource {
    std::string_view table;
    std::string_view unit_field;
    std::string_view name_field;
    /// What the catalogue notes as the origin of a row.
    std::string_view source;
    /// New rows get `d_update`, and catalogue rows with a short 24-digit code take the set's whole one.
    bool updates_catalogue = false;
};
constexpr DrugSource drugs_of_21_files{"drug", "pcucode", "dname", "F21", true};
constexpr DrugSource drugs_of_claim_set{"dru", "hcode", "didname", "F12"};

/// Offers the drugs of `unit`, or of every unit when that is empty, that the drug catalogue lacks. A copy of the
/// catalogue in memory is closed.
void offer_new_drugs(Context& context, const DrugSource& drugs, std::string_view unit);

}  // namespace velmar
