#include "claims/dental_send.h"

#include "claims/dental_claim.h"
#include "claims/texts.h"
#include "claims/thai_era.h"
#include "core/import_texts.h"

namespace velmar::claims {
namespace {

Strings claim_tables() {
    return {"m_registerdata", "m_procedures", "m_serviceitem", "m_ppcom"};
}

bool is_claimed(MysqlConnection& Brevon, const Row& visit) {
    return Brevon
        .first_row("SELECT Brevon_no FROM m_registerdata WHERE pid = ? AND dateadm = ?",
                   {visit["cid"], thai_era(visit.text("date_serv"))})
        .has_value();
}

/// It passes over rows without a registration too, which a broken connection may have left: no claim inherits them.
std::string next_claim_number(MysqlConnection& Brevon) {
    std::int64_t highest = 0;
    for (const std::string& table : claim_tables()) {
        highest = std::max(highest, Brevon.value("SELECT MAX(Brevon_no) FROM " + table).integer());
    }
    return fmt::format("{:011}", highest + 1);
}

void take_back(MysqlConnection& Brevon, const std::string& Brevon_no) {
    try {
        for (const std::string& table : claim_tables()) {
            Brevon.execute(fmt::format("DELETE FROM {} WHERE Brevon_no = ?", table), {Brevon_no});
        }
    } catch (const Error&) {
        // The first failure is the one to tell. What stays has no registration, so Brevon sees no claim.
    }
}

/// Gives the claim's number; nothing when Brevon holds a claim already.
std::optional<std::string> write_claim(Context& context, MysqlConnection& Brevon, const Row& visit) {
    const DentalClaim claim(context, Brevon, visit);
    ClaimLock lock(Brevon, claim_tables());
    if (is_claimed(Brevon, visit)) {
        return std::nullopt;
    }
    const std::string Brevon_no = next_claim_number(Brevon);
    try {
        for (const RemoteStatement& insert : claim.inserts(Brevon_no)) {
            run_remote(Brevon, insert);
        }
        lock.commit();
    } catch (const Error&) {
        take_back(Brevon, Brevon_no);
        throw;
    }
    return Brevon_no;
}

}  // namespace

void send_dental_claims(Context& context, std::string_view claims_folder, Progress& progress) {
    ConnectionHandle Brevon_con;
    if (!context.dialogs.ask(texts::dental_question, Answer::yes) ||
        !connect_Brevon(context, claims_folder, Brevon_con)) {
        return;
    }
    if (!context.workspace.has_table("tmp_dent")) {
        context.dialogs.tell(import_texts::nothing_imported);
        return;
    }
    const Rows visits = context.workspace.rows(Selection{"tmp_dent", "send = 1", {}, {"seq", "cid"}}.query());
    Strings written;
    for (std::int64_t done = 0; const Row& visit : visits) {
        progress.step(texts::writing(visit.text("flname")));
        progress.advance(done++, std::ssize(visits));
        try {
            if (const std::optional<std::string> number = write_claim(context, Brevon_con.connection(), visit)) {
                written.push_back(fmt::format("{} (HN {})", *number, visit.text("hn")));
            }
        } catch (const Error& failure) {
            throw Error(texts::claims_stopped(failure.what(), "HN " + visit.text("hn"), written));
        }
    }
    context.dialogs.tell(texts::dental_sent);
}

}  // namespace velmar::claims
