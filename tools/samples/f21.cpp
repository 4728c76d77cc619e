#include "samples/older_set.h"

namespace velmar::samples {
namespace {

// The 21 files know a follow-up by its person and day, so of two on one day only one is written.
constexpr Derived files[] = {
    {"person", R"(
        SELECT title(prename) AS prename,
               occupation_old AS occupa, substr(religion, 2) AS religion, substr(education, 2) AS educate,
               discharge AS dischar, ddischarge AS ddisch, abogroup AS bgroup,
               coalesce(h.house, a.houseno) AS house, coalesce(h.village, a.village) AS village,
               coalesce(h.tambon, a.tambon) AS tambon, '01' AS ampur, '60' AS changwat,
               '6001' || coalesce(h.tambon || h.village, a.tambon || a.village) AS vhid, p.*
        FROM person p LEFT JOIN home h ON h.hid = p.hid LEFT JOIN address a ON a.pid = p.pid
        ORDER BY p.rowid)"},
    {"home", "SELECT watertype AS wattype, changwat || ampur || tambon || village AS vhid, * FROM home"},
    {"chronic", "SELECT date_diag AS datedx, substr(typedisch, 2) AS typedis, * FROM chronic"},
    {"card", "SELECT instype_new AS instype, startdate AS start, insid AS cid, * FROM card"},
    {"service", R"(
        SELECT d.clinic, d.cid, location AS locate, '1' AS pttype, payprice AS pay, servplace AS service_type,
               '0' AS referin, iif(referouthosp = '', '0', '1') AS referout, referouthosp AS refouhos, s.*
        FROM service s JOIN diagnosis_opd d ON d.seq = s.seq AND d.diagtype = '1'
        ORDER BY s.rowid)"},
    {"diag", "SELECT * FROM diagnosis_opd"},
    {"death", "SELECT * FROM death"},
    {"appoint", "SELECT * FROM appointment"},
    {"surveil", R"(
        SELECT illvillage AS illvill, illtambon AS illtamb, illampur AS illampu, illchangwat AS illchan,
               ptstatus AS ptstat, *
        FROM surveillance)"},
    {"drug", R"(
        SELECT 'D' || substr(didstd, 1, 6) AS did, printf('%.2f', amount) AS amount, drugprice AS drugpric,
               'เม็ด' AS unit, *
        FROM drug_opd)"},
    {"proced", "SELECT procedcode AS proced, serviceprice AS servpric, provider AS serv_per, * FROM procedure_opd"},
    {"women", "SELECT numberson AS numson, * FROM women"},
    {"fp", "SELECT '1' AS amount, * FROM fp"},
    {"epi", "SELECT vaccinetype AS vcctype, vaccineplace AS vccplace, * FROM epi"},
    {"nutri", "SELECT * FROM nutrition"},
    {"anc", "SELECT ancplace AS aplace, ancresult AS ancres, * FROM anc"},
    {"pp", R"(
        SELECT c.bcare AS bcare1, week_after(c.bcare) AS bcare2, c.bcareresult AS bcres, n.*
        FROM newborn n JOIN newborncare c USING (pid))"},
    {"mch", R"(
        SELECT vdrl_result AS vdrl_rs, hb_result AS hb_rs, hiv_result AS hiv_rs, hct_result AS hct_rs,
               thalassemia AS thalass, c.ppcare AS ppcare1, week_after(c.ppcare) AS ppcare2,
               c.ppresult AS ppres, l.*
        FROM labor l JOIN prenatal USING (pid) JOIN postnatal c USING (pid))"},
    {"chronicfu", "SELECT * FROM chronicfu GROUP BY pid, date_serv"},
    {"labfu", "SELECT '01' AS labtest, * FROM labfu GROUP BY pid, date_serv"},
    {"ncdscreen", R"(
        SELECT date_serv AS date_exam, servplace AS place, sbp_1 AS bph_1, dbp_1 AS bpl_1,
               iif(sbp_1 + 0 >= 140 OR dbp_1 + 0 >= 90, sbp_1 - 6, '') AS bph_2,
               iif(sbp_1 + 0 >= 140 OR dbp_1 + 0 >= 90, dbp_1 - 4, '') AS bpl_2, *
        FROM ncdscreen)"},
};

constexpr Slip slips[] = {
    {"person", "PE9306", "name = ''"},
    {"person", "PE9409", "sex = '3'"},
    {"person", "PE9410", "birth = '25230415'"},
    {"person", "CIDCHK", "cid = '1234567890123'"},
    {"person", "PEMOD11", "cid = '3000000000019'"},
    {"person", "PE9202", ""},
    {"person", "PE9203", ""},
    {"home", "HO9411", "locatype = '7'"},
    {"card", "CA9807", "expir = '19000101'"},
    {"chronic", "CH9404", "datedx = '20230231'"},
    {"service", "OP9310", "instype = ''"},
    {"service", "OP9409", "price = '-50.00'"},
    {"service", "OP9225", "referin = '1'"},
    {"service", "OP9299", ""},
    {"diag", "DX9200", "seq = '99999991'"},
    {"diag", "DX9407", "diagcode = 'J06.9'"},
    {"drug", "RX9411", "didstd = '1000123'"},
    {"drug", "RX9200", "seq = '99999992'"},
    {"proced", "PX9406", "proced = '86.59'"},
    {"proced", "PX9200", "seq = '99999993'"},
    {"appoint", "AP9805", "apdate = '20000101'"},
    {"surveil", "SU9805", "illdate = '23990101'"},
    {"death", "DE9704", "ddeath = '19000101'"},
    {"women", "WM9403", "fptype = '0'"},
    {"fp", "FP9242", "fptype = '6'"},
    {"epi", "EP9602", "pid = '999999999'"},
    {"epi", "EP9299", ""},
    {"nutri", "NU9507", "height = '9.00'"},
    {"anc", "AN9206", "ga = '52'"},
    {"pp", "PP9510", "bweight = '3.2'"},
    {"mch", "MC9242", "ppcare2 = ppcare1"},
    {"mch", "MC9241", "ppcare2 = ''"},
    {"pp", "PP9244", "bcare2 = ''"},
    {"chronicfu", "CF9809", "sbp = '80', dbp = '130'"},
    {"labfu", "LF9406", "labresult = 'high'"},
    {"ncdscreen", "NC9281", "bph_1 = '180', bph_2 = ''"},
};

}  // namespace

Sample write_f21(const Path& zip, const SampleOptions& options) {
    return write_older_set(zip, options, {"Struc18/2556", files, slips});
}

}  // namespace velmar::samples
