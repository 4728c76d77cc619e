#include "claims/dental_claim.h"

#include "claims/thai_era.h"
#include "core/zetudf/dates.h"

namespace velmar::claims {
namespace {

constexpr int charge_categories = 19;
constexpr int prevention_category = 18;

/// Empty when the look-up found nothing.
std::string text_in(const std::optional<Row>& row, std::string_view column) {
    return row ? trim(row->text(column)) : "";
}

/// Brevon lists a unit as "name,kind", and a claim names it kind first.
std::string kind_and_name(const std::string& listed) {
    const std::size_t comma = listed.find(',');
    return comma == std::string::npos ? listed
                                      : trim(left(listed.substr(comma + 1), 10)) + trim(listed.substr(0, comma));
}

std::string title_of(std::string_view prename) {
    return prename == "001" ? "1 ด.ช." : prename == "002" ? "2 ด.ญ." : "";
}

std::string whole_number(std::string_view text) {
    return fixed(leading_number(text), 0);
}

}  // namespace

DentalClaim::DentalClaim(Context& context, MysqlConnection& Brevon, Row visit)
    : Brevon_(Brevon), visit_(std::move(visit)), today_(date2Brevon(context.clock.today())) {
    const auto unit = Brevon_.first_row("SELECT HMAIN, HNAME FROM l_hospital WHERE HMAIN = ?", {visit_["hospcode"]});
    unit_ = text_in(unit, "HMAIN") + " " + text_in(unit, "HNAME");
    if (visit_.text("maininscl_code") == "UCS") {
        find_main_unit();
    }
    find_diagnosis(context.workspace);
    for (const Row& procedure : context.workspace.rows(
             Selection{"dental_procedures", "seq = ? AND hospcode = ?"}.query(), {visit_["seq"], visit_["hospcode"]})) {
        add_procedure(procedure);
    }
}

void DentalClaim::find_main_unit() {
    const auto unit =
        Brevon_.first_row("SELECT HMAIN, HNAME, PROVINCE_ID FROM l_hospital WHERE HMAIN = ?", {visit_["main"]});
    if (!unit) {
        return;
    }
    const auto province =
        Brevon_.first_row("SELECT PROVINCE_ID, PROVINCE_NAME, Tulk_ZONENAME FROM l_province WHERE PROVINCE_ID = ?",
                          {(*unit)["PROVINCE_ID"]});
    main_unit_ = text_in(unit, "HMAIN") + " " + kind_and_name(text_in(unit, "HNAME"));
    province_ = text_in(province, "PROVINCE_ID") + " " + text_in(province, "PROVINCE_NAME");
    zone_ = text_in(province, "Tulk_ZONENAME");
}

void DentalClaim::find_diagnosis(Database& workspace) {
    const Value code =
        workspace.value(Selection{"diagnosis_opd", "seq = ? AND hospcode = ? AND diagtype = '1'"}.query("diagcode"),
                        {visit_["seq"], visit_["hospcode"]});
    if (const auto listed = Brevon_.first_row("SELECT CODE, DESC_R FROM l_icd101 WHERE CODE = ?", {code})) {
        pdx_ = text_in(listed, "CODE");
        pdx_name_ = text_in(listed, "DESC_R");
    }
}

void DentalClaim::add_procedure(const Row& procedure) {
    // The last character of a sealant's code names the tooth, which only the prevention item carries.
    const std::string code =
        procedure.text("procedcode").starts_with("238703") ? "2387030" : procedure.text("procedcode");
    const auto item = Brevon_.first_row(
        "SELECT NAME, PPGROUP, TITLENAME, COST FROM l_ppcom WHERE FLAG = 'Y' AND CODE = ?", {procedure["item"]});
    total_ += amount_of(text_in(item, "COST"));
    procedures_.push_back({
        .code = code,
        .name = trim(Brevon_.value("SELECT DESC_R FROM l_icdcm1 WHERE CODE = ?", {code}).text()),
        .date = thai_era(procedure.text("date_serv")),
        .item_group = text_in(item, "PPGROUP") + " " + text_in(item, "TITLENAME"),
        .item = procedure.text("item") + " " + text_in(item, "NAME"),
    });
}

std::vector<RemoteStatement> DentalClaim::inserts(const std::string& Brevon_no) const {
    std::vector<RemoteStatement> statements;
    for (std::size_t index = 0; index < procedures_.size(); ++index) {
        statements.push_back(sqinFull(procedure_row(Brevon_no, index), "m_procedures"));
        statements.push_back(sqinFull(item_row(Brevon_no, procedures_[index]), "m_ppcom"));
    }
    statements.push_back(sqinFull(charge_row(Brevon_no, true), "m_serviceitem"));
    statements.push_back(sqinFull(charge_row(Brevon_no, false), "m_serviceitem"));
    statements.push_back(sqinFull(registration_row(Brevon_no), "m_registerdata"));
    return statements;
}

SourceRow DentalClaim::procedure_row(const std::string& Brevon_no, std::size_t index) const {
    const Procedure& procedure = procedures_[index];
    const std::vector<Cell> cells{
        {"Brevon_no", 11, Brevon_no},   {"HCODE", 200, unit_},         {"CLASS", 1, "P"},
        {"SUBCLASS", 1, "1"},           {"PROC1", 10, procedure.code}, {"PROC1_NAMES", 200, procedure.name},
        {"DATEIN", 10, procedure.date}, {"TIMEIN", 4, "0000"},         {"SEQ", 0, std::to_string(index + 1)},
    };
    return staged("C_PROC", cells);
}

SourceRow DentalClaim::item_row(const std::string& Brevon_no, const Procedure& procedure) const {
    const std::vector<Cell> cells{
        {"Brevon_no", 0, Brevon_no},
        {"hcode", 0, unit_},
        {"gr_itemname", 0, procedure.item_group},
        {"itemname", 0, procedure.item},
        // Despite its name, and unlike the other dates, it is the day of the visit in the Christian era.
        {"child_dob", 0, visit_.text("date_serv")},
    };
    return staged("m", cells);
}

SourceRow DentalClaim::charge_row(const std::string& Brevon_no, bool claimable) const {
    const std::string total = fixed(claimable ? total_ : 0, 2);
    const auto if_claimable = [&](const char* value) { return claimable ? value : ""; };
    std::vector<Cell> cells{
        {"Brevon_no", 11, Brevon_no}, {"HCODE", 200, unit_}, {"SERVICETYPE", 1, claimable ? "0" : "1"}};
    for (int category = 1; category <= charge_categories; ++category) {
        cells.push_back({fmt::format("SEV{:02}", category), 10, category == prevention_category ? total : "0.00"});
    }
    cells.insert(cells.end(), {
                                  {"SEVPPCOM", 10, if_claimable("0.00")},
                                  {"CHARGE_RF", 10, if_claimable("0")},
                                  {"CHARGE_OHTER", 10, if_claimable("0")},
                                  {"SUMSALL_1", 10, total},
                                  {"CHARGE_SELF", 10, if_claimable("0.00")},
                                  {"CHARGE_RULE", 10, if_claimable("0.00")},
                                  {"SUMSALL_2", 10, if_claimable("0")},
                              });
    return staged("C_SERVICEITEM", cells);
}

SourceRow DentalClaim::registration_row(const std::string& Brevon_no) const {
    const Strings age = split(visit_.text("age"), '.');
    const std::vector<Cell> cells{
        {"Brevon_no", 11, Brevon_no},
        {"HCODE", 200, unit_},
        {"HN", 50, visit_.text("hn")},
        {"DATEADM", 8, thai_era(visit_.text("date_serv"))},
        {"TIMEADM", 4, visit_.text("time_serv")},
        {"PERSON_TYPE", 50, "1"},
        {"PID", 13, visit_.text("cid")},
        {"IDTYPE", 50, "1"},
        {"TITLES", 6, title_of(visit_.text("titles"))},
        {"FNAME", 50, visit_.text("fname")},
        {"LNAME", 50, visit_.text("lname")},
        {"DOB", 8, thai_era(visit_.text("birth"))},
        {"SEX", 50, visit_.text("sex")},
        {"WEIGHT", 50, "0"},
        {"AGE", 50, whole_number(age.front())},
        {"AGE_MM", 50, whole_number(age.back())},
        {"MARRY_STATUS", 50, "1"},
        {"NATIONS", 100, "099"},
        {"OCCUPA", 50, "000"},
        {"HMAIN", 40, main_unit_},
        {"MAININSCL", 50, visit_.text("maininscl_code")},
        {"PROHMAIN", 50, province_},
        {"PROZONE", 50, zone_},
        {"DEMAND_CLAIM_OPD", 50, "||"},
        {"REFER_STATUS", 1, "0"},
        {"STATUS", 1, "0"},
        {"LOS", 50, "0"},
        {"UUC", 50, "1"},
        {"DATETIMEADJ", 8, today_},
        {"PDX", 50, pdx_},
        {"PDX_NAME", 50, pdx_name_},
        {"SUMS_HC", 50, "0.00|0.00"},
        {"SUMS_PPCOM", 50, "0.00"},
        {"SUMS_SERVICEITEM", 50, fixed(total_, 2)},
        {"NOTEDATE", 8, today_},
        {"attachfiles", 1, "0"},
        {"ownrightpid", 13, "0000000000000"},
        {"contract_type", 10, "1"},
    };
    return staged("C_REGIS", cells);
}

}  // namespace velmar::claims
