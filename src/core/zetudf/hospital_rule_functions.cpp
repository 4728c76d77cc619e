#include "core/zetudf/hospital_rule_functions.h"

#include "core/zetudf/query_functions.h"

namespace velmar {
namespace {

// In each query, coalesce says what a patient who is not found gives.
constexpr QueryFunction of_12_and_8_files[] = {
    // (unit, cid): a woman. A patient file is one hospital's, so the unit is not compared.
    {"AN9204pp", 2, "SELECT coalesce((SELECT sex = '2' FROM pat WHERE person_id = ?2), 1)"},
    // (cid, date): no man, and of child-bearing age.
    {"AN9205pp", 2, R"(
        SELECT coalesce((SELECT sex <> '1' AND age_at(?2, dob) BETWEEN 9 AND 60 FROM pat WHERE person_id = ?1), 1))"},
    // (cid, method): a woman, unless the method is one for men.
    {"FP9204pp", 2, "SELECT ?2 IN ('5', '6') OR coalesce((SELECT sex = '2' FROM pat WHERE person_id = ?1), 1)"},
    // (cid, date): a man, or of child-bearing age.
    {"FP9205pp", 2, R"(
        SELECT text2date(?2) = '' OR coalesce((SELECT sex = '1' OR age_at(?2, dob) BETWEEN 9 AND 60
            FROM pat WHERE person_id = ?1), 1))"},
    // (cid, method): only a man has a vasectomy.
    {"FP9206pp", 2, "SELECT ?2 <> '6' OR coalesce((SELECT sex = '1' FROM pat WHERE person_id = ?1), 0)"},
};

constexpr QueryFunction of_12_files[] = {
    // (hn): the patient's unit is a listed one.
    {"OP9201x", 1, "SELECT coalesce((SELECT chk_pcucode(hcode) FROM pat WHERE hn = ?1), 0)"},
    // (hn, seq, clinic): the visit has a diagnosis that passed.
    {"OP9230", 3, "SELECT EXISTS (SELECT 1 FROM odx WHERE hn = ?1 AND seq = ?2 AND clinic = ?3 AND result = 1)"},
    // (unit, hn, seq, date): the visit has a charge that passed.
    {"OP9240", 4, R"(
        SELECT EXISTS (SELECT 1 FROM cht WHERE pcucode = ?1 AND hn = ?2 AND seq = ?3 AND date = ?4 AND result = 1))"},
    // (hn, seq, date): the charge has a visit, passed or not.
    {"CT9200", 3, "SELECT EXISTS (SELECT 1 FROM opd WHERE hn = ?1 AND seq = ?2 AND dateopd = ?3)"},
    // (seq): the add-on items for a procedure and for a drug.
    {"OPADx2", 1, "SELECT EXISTS (SELECT 1 FROM oop WHERE seq = ?1 AND result = 1)"},
    {"OPADx4", 1, "SELECT EXISTS (SELECT 1 FROM dru WHERE seq = ?1 AND result = 1)"},
    // (seq, the visit's pro_result): the add-on item of a visit that passed, for a referral.
    {"OPADx3", 2, "SELECT ?2 <> '0' AND EXISTS (SELECT 1 FROM orf WHERE seq = ?1 AND result = 1)"},
    // (pid, date): a known person, whose visit of that day is not among the archived visits of the 12 files.
    {"chk18a12", 2, R"(
        SELECT coalesce((SELECT NOT EXISTS (SELECT 1 FROM raw_opd JOIN raw_pat USING (hn)
                WHERE raw_pat.person_id = person.cid AND raw_opd.dateopd = ?2)
            FROM person WHERE pid = ?1), 0))"},
};

}  // namespace

void define_hospital_rule_functions(Database& database) {
    define_query_functions(database, of_12_and_8_files);
    define_query_functions(database, of_12_files);
}

}  // namespace velmar
