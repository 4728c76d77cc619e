/*
 * Finds rows dated after the death of their person by asking the rights service.
 * `rows_after_death` gathers the persons of one table, `deaths_among` sends them as one list, and
 * the replies are then held against the same rows. Persons without an answer pile up over the
 * tables until `tell_unchecked` reports them.
 */
#include "check21/death_check.h"

#include "check21/texts.h"
#include "core/remote_texts.h"

namespace velmar::check21 {

std::vector<std::int64_t> DeathCheck::rows_after_death(std::string_view table, std::string_view code) {
    const char* date_field = code.starts_with("NC9999") ? "date_exam" : "date_serv";
    Statement row = context_.workspace.prepare(
        Selection{table, "cid <> ''"}.query(fmt::format("rowid, trim(cid), {}", date_field)));
    std::string list;
    while (row.next()) {
        list += pids_entry(row.text_view(2), row.text_view(1));
    }
    if (list.empty()) {
        return {};
    }
    const Deaths deaths = deaths_among(list);
    std::vector<std::int64_t> rows;
    // Runs the same statement a second time. Dates are compared as text and strictly, so a service
    // on the day of death is not reported, nor is a row with an empty date.
    for (row.reset(); row.next();) {
        if (const auto death = deaths.find(row.text_view(1));
            death != deaths.end() && row.text_view(2) > death->second) {
            rows.push_back(row.value(0).integer());
        }
    }
    return rows;
}

DeathCheck::Deaths DeathCheck::deaths_among(const std::string& list) {
    // After one failure the later tables get the same error at once, without asking the service
    // again.
    if (!failure_.empty()) {
        throw Error(failure_);
    }
    try {
        Deaths deaths;
        std::size_t records = 0;
        std::size_t refused_logins = 0;
        std::string first_status;
        // A refused login leaves nobody unchecked: the run has failed.
        std::set<std::string, std::less<>> unchecked;
        std::set<std::string> unchecked_statuses;
        std::size_t unchecked_without_id = 0;
        rights_list_records(context_, login_, list, [&](const RightsRecord& record) {
            if (records++ == 0) {
                first_status = record.wsStatus;
            }
            refused_logins += record.is_refused_login() ? 1 : 0;
            if (!record.is_answer()) {
                unchecked_statuses.insert(rights_status_text(record.wsStatus));
                if (record.personId.empty()) {
                    ++unchecked_without_id;
                } else {
                    unchecked.insert(record.personId);
                }
            } else if (record.wsStatus == rights_found && !record.deathDate.empty()) {
                // If a person comes up more than once, the first date of death stays.
                deaths.emplace(record.personId, record.deathDate);
            }
        });
        if (records == 0) {
            throw Error(check21_texts::reply_without_persons);
        }
        // Only when every record is a refused login has the whole request failed; otherwise the
        // refused ones count as unchecked persons.
        if (refused_logins == records) {
            throw Error(remote_texts::rights_login_refused(rights_status_text(first_status)));
        }
        // Reached only when the reply was usable, so a failed request adds nobody to the
        // unchecked. The set counts a person found in several tables once, whereas records without
        // a number are counted one by one.
        unchecked_.merge(unchecked);
        unchecked_statuses_.merge(unchecked_statuses);
        unchecked_without_id_ += unchecked_without_id;
        return deaths;
    } catch (const Error& failure) {
        failure_ = check21_texts::deaths_not_checked(failure.what());
        throw Error(failure_);
    }
}

void DeathCheck::tell_unchecked(Dialogs& dialogs) const {
    if (const std::size_t persons = unchecked_.size() + unchecked_without_id_; persons > 0) {
        dialogs.tell(check21_texts::persons_not_checked_for_death(
            persons, {unchecked_statuses_.begin(), unchecked_statuses_.end()}));
    }
}

}  // namespace velmar::check21
