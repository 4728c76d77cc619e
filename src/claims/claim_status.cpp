#include "claims/claim_status.h"

#include "claims/texts.h"
#include "claims/thai_era.h"
#include "core/member_loader.h"
#include "core/table_export.h"
#include "core/zetudf/tables.h"
#include "platform/http.h"
#include "store_export/zone_service.h"

namespace velmar::claims {

/// The texts but the first two are SQL.
struct ClaimStatus::Kind {
    std::string_view table;
    /// Keeps the tables of the two screens apart, which may be open together.
    std::string_view suffix;
    std::string_view date;
    std::string_view in_summary;
    std::string_view reply_fields;
    std::string_view key_of_row;
    std::string_view key_of_claim;

    static const Kind& of(Patients patients) {
        static constexpr Kind in{
            .table = "admission",
            .suffix = "",
            .date = "substr(datetime_disch, 1, 8)",
            .in_summary = "1",
            .reply_fields = "hcode C(5), an C(20), c_status C(1), code_id C(20), date_send C(8), maininscl C(3)",
            .key_of_row = "trim(an)",
            .key_of_claim = "nullif(trim(an), '')",
        };
        static constexpr Kind out{
            .table = "service",
            .suffix = "_op",
            .date = "substr(date_serv, 1, 8)",
            .in_summary = "typeout <> '2'",
            .reply_fields =
                "hcode C(5), hn C(20), c_status C(1), code_id C(20), date_send C(8), cid C(13), "
                "dateadm C(8), maininscl C(3)",
            .key_of_row = "trim(cid) || '|' || thai_era(date_serv)",
            .key_of_claim = "nullif(trim(cid), '') || '|' || dateadm",
        };
        return patients == Patients::in ? in : out;
    }
};

namespace {

constexpr std::string_view sent = "checked = 1";

std::string_view counted_in(std::string_view summary_field) {
    if (summary_field == "sended") {
        return sent;
    }
    if (summary_field == "err") {
        return "checked = 1 AND errcode <> ''";
    }
    return summary_field == "nonsend" ? "checked <> 1" : "1";
}

std::string_view path_of(std::string_view zone, bool outpatient) {
    if (zone == "08" || (zone == "10" && !outpatient)) {
        return "/mis_ora/ip_claim_hos_dhash.php";
    }
    return zone == "03" ? "/mis_ora/ip_claim_hos_d3.php" : "";
}

}  // namespace

ClaimStatus::ClaimStatus(Context& context, Patients patients)
    : context_(context), workspace_(context.workspace), patients_(patients), kind_(Kind::of(patients)) {}

void ClaimStatus::open() {
    require_table();
    workspace_.drop_table(summary().table);
    workspace_.drop_table(days().table);
    workspace_.drop_table(listed_rows().table);
    if (opf(context_, "l_lookcode", folders::lookup)) {
        build_summary();
        workspace_.execute(fmt::format("UPDATE {} SET sended = 0, err = 0, nonsend = 0", summary().table));
    }
}

std::pair<std::string, std::string> ClaimStatus::period() const {
    const std::string query =
        fmt::format("SELECT min({0}) AS first, max({0}) AS last FROM {1} WHERE {0} <> ''", kind_.date, kind_.table);
    const Row days = workspace_.rows(query).front();
    return {date_Brevon(days.text("first")), date_Brevon(days.text("last"))};
}

void ClaimStatus::check() {
    require_table();
    if (!open_once(context_, "l_lookcode", folders::lookup)) {
        return;
    }
    const std::string reply = ask_zone_service(context_, request_address());
    define_thai_era(workspace_);
    mark(reply);
    build_summary();
    build_days();
}

Selection ClaimStatus::summary() const {
    return {fmt::format("ip_check{}", kind_.suffix)};
}

Selection ClaimStatus::days() const {
    return {fmt::format("tmp_chkday{}", kind_.suffix)};
}

Selection ClaimStatus::listed_rows() const {
    return {fmt::format("status_rows{}", kind_.suffix)};
}

void ClaimStatus::list_summary_cell(const Row& right, std::string_view field) {
    list(right, fmt::format("{} AND {}", kind_.in_summary, counted_in(field)));
}

void ClaimStatus::list_days_cell(const Row& right, std::string_view field) {
    list(right, in_band(field));
}

void ClaimStatus::export_sheet(const Selection& table) {
    if (workspace_.has_table(table.table)) {
        export_to_excel(context_, table);
    }
}

void ClaimStatus::require_table() const {
    if (!workspace_.has_table(kind_.table) || !workspace_.has_field(kind_.table, "hospcode")) {
        throw Error(texts::table_not_imported(kind_.table));
    }
}

std::string ClaimStatus::request_address() {
    const std::optional<Row> asked = workspace_.first_row(fmt::format(R"(
        SELECT hospcode, min({0}) AS first, max({0}) AS last
        FROM {1}
        WHERE hospcode <> '' AND {0} <> ''
        GROUP BY hospcode ORDER BY hospcode)",
                                                                      kind_.date, kind_.table));
    if (!asked) {
        throw Error(texts::no_rows_to_ask_about);
    }
    const std::string unit = asked->text("hospcode");
    const bool outpatient = patients_ == Patients::out;
    const std::string_view path = path_of(zone_of(context_, unit), outpatient);
    if (path.empty()) {
        throw Error(texts::zone_not_served(unit));
    }
    const std::string month = left(thai_era(asked->text("first")), 6);
    // For in-patients the server takes a whole date of the Christian era here.
    const std::string month2 = outpatient ? left(thai_era(asked->text("last")), 6) : asked->text("last");
    const std::string host = https_host(context_, "CLAIM_HOST=");
    return fmt::format("{}{}?{}hcode={}&month={}&month2={}&hhhcode={}", host, path, outpatient ? "per_type=op&" : "",
                       url_encode(unit), url_encode(month), url_encode(month2), hhhcode(context_, unit, month));
}

void ClaimStatus::read_reply(Database& workspace, Patients patients, std::string_view reply) {
    const Kind& kind = Kind::of(patients);
    workspace.create_table("status_reply", parse_fields(kind.reply_fields));
    load_text(workspace, "status_reply", reply, {.encoding = Encoding::utf8});
    // With max(), the other columns are those of the line that has it.
    workspace.select_into("newest_claims", fmt::format(R"(
        SELECT {} AS claim, c_status, code_id, max(date_send) AS date_send, maininscl FROM status_reply GROUP BY 1)",
                                                       kind.key_of_claim));
    workspace.create_index("newest_claims", {"claim"});
    workspace.drop_table("status_reply");
}

void ClaimStatus::mark(std::string_view reply) {
    Transaction transaction(workspace_);
    read_reply(workspace_, patients_, reply);
    workspace_.execute(fmt::format("UPDATE {} SET checked = 0", kind_.table));
    workspace_.execute(fmt::format(R"(
        UPDATE {}
        SET checked = 1, result = mval(c_status), errcode = code_id, d_process = ttot(c2d_me(date_send)),
            sourcefile = newest_claims.maininscl
        FROM newest_claims
        WHERE claim = {})",
                                   kind_.table, kind_.key_of_row));
    workspace_.drop_table("newest_claims");
    transaction.commit();
}

void ClaimStatus::build_summary() {
    workspace_.select_into(
        summary().table,
        fmt::format(R"(
        SELECT instype, name1, cnt, sended, err, nonsend, name2
        FROM (SELECT instype, count(*) AS cnt, sum({}) AS sended, sum({}) AS err, sum({}) AS nonsend
              FROM {} WHERE {} GROUP BY instype)
        JOIN (SELECT DISTINCT code, name1, name2 FROM l_lookcode WHERE fieldname = 'instype_new') ON code = instype
        ORDER BY instype)",
                    counted_in("sended"), counted_in("err"), counted_in("nonsend"), kind_.table, kind_.in_summary),
        {}, parse_fields("cnt N(10), sended N(10), err N(10), nonsend N(10)"));
}

void ClaimStatus::build_days() {
    workspace_.select_into(
        days().table,
        fmt::format(R"(
        SELECT instype, name1, d1, d2, d3, d4
        FROM {} AS rights
        JOIN (SELECT instype, sum({}) AS d1, sum({}) AS d2, sum({}) AS d3, sum({}) AS d4 FROM {} GROUP BY instype)
        USING (instype)
        ORDER BY rights.rowid)",
                    summary().table, in_band("d1"), in_band("d2"), in_band("d3"), in_band("d4"), kind_.table),
        {}, parse_fields("d1 N(10), d2 N(10), d3 N(10), d4 N(10)"));
}

/// Any other name than d1 to d4 stands for all bands. A row that lacks one of its dates has waited 0 days.
std::string ClaimStatus::in_band(std::string_view band) const {
    const std::map<std::string_view, std::string_view> limits{
        {"d1", "<= 30"}, {"d2", "BETWEEN 31 AND 60"}, {"d3", "BETWEEN 61 AND 90"}, {"d4", "> 90"}};
    if (!limits.contains(band)) {
        return std::string(sent);
    }
    return fmt::format("{} AND days_since(d_process, c2d_me({})) {}", sent, kind_.date, limits.at(band));
}

void ClaimStatus::list(const Row& right, const std::string& condition) {
    require_table();
    workspace_.select_into(listed_rows().table, Selection{kind_.table, "instype = ? AND " + condition}.query(),
                           {right["instype"]});
}

}  // namespace velmar::claims
