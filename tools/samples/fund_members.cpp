/*
 * Writes one made-up set of members in two forms: a DBF table, with or without a closing timestamp
 * column, and a fixed-width text in the Thai code page. Every writer takes its people from
 * members_of, so equal options give the same people in each file.
 */
#include "core/zetudf/dates.h"
#include "platform/dbf.h"
#include "platform/thai_code_page.h"
#include "samples/claims.h"
#include "samples/people.h"

namespace velmar::samples {
namespace {

// Starts a new Dice from the seed on each call, which makes the list repeatable. The ages of 20 to
// 60 hold on the first day of the period.
std::vector<Person> members_of(const SampleOptions& options) {
    Dice dice(options.seed);
    std::vector<Person> members;
    for (int number = 1; number <= options.rows; ++number) {
        members.push_back(make_person(dice, number, {.youngest = 20, .oldest = 60}, options.from));
    }
    return members;
}

std::string title_of(const Person& person) {
    return person.female ? "นาง" : "นาย";
}

Sample write_member_table(const Path& table, const SampleOptions& options, bool with_update_stamp) {
    Fields fields = parse_fields(
        "pid C(13), hn C(15), kumnum C(20), name C(60), dob D, sex C(1), regdatetim T, "
        "dateeff D, dateexp D, cspid C(13), csname C(60), lastupd T");
    // Cuts off lastupd, leaving 11 of the 12 fields. It works only while lastupd stays last in the
    // list.
    fields.resize(fields.size() - (with_update_stamp ? 0 : 1));
    const std::vector<Person> members = members_of(options);
    write_file(table, dbf_bytes(fields, [&](const auto& take) {
                   for (const Person& member : members) {
                       const std::string name = member.name + " " + member.lname;
                       // Values follow the order of the field list. The member's own cid and name
                       // come again as cspid and csname.
                       take({member.cid, member.hn, title_of(member), name, d2c(member.birth),
                             member.female ? "2" : "1", ttot({options.from, 9}), d2c(options.from), d2c(options.to),
                             member.cid, name, ttot({options.to, 9})});
                   }
               }));
    return {.rows = options.rows};
}

// The text must not be longer than the width, since the unsigned difference would wrap round to a
// huge count. A cid of 13 digits padded to 26 gets 13 spaces.
std::string padded(const std::string& text, std::size_t width) {
    return text + std::string(width - length(text), ' ');
}

}  // namespace

Sample write_ofc_members(const Path& table, const SampleOptions& options) {
    return write_member_table(table, options, false);
}

Sample write_lgo_members(const Path& table, const SampleOptions& options) {
    return write_member_table(table, options, true);
}

Sample write_sss_members(const Path& text, const SampleOptions& options) {
    std::string lines;
    for (const Person& member : members_of(options)) {
        // Nothing separates the columns, so a reader finds them by position: the padded ones take
        // 26 + 15 + 30 + 30 = 101 places, and the end date and the birth date follow.
        lines += padded(member.cid, 26) + padded(title_of(member), 15) + padded(member.name, 30) +
                 padded(member.lname, 30) + date2Brevon(options.to) + date2Brevon(member.birth) + "\r\n";
    }
    write_file(text, to_thai_code_page(lines));
    return {.rows = options.rows};
}

}  // namespace velmar::samples
