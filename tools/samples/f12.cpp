#include "samples/older_set.h"

namespace velmar::samples {
namespace {

// The 12 files know one visit for a patient and day. Every other visit without drugs comes without its number.
constexpr const char* visits = R"(
    CREATE TABLE visit AS
    SELECT min(s.rowid), s.seq AS own_seq, s.hn, s.date_serv, s.time_serv, s.price, s.payprice, s.referouthosp,
           iif(d.clinic GLOB '00*', '00', substr(d.clinic, 2, 2)) AS clinic, d.cid AS person_id,
           iif(s.seq % 2 OR s.seq IN (SELECT seq FROM drug_opd), s.seq, '') AS seq
    FROM service s JOIN diagnosis_opd d ON d.seq = s.seq AND d.diagtype = '1'
    GROUP BY s.hn, s.date_serv;
    CREATE INDEX visit_by_number ON visit (own_seq))";

constexpr Derived files[] = {
    {"ins", R"(
        SELECT hn, CASE instype_new WHEN '0100' THEN 'UC' WHEN '4200' THEN '01' WHEN '9100' THEN '06' ELSE '02' END AS inscl,
               insid AS cid, startdate AS datein, main AS hospmain, sub AS hospsub
        FROM person JOIN card USING (pid))"},
    {"pat", R"(
        SELECT hn, '60' AS changwat, '01' AS amphur, birth AS dob, sex, mstatus AS marriage, occupation_old AS occupa,
               nation, cid AS person_id, name || ' ' || lname || ',' || title(prename) AS namepat,
               title(prename) AS title, name AS fname, lname, '1' AS idtype
        FROM person)"},
    {"opd",
     "SELECT date_serv AS dateopd, substr(time_serv, 1, 4) AS timeopd, '1' AS uuc, * FROM visit ORDER BY own_seq"},
    {"orf", "SELECT date_serv AS dateopd, referouthosp AS refer, '2' AS refertype, * FROM visit WHERE refer <> ''"},
    {"odx", R"(
        SELECT v.date_serv AS datedx, diagcode AS diag, diagtype AS dxtype, v.*
        FROM diagnosis_opd d JOIN visit v ON v.own_seq = d.seq)"},
    {"oop", R"(
        SELECT v.date_serv AS dateopd, procedcode AS oper, v.* FROM procedure_opd p JOIN visit v ON v.own_seq = p.seq)"},
    {"cht", "SELECT date_serv AS date, round(price) AS total, round(payprice) AS paid, * FROM visit"},
    {"cha", R"(
        SELECT v.date_serv AS date, chargeitem AS chrgitem, round(c.price) AS amount, v.*
        FROM charge_opd c JOIN visit v ON v.own_seq = c.seq)"},
    {"dru", R"(
        SELECT 'D' || substr(didstd, 1, 6) AS did, dname AS didname, amount, drugprice AS drugpric, drugcost, didstd,
               'เม็ด' AS unit, v.*
        FROM drug_opd d JOIN visit v ON v.own_seq = d.seq)"},
    {"ipd", R"(
        SELECT hn, an, substr(datetime_admit, 1, 8) AS dateadm, substr(datetime_admit, 9, 4) AS timeadm,
               substr(datetime_disch, 1, 8) AS datedsc, substr(datetime_disch, 9, 4) AS timedsc,
               dischstatus AS dischs, dischtype AS discht
        FROM admission JOIN person USING (pid))"},
    {"idx", "SELECT an, diagcode AS diag, diagtype AS dxtype FROM diagnosis_ipd"},
    {"iop", "SELECT an, procedcode AS oper, '1' AS optype FROM procedure_ipd"},
    {"irf", "SELECT an FROM admission WHERE referouthosp <> ''"},
};

/// The codes are those that the converted rows get.
constexpr Slip slips[] = {
    {"pat", "PE9409", "sex = '3'"},      {"ins", "OP9412", "hospmain = '675'"},   {"odx", "DX9407", "diag = 'J06.9'"},
    {"oop", "PX9406", "oper = '86.59'"}, {"dru", "RX9411", "didstd = '1000123'"},
};

}  // namespace

Sample write_f12(const Path& zip, const SampleOptions& options) {
    return write_older_set(zip, options, {"Struc12/2553", files, slips, visits});
}

}  // namespace velmar::samples
