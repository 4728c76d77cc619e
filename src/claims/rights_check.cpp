/*
 * Asks a rights service about insured persons in two ways: one person for the screen and the
 * printout, or a whole population table as a batch. For one person, check_rights keeps the login
 * in the context and sends the request; rights_answer and print_rights then read the answer back
 * from the workspace table v_Lumant, so they depend on a request made earlier. The batch takes its
 * login from the settings instead. It loads the chosen file into population, updates that table
 * person by person and writes it to a second file, also when it had to stop halfway.
 */
#include "claims/rights_check.h"

#include "claims/member_files.h"
#include "claims/texts.h"
#include "core/remote_texts.h"
#include "core/settings.h"
#include "core/table_export.h"
#include "core/zetudf/dates.h"

namespace velmar::claims {
namespace {

// Compared with the length after trimming, so blanks around a number do not help it to pass.
constexpr std::size_t citizen_number_length = 13;
// Goes with the pid of each person in a batch request, so all persons of a run are asked about for
// one and the same day.
constexpr std::string_view recheck_date = "20141105";

// Gives one of three texts: no data, alive, or dead since a day. rights_answer compares the result
// with texts::alive, so a living person must get exactly that text. It reads v_Lumant without
// checking that the table exists; the caller does that first.
std::string status_of(Context& context) {
    // A refusal may repeat the number that was asked about.
    if (context.workspace.count("v_Lumant", "cvalue <> '' AND col_name <> 'person_id'") == 0) {
        return texts::no_rights_data;
    }
    const std::string death = rights_value(context, "deathDate");
    // A death date 2014-11-05 gives the year 2014, shown as 2557, and the remaining six characters
    // "-11-05" are appended as they stand. For an empty date the year is worked out too but not
    // used.
    const int year = static_cast<int>(leading_number(left(death, 4)));
    return death.empty() ? texts::alive : texts::dead_since(year + buddhist_era_offset, middle(death, 4, 6));
}

// Reads the login from the settings and leaves p_uc_user and p_uc_pass alone, so a batch does not
// replace the login a user typed in for single questions.
RightsLogin batch_login(const Context& context) {
    return {service_setting(context.dfPath, "RIGHTS_USER="),
            secret_setting(context.dfPath, "services.ini", "RIGHTS_PASSWORD=")};
}

// Gives the first record of the reply. A reply without records becomes an Error, which
// recheck_population turns into the message that the batch stopped.
RightsRecord ask_about(Context& context, const RightsLogin& login, std::string_view pid) {
    std::vector<RightsRecord> records;
    rights_list_records(context, login, pids_entry(recheck_date, pid),
                        [&](const RightsRecord& record) { records.push_back(record); });
    // Must come before front(), which is undefined on an empty vector.
    if (records.empty()) {
        throw Error(remote_texts::rights_reply_unreadable);
    }
    require_answer(records.front());
    return records.front();
}

// Brings one row of population up to date. Rows are addressed by rowid, not by pid, so two rows
// with the same pid are asked about and updated separately.
void recheck_person(Context& context, const RightsLogin& login, const Row& person) {
    Workspace& workspace = context.workspace;
    const RightsRecord found = ask_about(context, login, person.text("pid"));
    // Notes the answer in tmp_Lumant before the comparison, so persons whose unit does not match
    // are recorded there as well.
    workspace.insert(
        "tmp_Lumant", {"cid", "wsstatus", "ddeath", "hmainop", "hospsub", "subinscl", "dateexp"},
        {found.personId, found.wsStatus, found.deathDate, found.hmainOp, found.hsub, found.subinscl, found.expdate});
    // The answer counts as a match when it names a unit and that unit equals the trimmed hmain_op
    // of the row. An empty answer never matches, even against an empty hmain_op; without the first
    // test two blanks would count as equal.
    if (!found.hmainOp.empty() && found.hmainOp == trim(person.text("hmain_op"))) {
        workspace.execute("UPDATE population SET hospsub = ?, inscl = ?, expdate = ? WHERE rowid = ?",
                          {found.hsub, found.subinscl, found.expdate, person["record"]});
    } else {
        // Without a match just status_reg changes; hospsub, inscl and expdate keep their loaded
        // values. A match in turn leaves status_reg as it was.
        workspace.execute("UPDATE population SET status_reg = '0' WHERE rowid = ?", {person["record"]});
    }
}

/// Gives what the user is to be told.
Message recheck_population(Context& context, const RightsLogin& login, Progress& progress) {
    Workspace& workspace = context.workspace;
    workspace.create_table("tmp_Lumant", parse_fields("cid C(13), wsstatus C(5), ddeath C(10), hmainop C(5), "
                                                      "hospsub C(5), subinscl C(2), dateexp C(10)"));
    // The list is read in full before the first update, and in a fixed order, so the number of
    // persons done tells which rows have been handled.
    const Rows persons = workspace.rows("SELECT rowid AS record, pid, hmain_op FROM population ORDER BY rowid");
    progress.step(texts::rechecking);
    for (std::int64_t done = 0; done < std::ssize(persons); ++done) {
        progress.advance(done, std::ssize(persons));
        try {
            recheck_person(context, login, persons[done]);
        } catch (const Error& failure) {
            // `done` is the index of the person that failed and so the number finished before: a
            // failure at index 3 of 10 reports the first 3 of 10. Returning rather than rethrowing
            // lets the caller still write the file.
            return texts::recheck_stopped(failure.what(), done, std::ssize(persons));
        }
    }
    return texts::rechecked(std::ssize(persons));
}

}  // namespace

RightsInput check_rights(Context& context, const RightsLogin& login, std::string_view citizen_number) {
    // The login is stored before any check, so it is kept even when the input is then refused. The
    // tests and the request work on these trimmed copies.
    context.p_uc_user = trim(login.user);
    context.p_uc_pass = trim(login.password);
    if (context.p_uc_user.empty() || context.p_uc_pass.empty()) {
        context.dialogs.tell(texts::no_login);
        return RightsInput::login_missing;
    }
    if (length(trim_view(citizen_number)) < citizen_number_length) {
        context.dialogs.tell(texts::short_citizen_number);
        return RightsInput::number_too_short;
    }
    Lumant_token(context, {context.p_uc_user, context.p_uc_pass}, trim_view(citizen_number));
    return RightsInput::accepted;
}

RightsAnswer rights_answer(Context& context) {
    // status_of counts rows in this table, so a missing table has to be caught here. The default
    // answer has no values and is not alarming.
    if (!context.workspace.has_table("v_Lumant")) {
        return {};
    }
    const auto value = [&](const std::string& element) { return rights_value(context, element); };
    // Pairs a code with its name: "hmain" is joined from the elements hmain and hmain_name. The "
    // : " stays even if both are empty.
    const auto with_name = [&](const std::string& element) {
        return value(element) + " : " + value(element + "_name");
    };
    const std::string status = status_of(context);
    return {{
                {"la_maininscl", with_name("maininscl")},
                {"la_subinscl", with_name("subinscl")},
                {"la_cardid", value("cardid")},
                {"la_hmain", with_name("hmain")},
                {"la_hsub", with_name("hsub")},
                {"la_startdate", datethai(t2date(value("startdate")))},
                {"la_expdate", datethai(t2date(value("expdate")))},
                {"la_flname", value("fname") + " " + value("lname")},
                {"la_pid", value("person_id")},
                {"la_status", status},
            },
            status != texts::alive};
}

void print_rights(Context& context) {
    // A table of one row gives the layout a single record to print; the contents come from the
    // values of rights_answer.
    context.workspace.select_into("one_page", "SELECT 1 AS page");
    print_layout(context, "re_Lumant", {"one_page"}, rights_answer(context).values);
}

void recheck_rights(Context& context, Progress& progress) {
    const RightsLogin login = batch_login(context);
    const std::optional<Path> source = context.dialogs.choose_file({.extensions = "dbf"});
    if (!source) {
        return;
    }
    load_table_with(context.workspace, "population", *source,
                    {"pid", "hmain_op", "hospsub", "inscl", "expdate", "status_reg"});
    const std::optional<Path> target = context.dialogs.choose_new_file({.extensions = "dbf"});
    if (!target) {
        return;
    }
    // The file is written before the user hears the outcome. After a stop it holds the new state
    // of the persons already done and the loaded state of the rest.
    const Message outcome = recheck_population(context, login, progress);
    write_dbf(context.workspace, {"population"}, *target);
    context.dialogs.tell(outcome);
}

}  // namespace velmar::claims
