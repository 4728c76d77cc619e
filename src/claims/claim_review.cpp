/*
 * Lists in-patient claims from the remote database in the local table `tmp_ipsel`, and has the
 * drug lines of chosen claims rewritten. `gather` comes first: it opens the connection, fills the
 * list and loads the charge categories that `read_claim` depends on. `claims` turns a filter into
 * a selection on the list, which `totals` and `rewrite_all` share. Each rewrite changes the remote
 * claim and then its row in the list, so the two stay in step without another `gather`.
 */
#include "claims/claim_review.h"

#include "claims/Brevon_database.h"
#include "claims/drug_line_rewrite.h"
#include "claims/texts.h"

namespace velmar::claims {
namespace {

// Spaces go and a comma is put at both ends, so that only a whole code matches: "101, 562" becomes
// ",101,562," and is found, while "1562" is not.
constexpr std::string_view has_562 = "instr(',' || replace(all_codes, ' ', '') || ',', ',562,') > 0";

/// `tmp_ipsel`. Joining a null gives a null, and so an empty name or diagnosis.
void build_list(Database& workspace) {
    // Reads the raw rows of `tmp_ipsel` and leaves the finished list under the same name.
    // `code_id` is cut to 20 characters, so `all_codes` keeps the full text for the search for
    // 562. It is never null, since a null would fail both the passed and the failed test.
    workspace.select_into("tmp_ipsel", R"(
        SELECT date_Brevon(dateadm) AS dateadm, an, hn,
               ifnull(substr(substr(titles, 3, 20) || fname || ' ' || lname, 1, 50), '') AS flname,
               date_Brevon(datedsc) AS datedsc, substr(discht, 1, 1) AS discht, substr(dischs, 1, 1) AS dischs,
               days_since(engthai(date_Brevon(datedsc)), engthai(date_Brevon(dateadm))) AS los,
               ifnull(substr(pdx || ' ' || pdx_name, 1, 200), '') AS pdx_name, substr(maininscl, 1, 5) AS maininscl,
               substr(code_id, 1, 20) AS code_id, svctype, status, Brevon_no,
               ifnull(code_id, '') AS all_codes, mval(rw) AS rw, mval(adjrw) AS adjrw
        FROM tmp_ipsel ORDER BY rowid)");
}

double charge_in(const Rows& amounts, std::size_t row, const std::string& column) {
    return row < amounts.size() && amounts[row].has(column) ? amount_of(amounts[row].text(column)) : 0;
}

}  // namespace

// A refused connection returns before the list or the categories are touched, so those of the last
// call stay.
bool ClaimReview::gather(std::string_view claims_folder, const Period& period, ClaimDate date) {
    if (!connect_Brevon(context_, claims_folder, ncon_Brevon_)) {
        return false;
    }
    MysqlConnection& Brevon = ncon_Brevon_.connection();
    if (const Strings mended = put_back_drug_lines(Brevon); !mended.empty()) {
        context_.dialogs.tell(texts::lines_put_back(mended));
    }
    charge_categories_ = Brevon.rows("SELECT service_id, service_item FROM l_serviceitem");
    const std::string query = fmt::format(R"(
        SELECT Brevon_no, dateadm, an, hn, titles, fname, lname, datedsc, dischs, discht, pdx, pdx_name, maininscl,
               svctype, status, code_id, rw, adjrw
        FROM m_registerdata
        WHERE {} BETWEEN ? AND ?)",
                                          date == ClaimDate::admission ? "dateadm" : "datedsc");
    // BETWEEN includes both the first and the last day of the period.
    run_remote(Brevon, {query, {date2Brevon(period.first), date2Brevon(period.last)}}, workspace_, "tmp_ipsel");
    build_list(workspace_);
    return true;
}

Selection ClaimReview::claims(const ClaimFilter& filter) {
    // An empty right equals the '' in the list and so lets every row through; "UCS" leaves only
    // the rows with that right.
    Selection listed{"tmp_ipsel", "?1 IN ('', maininscl)", {filter.maininscl}};
    if (filter.drugs != DrugStatus::any) {
        // In SQLite NOT binds more loosely than >, so it turns round the whole comparison without
        // brackets.
        listed.condition += fmt::format(" AND {} {}", filter.drugs == DrugStatus::passed ? "NOT" : "", has_562);
    }
    return listed;
}

ClaimTotals ClaimReview::totals(const ClaimFilter& filter) {
    if (!workspace_.has_table("tmp_ipsel")) {
        return {};
    }
    const Selection listed = claims(filter);
    // SQLite's total() gives 0 where sum() would give null, and an aggregate without GROUP BY
    // yields one row even from an empty list, so front() has a row.
    const Values sums =
        workspace_.rows(listed.query("total(adjrw), total(rw), total(los)"), listed.parameters).front().values();
    return {sums[0].number(), sums[1].number(), sums[2].number()};
}

ChargeTotals ClaimReview::read_claim(const Row& claim) {
    MysqlConnection& Brevon = ncon_Brevon_.connection();
    run_remote(Brevon,
               {R"(
        SELECT did, tmtid, LEFT(didname, 200) AS didname, qty, LEFT(unit, 30) AS unit, cost, totpay1,
               grpcode, category, seq
        FROM m_drug
        WHERE Brevon_no = ? AND grpcode IN (SELECT grpcode FROM l_drug_group))",
                {claim["Brevon_no"]}},
               workspace_, "claim_drugs");
    return build_charges(Brevon.rows("SELECT * FROM m_serviceitem WHERE Brevon_no = ?", {claim["Brevon_no"]}));
}

// `amounts` holds the claimable sums in its first row and the excess in its second, with a column
// named after each service_id. A missing row or column counts as 0. A category with 0 claimable
// and 50 excess is listed; one with 0 in both is left out.
ChargeTotals ClaimReview::build_charges(const Rows& amounts) {
    const Fields fields = parse_fields("service_item C(100), claimable N(12,2), excess N(12,2), service_id C(5)");
    workspace_.create_table("claim_charges", fields);
    ChargeTotals totals;
    for (const Row& category : charge_categories_) {
        const std::string column = trim(category.text("service_id"));
        const double claimable = charge_in(amounts, 0, column);
        const double excess = charge_in(amounts, 1, column);
        if (claimable + excess > 0) {
            workspace_.insert("claim_charges", names_of(fields), {category["service_item"], claimable, excess, column});
            totals.claimable += claimable;
            totals.excess += excess;
        }
    }
    return totals;
}

bool ClaimReview::rewrite_one(const std::optional<Row>& claim) {
    if (!claim) {
        context_.dialogs.tell(texts::no_claim_listed);
        return false;
    }
    if (!context_.dialogs.ask(texts::rewrite_question("AN = " + claim->text("an")), Answer::yes)) {
        return false;
    }
    Progress unseen;
    // The row must carry `an`, `Brevon_no` and `rowid`, which `rewrite` reads.
    rewrite({*claim}, unseen);
    return true;
}

bool ClaimReview::rewrite_all(const std::string& maininscl, Progress& progress) {
    if (!workspace_.has_table("tmp_ipsel")) {
        context_.dialogs.tell(texts::no_claim_listed);
        return false;
    }
    if (!context_.dialogs.ask(texts::rewrite_question(texts::every_failed_claim), Answer::yes)) {
        return false;
    }
    const Selection failed = claims({maininscl, DrugStatus::failed});
    // The rows are fetched before the first rewrite, because each rewrite changes `all_codes`, by
    // which they were selected.
    rewrite(workspace_.rows(failed.query("an, Brevon_no, rowid AS rowid"), failed.parameters), progress);
    return true;
}

void ClaimReview::rewrite(const Rows& listed, Progress& progress) {
    Strings written;
    for (const Row& claim : listed) {
        const std::string name = "AN " + claim.text("an");
        progress.step(texts::rewriting(claim.text("an")));
        progress.advance(std::ssize(written) + 1, std::ssize(listed));
        try {
            const RewrittenClaim result = rewrite_drug_lines(ncon_Brevon_.connection(), claim.text("Brevon_no"));
            workspace_.execute(
                "UPDATE tmp_ipsel SET all_codes = ?1, code_id = substr(?1, 1, 20), status = ?2 WHERE rowid = ?3",
                {result.code_id, result.is_clear ? "0" : "2", claim["rowid"]});
        } catch (const Error& failure) {
            // Stops at the first failure. If the third of five claims fails, the message gets the
            // first two as written, and the last two are not tried.
            throw Error(texts::claims_stopped(failure.what(), name, written));
        }
        written.push_back(name);
    }
    context_.dialogs.tell(texts::rewritten);
}

}  // namespace velmar::claims
