#include "samples/f43_hospital.h"

namespace velmar::samples::f43 {
namespace {

struct Mishap {
    Episode episode;
    Fault fault;
};

std::vector<Mishap> mishaps() {
    return {
        // Values that are missing or of the wrong form.
        {screening, {"person", "PER9306", {{"name", ""}}}},
        {screening, {"person", "PER9409", {{"sex", "3"}}}},
        {screening, {"person", "PER9410", {{"birth", "25230415"}}}},
        {screening, {"person", "PER9510", {{"birth", "23990101"}}}},
        {screening, {"person", "CIDCHK", {{"cid", "1234567890123"}}}},
        {screening, {"person", "PER9201", {{"cid", "3000000000019"}}}},
        {screening, {"person", "PER9205", {{"prename", "003"}, {"sex", "2"}}}},
        {screening, {"card", "CRD9807", {{"expiredate", "19000101"}}}},
        {screening, {"home", "HOM9404", {{"housetype", "7"}}}},
        {screening, {"address", "ADR9316", {{"changwat", ""}}}},
        {common_illness, {"service", "SER9309", {{"instype", ""}}}},
        {common_illness, {"service", "SER9406", {{"time_serv", "256100"}}}},
        {common_illness, {"service", "SER9426", {{"price", "-50.00"}}}},
        {common_illness, {"service", "SER9429", {{"d_update", "2025-01-31"}}}},
        {common_illness, {"service", "SER9517", {{"btemp", "3.7"}}}},
        {common_illness, {"diagnosis_opd", "DXO9406", {{"diagcode", "J06.9"}}}},
        {common_illness, {"drug_opd", "RXO9406", {{"didstd", "1000123"}}}},
        {common_illness, {"drug_opd", "RXO9408", {{"amount", "-10"}}}},
        {injury, {"procedure_opd", "PXO9406", {{"procedcode", "86.59"}}}},
        {common_illness, {"charge_opd", "CHO9306", {{"chargeitem", ""}}}},
        {chronic_care, {"chronic", "CHR9403", {{"date_diag", "20230231"}}}},
        {chronic_care, {"labfu", "LAB9405", {{"labtest", "01"}}}},
        {chronic_care, {"labfu", "LAB9201", {{"labresult", "5.50"}}}},
        {chronic_care, {"chronicfu", "CFU9809", {{"dbp", "130"}, {"sbp", "80"}}}},
        {well_child, {"nutrition", "NUT9507", {{"height", "9"}}}},
        {delivery, {"newborn", "NBN9513", {{"bweight", "3.2"}}}},
        // Rows that belong to nothing.
        {well_child, {"epi", "EPI9602", {{"pid", "999999999"}}}},
        {common_illness, {"drug_opd", "RXO9603", {{"seq", "99999991"}}}},
        {injury, {"accident", "ACC9101", {{"seq", "99999992"}}}},
        {common_illness, {"diagnosis_opd", "DX92001", {{"seq", "99999993"}}}},
        {common_illness, {"drug_opd", "RX92001", {{"seq", "99999994"}}}},
        {injury, {"procedure_opd", "PX92001", {{"seq", "99999995"}}}},
        {dental_care, {"dental", "DEN9603", {{"seq", "99999996"}}}},
        {pneumonia, {"drug_ipd", "RXI9603", {{"an", "999999991"}}}},
        {referral, {"drug_refer", "RFD9602", {{"referid", "999999992"}}}},
        {screening, {"service", "SER9201", {{"seq", "99999997"}}}},
        {pneumonia, {"admission", "ADM9201", {{"an", "999999993"}}}},
        // Dates out of order.
        {well_child, {"epi", "EPI9704", {{"date_serv", "19900101"}}}},
        {chronic_care, {"appointment", "APP9807", {{"apdate", "20000101"}}}},
        {pneumonia, {"admission", "ADM9813", {{"datetime_disch", "20000101120000"}}}},
        {delivery, {"postnatal", "POS9806", {{"ppcare", "20000101"}}}},
        {notifiable_disease, {"surveillance", "SUR9201", {{"illdate", "23990101"}}}},
        {death_on_ward, {"death", "DEA9706", {{"ddeath", "19000101"}}}},
        // Care that does not suit the person, or the rest of its row.
        {family_planning, {"diagnosis_opd", "DX9232", {{"diagcode", "N40"}}}},
        {well_child, {"diagnosis_opd", "DXO9202", {{"diagcode", "Z304"}}}},
        {delivery, {"diagnosis_ipd", "DXI9202", {{"diagcode", "N40"}}}},
        {injury, {"diagnosis_opd", "DXO9203", {{"diagcode", "W1909"}}}},
        {family_planning, {"fp", "FPL9201", {{"fptype", "6"}}}},
        {antenatal_care, {"anc", "ANC9201", {{"ancno", "5"}}}},
        {antenatal_care, {"prenatal", "PRE9104", {{"lmp", "19600101"}}}},
        {screening, {"ncdscreen", "NCD9201", {{"date_serv", "19400101"}}}},
        {pneumonia, {"admission", "ADM9202", {{"dischstatus", "9"}}}},
        {referral, {"service", "SER9623", {{"referouthosp", ""}}}},
        // Rows written twice.
        {screening, {"person", "PER9299", {}}},
        {common_illness, {"service", "SER9299", {}}},
        {common_illness, {"drug_opd", "RXO9299", {}}},
        {well_child, {"epi", "EPI9299", {}}},
    };
}

}  // namespace

void plant_faults(Hospital& hospital) {
    for (Mishap& mishap : mishaps()) {
        hospital.files.plant(std::move(mishap.fault));
        // Some rows are written only now and then.
        while (hospital.files.fault_is_waiting())
            mishap.episode(hospital);
    }
}

}  // namespace velmar::samples::f43
