/*
 * Checks how a 43-file set is read from a ZIP archive, and what the launchers then leave in the
 * workspace to be checked. Tests queue members, either built from the structure tables or written
 * as raw bytes, and import_zip packs and imports them; the results are read back from the tables,
 * from the list cur43 and from the dialogs. Much of it concerns headers that disagree with their
 * rows, where the import must decide between reading by name, reading by field order and refusing.
 * A second group covers encodings, period, stored visits, the older layout and relabelling of
 * units. Answers to dialogs have to be queued before the import or launch that asks.
 */
#include "check43/import.h"

#include "check43/launchers.h"
#include "check43/texts.h"
#include "core/import_texts.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Import43 : public ProgramTest {
protected:
    /// Adds a member with a header line, whose rows give values to just the named fields.
    void member(const std::string& name, const std::string& fields, const Strings& rows,
                const std::string& structure = "") {
        // The stem of the member's name in small letters picks the structure, so a/person.TXT uses
        // st23_person. A structure given by the caller is looked up in the other folder, struc43.
        const std::string file = lower(to_text(to_path(name).stem()));
        opf_as(context, structure.empty() ? "st23_" + file : structure,
               structure.empty() ? folders::struc43_23 : folders::struc43, "layout");
        // The table takes every field of the structure, so the header names them all even when the
        // caller gives values to just a few.
        workspace.create_table("made", fields_of_structure(workspace, "layout"));
        add_rows(workspace, "made", fields, rows);
        // The last row gets no line end. Tests that append a value to each line therefore treat
        // the last one separately.
        members_.emplace_back(name, upper(join(names_of(workspace.fields("made")), "|")) + "\r\n" +
                                        join(lines("SELECT * FROM made"), "\r\n"));
    }

    // Takes the queued members away, so the next import of the same test starts from none. The
    // archive is always written to the same path, and options.zip is set here whatever the caller
    // gave.
    void import_zip(Import43Options options = {}) {
        make_zip(zip, std::exchange(members_, {}));
        options.zip = to_text(zip);
        import43(context, options, progress);
    }

    // Writes the store of one unit. In a row the last value is pro_result, where 1 means that the
    // visit passed.
    void store_visits(std::string_view unit, const Strings& rows) {
        store_table(context.dfPath.store43(unit), "s_service", "hospcode C(5), pid C(15), seq C(16), pro_result N(1)",
                    rows);
    }

    Strings result_list() { return lines("SELECT tabname, nrec, recafter, pok FROM cur43"); }

    /// The header line of a structure: its field names in capitals.
    std::string header_of(const std::string& structure, Folder folder) {
        // Loads the structure under the name layout, as member does, and returns a text of its
        // own, so later calls do not change it.
        opf_as(context, structure, folder, "layout");
        return upper(join(names_of(fields_of_structure(workspace, "layout")), "|"));
    }

    const Path zip = folder / "f43.zip";
    std::vector<std::pair<std::string, std::string>> members_;
};

// PERSON appears twice, in two folders and with other capitals, and the rows of both are added
// together. PERSON.csv is ignored, and CHRONIC is listed with 0 rows since it has just a header.
// The table home of the first import must be gone after the second.
TEST_F(Import43, LoadsJustTheListedMembersOfTheChosenZip) {
    member("HOME.txt", "hospcode|hid", {"99001|1"});
    import_zip();

    member("a/person.TXT", "hospcode|pid|cid|name", {"99001|1|1|สมชาย李"});
    member("b/PERSON.txt", "hospcode|pid|cid|name", {"99002|1|2|สมศรี"});
    member("CHRONIC.txt", "hospcode", {});
    members_.emplace_back("PERSON.csv", "99001|x");
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("CHRONIC|0|0|0", "PERSON|2|0|2"));
    EXPECT_THAT(lines("SELECT name FROM person"), ElementsAre("สมชาย李", "สมศรี"));
    EXPECT_FALSE(workspace.has_table("home"));
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

TEST_F(Import43, EachValueGoesToTheFieldThatItsHeaderNames) {
    // One member with its header and rows, the query that reads it back, the rows it must give and
    // a part of one message. Refused members are recognised by a cur43 that has 0 rows.
    struct Case {
        const char* name;
        std::string bytes;
        const char* query;
        Strings stored;
        const char* told;
    };
    const std::string older_address = header_of("s43t_address", folders::struc43);
    const std::string diagnoses = header_of("st23_diagnosis_opd", folders::struc43_23);
    const std::string persons = header_of("st23_person", folders::struc43_23);
    // 32 names remain of the 33, while the rows made below still carry a value for each field.
    const std::string without_surname = replace_all(persons, "|LNAME", "");
    // Every value of PERSON: its 33 fields, the last one the mobile number.
    const auto person = [](std::string_view mobile) {
        // The birth date is the tenth value. The 21 separators after it leave the eleventh to the
        // thirtieth empty, so the update time lands in the 31st, 02 in the 32nd and the mobile
        // number in the 33rd.
        return fmt::format("99001|111|1||001|ทองใบ|ใจดี|h1|1|19800101|{}20240101120000|02|{}\r\n", std::string(20, '|'),
                           mobile);
    };
    const char* every_value = "SELECT pid, name, lname, hn, sex, birth, d_update, mobile FROM person";
    // In the first case the row without a mobile number ends with an empty value, which could be a
    // mere separator at the end. The row ending in 081 shows that the 33rd place really holds a
    // value, so the rows are read in field order and ใจดี reaches lname. With "|x|y" added a row
    // has 35 values, more than the 32 names and the 33 fields, and no reading fits.
    const Case cases[] = {
        // The header lacks a name whose values the rows carry, though their last values are often empty.
        {"PERSON.txt",
         without_surname + "\r\n" + person("") + person("081"),
         every_value,
         {"1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|", "1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|081"},
         "PERSON.txt : บรรทัดแรกไม่มีชื่อ LNAME แต่ข้อมูลมีค่าของฟิลด์นี้ จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง"},
        {"PERSON.txt",
         replace_all(persons, "|MOBILE", "") + "\r\n" + person("") + person("081"),
         every_value,
         {"1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|", "1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|081"},
         "PERSON.txt : บรรทัดแรกไม่มีชื่อ MOBILE แต่ข้อมูลมีค่าของฟิลด์นี้ จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง"},
        // In another order, over rows that hold a value more than it names and fit the fields' places.
        {"PERSON.txt",
         "CID|HOSPCODE" + without_surname.substr(without_surname.find("|PID")) + "\r\n" + person("081"),
         every_value,
         {"1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|081"},
         "PERSON.txt : บรรทัดแรกไม่มีชื่อ LNAME แต่ข้อมูลมีค่าของฟิลด์นี้ จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง"},
        // Rows longer than both its names and the fields.
        {"PERSON.txt",
         "CID|HOSPCODE" + without_surname.substr(without_surname.find("|PID")) + "\r\n" +
             replace_all(person("081"), "\r\n", "|x|y\r\n"),
         "SELECT count(*) FROM cur43",
         {"0"},
         "PERSON.txt : รับข้อมูลไม่ได้ บรรทัดแรกมีชื่อฟิลด์ 32 ชื่อ โครงสร้างมี 33 ฟิลด์ แต่ข้อมูล 1 บรรทัด จาก 1 บรรทัดที่ตรวจ มีข้อมูลมากกว่านั้น"},
        {"PERSON.txt",
         replace_all(persons, "BIRTH", "BRITH") + "\r\n" + person("081"),
         every_value,
         {"1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|081"},
         "BRITH=BIRTH"},
        // Rows that end with a separator, under a header that names every field, carry no value it lacks.
        {"PERSON.txt",
         replace_all(replace_all(persons, "BIRTH", "BRITH"), "HOSPCODE|CID", "CID|HOSPCODE") + "\r\n" +
             replace_all(replace_all(person("081"), "99001|111|", "111|99001|"), "\r\n", "|\r\n"),
         every_value,
         {"1|ทองใบ|ใจดี|h1|1|19800101|20240101120000|081"},
         "BRITH=BIRTH"},
        {"PERSON.txt",
         "HOSPCODE|PID|CID|PID|NAME\r\n99001|1|111|2|ทองใบ\r\n",
         "SELECT pid, cid, name FROM person",
         {"1|111|ทองใบ"},
         "ไม่ได้รับ PID ที่ซ้ำกับชื่อก่อนหน้า"},
        {"PERSON.txt",
         "HOSPCODE|PID|CID|NAME|X" + std::string(1, '\0') + "\x1B\tY\xC2\x85Z\r\n99001|1|111|ทองใบ|z\r\n",
         "SELECT pid, cid, name FROM person",
         {"1|111|ทองใบ"},
         "ไม่ได้รับ X<00><1B><09>Y<85>Z ซึ่งโครงสร้างไม่มี"},
        {"PERSON.txt",
         "PID|HOSPCODE|NAME|CID\r\n1|99001|ทองใบ|111\r\n",
         "SELECT hospcode, pid, cid, name, hn FROM person",
         {"99001|1|111|ทองใบ|"},
         "PERSON.txt : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก"},
        {"SERVICE.txt",
         "hospcode|pid|hn|seq|date_serrv|cid\n99001|1|h|s|20240101|111\n",
         "SELECT hospcode, pid, seq, date_serv, cid FROM service",
         {"99001|1|s|20240101|111"},
         "DATE_SERRV=DATE_SERV"},
        {"PERSON.txt",
         "HOSPCODE|CID|NAME\r\n99001|111|ทองใบ\r\n",
         "SELECT hospcode, pid, cid, name FROM person",
         {"99001||111|ทองใบ"},
         "PID, HID"},
        {"ADDRESS.txt",
         older_address + "|CID\r\n99001|1|||||||||||||||02|081|20240101|111\r\n",
         "SELECT hospcode, pid, changwat, d_update, cid FROM address",
         {"99001|1||20240101|111"},
         "ไม่ได้รับ TELEPHONE, MOBILE ซึ่งโครงสร้างไม่มี"},
        {"SERVICE.txt",
         diagnoses + "\r\n99001|1|s|20240101|1|J00|00100|p|20240101|111\r\n",
         "SELECT count(*) FROM cur43",
         {"0"},
         "SERVICE.txt : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม DIAGNOSIS_OPD ในข้อมูล 43 แฟ้ม"},
        {"PERSON.txt",
         header_of("st_pat", folders::struc12_2553) + "\r\n99001|HN1\r\n",
         "SELECT count(*) FROM cur43",
         {"0"},
         "บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม PAT ในข้อมูล 12 แฟ้ม"},
    };
    for (const Case& each : cases) {
        members_.emplace_back(each.name, each.bytes);
        import_zip();
        EXPECT_THAT(lines(each.query), ElementsAreArray(each.stored)) << each.bytes;
        const Strings told = dialogs.take_texts();
        // Several messages may come from one import, so the expected text has to be in one of
        // them.
        EXPECT_THAT(told, Contains(HasSubstr(each.told))) << each.bytes;
        // A header name may contain a NUL character. The message writes it as <00>; the raw
        // character must not reach a dialog.
        EXPECT_THAT(told, Each(Not(HasSubstr(std::string(1, '\0'))))) << each.bytes;
    }
}

/// A member written by an exporter of its own habits: the fields that it names and writes, whether each line ends
/// with a separator, and one row that it writes with a separator too many within a value.
struct Exported {
    // Each row holds as many values as the header has names, in the same order; the methods that
    // change columns rely on it. They return a changed copy, so calls can be chained.
    std::string file;
    Strings header;
    std::vector<Strings> rows;

    // Removes the name and its value from each row alike, so header and rows still agree. The
    // field must be in the header.
    Exported without(const std::string& field) const {
        Exported less = *this;
        const auto at = std::ranges::find(less.header, field) - less.header.begin();
        less.header.erase(less.header.begin() + at);
        for (Strings& row : less.rows) {
            row.erase(row.begin() + at);
        }
        return less;
    }
    // Moves names and values together. Read by name the result is the same as before; read in
    // field order the two values would change places.
    Exported swapped(const std::string& a, const std::string& b) const {
        Exported other = *this;
        const auto i = std::ranges::find(other.header, a) - other.header.begin();
        const auto j = std::ranges::find(other.header, b) - other.header.begin();
        std::swap(other.header[i], other.header[j]);
        for (Strings& row : other.rows) {
            std::swap(row[i], row[j]);
        }
        return other;
    }
    /// The header writes `name` in the place of the field `from`.
    Exported named(const std::string& from, const std::string& name) const {
        // Only the header changes, so the values stay under a wrong name. Naming LNAME as NAME
        // gives a header with NAME twice.
        Exported other = *this;
        *std::ranges::find(other.header, from) = name;
        return other;
    }
    // Adds one value to the row by splitting another: p1 becomes p and 1, and all values after it
    // move one place. A Thai letter takes three bytes in UTF-8, so byte 9 of ทองใบ lies after its
    // third letter, giving ทอง and ใบ. The value must not be empty, as its first byte is looked
    // at.
    Exported faulty(std::size_t row, const std::string& field) const {
        Exported other = *this;
        std::string& value = other.rows[row][std::ranges::find(other.header, field) - other.header.begin()];
        // Within the value: after its first letter, or in the middle of the Thai name.
        value.insert(static_cast<unsigned char>(value.front()) < 0x80 ? 1 : 9, "|");
        return other;
    }
    // A separator at the end of a row reads like one more, empty value. Rows and header can end
    // with it independently of each other.
    std::string bytes(bool rows_end_with_separator, bool header_ends_with_separator) const {
        const std::string end = rows_end_with_separator ? "|\r\n" : "\r\n";
        std::string text = join(header, "|") + (header_ends_with_separator ? "|\r\n" : "\r\n");
        for (const Strings& row : rows) {
            text += join(row, "|") + end;
        }
        return text;
    }
};

// A header of 33 names over rows of 33 values. The hospital number h1, h2 and so on tells the rows
// apart, and the values in neighbouring fields that the tests read differ, so a shift by one place
// is visible.
Exported persons(int count = 6) {
    Exported person{
        "PERSON.txt",
        split("HOSPCODE|CID|PID|HID|PRENAME|NAME|LNAME|HN|SEX|BIRTH|MSTATUS|OCCUPATION_OLD|OCCUPATION_NEW|RACE|"
              "NATION|RELIGION|EDUCATION|FSTATUS|FATHER|MOTHER|COUPLE|VSTATUS|MOVEIN|DISCHARGE|DDISCHARGE|"
              "ABOGROUP|RHGROUP|LABOR|PASSPORT|TYPEAREA|D_UPDATE|TELEPHONE|MOBILE",
              '|'),
        {}};
    for (int pid = 1; pid <= count; ++pid) {
        person.rows.push_back(split(fmt::format("99001|{}|{}|1|001|ทองใบ|ใจดี|h{}|1|19800101|1|||1|099|1|||||"
                                                "|1||||||||1|20240101120000|02|081",
                                                3100100000000 + pid, pid, pid),
                                    '|'));
    }
    return person;
}

// Ten fields with PROVIDER as the eighth; a separator within it moves the update time and the
// citizen number, which follow it.
Exported diagnoses() {
    Exported diagnosis{"DIAGNOSIS_OPD.txt",
                       split("HOSPCODE|PID|SEQ|DATE_SERV|DIAGTYPE|DIAGCODE|CLINIC|PROVIDER|D_UPDATE|CID", '|'),
                       {}};
    for (int pid = 1; pid <= 6; ++pid) {
        diagnosis.rows.push_back(
            split(fmt::format("99001|{0}|s{0}|20240101|1|J00|00100|p1|20240101120000|310010000000{0}", pid), '|'));
    }
    return diagnosis;
}

// This layout has TELEPHONE and MOBILE before D_UPDATE and no CID.
Exported older_addresses() {
    Exported address{"ADDRESS.txt",
                     split("HOSPCODE|PID|ADDRESSTYPE|HOUSE_ID|HOUSETYPE|ROOMNO|CONDO|HOUSENO|SOISUB|SOIMAIN|ROAD|"
                           "VILLANAME|VILLAGE|TAMBON|AMPUR|CHANGWAT|TELEPHONE|MOBILE|D_UPDATE",
                           '|'),
                     {}};
    for (int pid = 1; pid <= 6; ++pid) {
        address.rows.push_back(split(fmt::format("99001|{}|1|||||12|||||01|02|03|10|02|081|20240101120000", pid), '|'));
    }
    return address;
}

TEST_F(Import43, AMemberIsReadAsMostOfItsRowsShowNeverAsOneRowDoes) {
    struct Case {
        const char* what;
        Exported member;
        const char* query;
        /// Of the sound rows, in which "?" stands for the row's number, and of the faulty one where there is one.
        std::string sound;
        // The default stands for no faulty row: no row number equals it, so all rows are compared
        // with `sound`.
        std::size_t faulty_row = std::string::npos;
        std::string faulty;
        std::string told;
        std::string not_told;
    };
    const char* person = "SELECT name, lname, hn, sex, birth, d_update, mobile FROM person";
    const char* diagnosis = "SELECT seq, diagtype, diagcode, provider, d_update FROM diagnosis_opd";
    const std::string name_missing = "LNAME ว่างไว้ เพราะบรรทัดแรกไม่มีชื่อนี้";
    const std::string by_place = "จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง";
    // Rows whose last two values are empty, so nothing at their end shows whether a value too many
    // is real or a separator.
    Exported unreachable = persons();
    for (Strings& row : unreachable.rows) {
        row[row.size() - 2] = row.back() = "";
    }
    const Case cases[] = {
        // Its extra value is empty, as the last of every row is, but the values after NAME do not fit their fields.
        {"without LNAME and with no telephone, one row with a separator within NAME",
         unreachable.without("LNAME").faulty(2, "NAME"), person, "ทองใบ||h?|1|19800101|20240101120000|", 2,
         "ทอง||ใบ|h|1|1|", "มีข้อมูลเกินจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 4", by_place},
        {"a header and rows without LNAME, one row with a separator within NAME",
         persons().without("LNAME").faulty(2, "NAME"), person, "ทองใบ||h?|1|19800101|20240101120000|081", 2,
         "ทอง||ใบ|h|1|1|02", "มีข้อมูลเกินจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 4", by_place},
        {"a header and rows without LNAME", persons().without("LNAME"), person,
         "ทองใบ||h?|1|19800101|20240101120000|081", std::string::npos, "", name_missing, by_place},
        {"reordered, one row with a separator within PROVIDER",
         diagnoses().swapped("DIAGTYPE", "DIAGCODE").faulty(3, "PROVIDER"), diagnosis, "s?|1|J00|p1|20240101120000", 3,
         "s4|1|J00|p|1", "มีข้อมูลเกินจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 5", "รับข้อมูลไม่ได้"},
        {"reordered and without CID", diagnoses().swapped("DIAGTYPE", "DIAGCODE").without("CID"), diagnosis,
         "s?|1|J00|p1|20240101120000", std::string::npos, "", "CID ว่างไว้", "รับข้อมูลไม่ได้"},
        {"the older ADDRESS", older_addresses(), "SELECT pid, houseno, changwat, d_update, cid FROM address",
         "?|12|10|20240101120000|", std::string::npos, "", "ไม่ได้รับ TELEPHONE, MOBILE ซึ่งโครงสร้างไม่มี", "รับข้อมูลไม่ได้"},
        {"NAME where LNAME stands", persons().named("LNAME", "NAME").named("BIRTH", "BRITH"), person,
         "ทองใบ|ใจดี|h?|1|19800101|20240101120000|081", std::string::npos, "",
         "บรรทัดแรกไม่มีชื่อ LNAME แต่ข้อมูลมีค่าของฟิลด์นี้ จึงรับข้อมูลตามลำดับฟิลด์ในโครงสร้าง ชื่อคล้ายกัน BRITH=BIRTH",
         "รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก"},
    };
    for (const Case& each : cases) {
        // Each case is imported four times, with and without a separator at the end of rows and
        // header. The expected rows and messages are the same for all four, so such separators
        // must not sway the choice of how to read.
        for (const bool rows_end : {false, true}) {
            for (const bool header_ends : {false, true}) {
                const std::string bytes = each.member.bytes(rows_end, header_ends);
                members_.emplace_back(each.member.file, bytes);
                // Members without CID are taken for the older layout.
                dialogs.answers = {Answer::no};
                import_zip();
                Strings expected;
                // Every row must be present and in its order, the faulty one included; "?" becomes
                // the row's number counted from 1.
                for (std::size_t row = 0; row < each.member.rows.size(); ++row) {
                    expected.push_back(row == each.faulty_row ? each.faulty
                                                              : replace_all(each.sound, "?", std::to_string(row + 1)));
                }
                EXPECT_EQ(lines(each.query), expected) << each.what << " " << rows_end << header_ends << "\n" << bytes;
                const std::string told = join(dialogs.take_texts(), "\n");
                EXPECT_THAT(told, HasSubstr(each.told)) << each.what << " " << rows_end << header_ends;
                EXPECT_THAT(told, Not(HasSubstr(each.not_told))) << each.what << " " << rows_end << header_ends;
                // An answer that no question took is dropped, so it cannot serve a later one.
                dialogs.answers.clear();
            }
        }
    }
}

TEST_F(Import43, EachFaultyRowIsToldHoweverManyThereAre) {
    Exported most = persons(25);
    for (std::size_t row = 0; row < 15; ++row) {
        most = most.faulty(row, "NAME");
    }
    // Half the rows have no mobile number, and so end with "|".
    Exported half = persons();
    // Rows 0, 2 and 4 lose their mobile number. Row 2 is then also split within NAME, so its value
    // too many is an empty one at the end and could pass for a separator; it must still be told.
    for (std::size_t row = 0; row < half.rows.size(); row += 2) {
        half.rows[row].back() = "";
    }
    const std::pair<Exported, Strings> cases[] = {
        {most,
         {"PERSON.txt : มีข้อมูลเกินจำนวนฟิลด์ 15 บรรทัด เริ่มที่บรรทัด 2 (รับไว้ แต่ข้อมูลเลื่อนไปอยู่ผิดฟิลด์)",
          "PERSON.txt : 25 บรรทัดแรกมีข้อมูล 34 ค่า 15 บรรทัด และ 33 ค่า 10 บรรทัด ใกล้เคียงกัน"}},
        {half.faulty(2, "NAME"), {"PERSON.txt : มีข้อมูลเกินจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 4 (รับไว้ แต่ข้อมูลเลื่อนไปอยู่ผิดฟิลด์)"}},
    };
    for (const auto& [member, told] : cases) {
        for (const bool rows_end : {false, true}) {
            members_.emplace_back(member.file, member.bytes(rows_end, false));
            import_zip();
            // Faulty rows are reported but not left out.
            EXPECT_EQ(workspace.count("person"), std::ssize(member.rows)) << rows_end;
            const std::string texts = join(dialogs.take_texts(), "\n");
            for (const std::string& text : told) {
                EXPECT_THAT(texts, HasSubstr(text)) << rows_end;
            }
        }
    }
}

TEST_F(Import43, AppendedFieldsAreLeftOutWithOneMessage) {
    member("CHRONIC.txt", "hospcode|pid|chronic|cid", {"99001|1|I10|111", "99001|2|E11|222"});
    std::string& bytes = members_.back().second;
    // Replacing the line ends reaches the header and the first row, which so gets the value LATER;
    // the last row has no line end and takes its extra value x separately. Each line is then one
    // value longer than the structure.
    bytes = replace_all(bytes, "\r\n", "|LATER\r\n") + "|x";
    import_zip();
    EXPECT_THAT(lines("SELECT pid, chronic FROM chronic"), ElementsAre("1|I10", "2|E11"));
    // Since the header names the extra field, the longer rows are no fault: one message says that
    // LATER was not taken.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(AllOf(HasSubstr("CHRONIC.txt : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก ไม่ได้รับ LATER"),
                                  Not(HasSubstr("มีข้อมูลเกินจำนวนฟิลด์")))));
}

TEST_F(Import43, AnArchiveOfAnotherSetIsToldAsSuch) {
    const std::string person21 = header_of("st_person", folders::struc18_2556);
    const std::string service21 = header_of("st_service", folders::struc18_2556);
    // Both headers belong to the 21-file set, so the archive as a whole can be recognised and not
    // just each member refused.
    members_ = {{"PERSON.txt", person21 + "\r\n99001|111|1\r\n"}, {"SERVICE.txt", service21 + "\r\n99001|1|s\r\n"}};
    import_zip();
    EXPECT_THAT(result_list(), IsEmpty());
    const Strings told = dialogs.take_texts();
    // Stops here on another count, as the lines below index the list.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0],
              "แฟ้ม ZIP ที่เลือกไม่ใช่ข้อมูล 43 แฟ้ม\nแฟ้มในนั้นเป็นของข้อมูล 21 แฟ้ม ให้รับข้อมูลที่ช่องข้อมูล 21 แฟ้ม "
              "ของหน้าจอโปรแกรมตรวจสอบข้อมูลบริการสุขภาพ");
    EXPECT_THAT(told[1], AllOf(HasSubstr("PERSON.txt : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม PERSON ในข้อมูล 21 แฟ้ม"),
                               HasSubstr("SERVICE.txt")));
}

// PERSON is always in UTF-8 and HOME always in the Thai code page, so whichever encoding is asked
// for, one of them differs from it. That one is read in its own encoding and is the one told. CARD
// holds plain ASCII, the same in both, and must not be mentioned.
TEST_F(Import43, EachMemberIsReadInTheEncodingItIsWrittenIn) {
    for (const Encoding asked : {Encoding::utf8, Encoding::thai_code_page}) {
        const std::string text = "HOSPCODE|PID|CID|NAME\r\n99001|1|111|ทองใบ\r\n";
        members_ = {{"PERSON.txt", text},
                    {"CARD.txt", "HOSPCODE|PID|CID\r\n99001|1|111\r\n"},
                    {"HOME.txt", "HOSPCODE|HID|HOUSE\r\n99001|1|" + to_thai_code_page("ทองใบ") + "\r\n"}};
        import_zip({.encoding = asked});
        EXPECT_THAT(lines("SELECT name FROM person UNION ALL SELECT house FROM home"), ElementsAre("ทองใบ", "ทองใบ"));
        EXPECT_THAT(
            dialogs.take_texts(),
            ElementsAre(HasSubstr(asked == Encoding::utf8 ? "HOME.txt : ข้อมูลไม่ใช่ UTF-8 จึงอ่านเป็น ANSI แทน UTF-8"
                                                          : "PERSON.txt : ข้อมูลเป็น UTF-8 จึงอ่านเป็น UTF-8 แทน ANSI")));
    }
}

TEST_F(Import43, ACodePageMemberWhoseThaiIsValidUtf8IsReadInTheCodePage) {
    for (const Encoding asked : {Encoding::utf8, Encoding::thai_code_page}) {
        // In the Thai code page แดง is the bytes E1 B4 A7, which also form a valid three-byte
        // UTF-8 character. The names in these members were chosen alike, so a check for valid
        // UTF-8 alone would take them for UTF-8 and give wrong letters.
        member("PERSON.txt", "hospcode|pid|cid|name|lname", {"99001|1|111|แดง|แพง"});
        member("HOME.txt", "hospcode|hid|villaname", {"99001|1|โนนแดง"});
        member("ADDRESS.txt", "hospcode|pid|cid|villaname", {"99001|1|111|หนองแซง"});
        // The members were built in UTF-8; their texts are turned into the code page in place
        // before they are packed.
        for (auto& [name, text] : members_) {
            text = to_thai_code_page(text);
        }
        import_zip({.encoding = asked});
        EXPECT_THAT(lines("SELECT name || ' ' || lname FROM person UNION ALL SELECT villaname FROM home "
                          "UNION ALL SELECT villaname FROM address"),
                    ElementsAre("แดง แพง", "โนนแดง", "หนองแซง"));
        const Strings told = dialogs.take_texts();
        if (asked == Encoding::thai_code_page) {
            EXPECT_THAT(told, IsEmpty());
        } else {
            // The three members are reported together in one message.
            EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr("PERSON.txt : ข้อมูลไม่ใช่ UTF-8 จึงอ่านเป็น ANSI แทน UTF-8"),
                                                HasSubstr("HOME.txt : ข้อมูลไม่ใช่ UTF-8"),
                                                HasSubstr("ADDRESS.txt : ข้อมูลไม่ใช่ UTF-8"))));
        }
    }
}

// Both ends of October 2024 are included: 20241001 and 20241031 stay. The rows of 20240930, of no
// date and of 20241032 go, so a day that does not exist is not taken for the end of the month.
// CHRONIC keeps its row of the year 2000.
TEST_F(Import43, ThePeriodCutsOnlyTheDatedFiles) {
    member("SERVICE.txt", "hospcode|seq|cid|date_serv",
           {"99001|1|1|20240930", "99001|2|1|20241001", "99001|3|1|20241031", "99001|4|1|", "99001|5|1|20241032"});
    member("CHRONIC.txt", "hospcode|cid|date_diag|chronic", {"99001|1|20000101|ก"});
    // The code page is asked for below, so the one member with Thai text is turned into it.
    members_.back().second = to_thai_code_page(members_.back().second);
    import_zip({.encoding = Encoding::thai_code_page, .period = Period{{2024, 10, 1}, {2024, 10, 31}}});
    EXPECT_THAT(lines("SELECT seq FROM service"), ElementsAre("2", "3"));
    EXPECT_THAT(lines("SELECT chronic FROM chronic"), ElementsAre("ก"));
}

TEST_F(Import43, BadArchivesAreToldAndLeaveNothingToCheck) {
    // A name of blanks counts as no archive chosen: it gives a message and no error. The two names
    // after it do raise errors, which carry the file's name and add no message.
    import43(context, {.zip = " "}, progress);
    write_file(folder / "text.zip", "not a zip");
    for (const char* name : {"text.zip", "missing.zip"}) {
        EXPECT_THAT(error_of([&] { import43(context, {.zip = to_text(folder / name)}, progress); }), HasSubstr(name));
    }
    // The failed imports must leave nothing that could be checked; launch_check says so and
    // returns false.
    EXPECT_FALSE(launch_check(context, Strictness::organisation));
    members_.emplace_back("readme.txt", "x");
    import_zip();
    // The order follows the steps above: the blank name, the launch without data, and the archive
    // whose one member is unknown.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(import_texts::no_zip_chosen.text, import_texts::nothing_imported.text,
                                                  check43_texts::no_known_member.text));
}

TEST_F(Import43, ADamagedMemberIsLeftOutWholeAndTheRestLoads) {
    member("HOME.txt", "hospcode|hid", {"99001|1"});
    member("VILLAGE.txt", "hospcode|vid", {"99001|1"});
    // Packed here and not by import_zip, since the bytes have to be changed between packing and
    // importing.
    make_zip(zip, members_);
    std::string bytes = read_file(zip);
    // The first HOME.txt in the archive is the name in the member's own header. Byte 40 from its
    // start lies well past the eight letters of the name, and the exclusive or with 0x55 is
    // certain to change it.
    bytes[bytes.find("HOME.txt") + 40] ^= 0x55;
    write_file(zip, bytes);

    // import_zip would pack the members anew and so undo the damage.
    import43(context, {.zip = to_text(zip)}, progress);
    EXPECT_THAT(result_list(), ElementsAre("VILLAGE|1|0|1"));
    EXPECT_FALSE(workspace.has_table("home"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("HOME.txt : รับข้อมูลไม่ได้")));
}

// The stores disagree on purpose. That of 99002 has visit 1 as passed and visit 2 as failed, while
// that of 99001 has both visits of 99002 as passed. The number of rows known as stored therefore
// tells which store was used.
TEST_F(Import43, RowsThatPassedBeforeCountAsStoredInTheStoreOfTheDataOrOfTheProvince) {
    store_visits("99002", {"99002|1|1|1", "99002|1|2|0"});
    store_visits("99001", {"99002|1|1|1", "99002|1|2|1"});
    const Strings visits{"99001|1|1|9", "99002|1|1|9", "99002|1|2|9"};
    member("SERVICE.txt", "hospcode|pid|seq|cid", visits);
    import_zip();
    // One row counts as stored, so the store of 99002 was read; that of 99001 would have given
    // two.
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|3|1|2"));
    EXPECT_THAT(lines("SELECT checked FROM service"), ElementsAre("0", "1", "0"));

    // With the name of a provincial office the store of 99001 is used, and both visits of 99002
    // are known.
    context.cf_pcuname = "สสจ.ตัวอย่าง";
    member("SERVICE.txt", "hospcode|pid|seq|cid", visits);
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|3|2|1"));

    context.cf_pcuname = "";
    // A unit code that reads like a path matches no store; the row is loaded and counts as new.
    member("SERVICE.txt", "hospcode|pid|seq|cid", {"../..|1|1|9"});
    import_zip();
    EXPECT_THAT(result_list(), ElementsAre("SERVICE|1|0|1"));
}

TEST_F(Import43, MergesChargesAndReplacesShortLabCodes) {
    member("CHARGE_IPD.txt", "hospcode|cid|chargelist|quantity|cost|d_update",
           {"99001|7|B|1|10.5|1", "99001|7|A|1|5|1", "99001|7|B|2|20|2"});
    member("LABFU.txt", "hospcode|cid|labtest", {"99001|7|01", "99001|7|XX", "99001|7|0531601"});
    dialogs.answers = {Answer::yes, Answer::yes};
    import_zip();
    // The two B rows become one: quantity 1 + 2 = 3, cost 10.5 + 20 = 30.50, and the update time
    // of the later row. The missing price becomes 0.00. B stays before A, in the order of first
    // appearance.
    EXPECT_THAT(lines("SELECT chargelist, quantity, cost, price, d_update, cid FROM charge_ipd"),
                ElementsAre("B|3|30.50|0.00|2|7", "A|1|5.00|0.00|1|7"));
    // The short code 01 is replaced by 0531002. XX has no long code and stays, and a code already
    // long is not touched.
    EXPECT_THAT(lines("SELECT labtest FROM labfu"), ElementsAre("0531002", "XX", "0531601"));
}

TEST_F(Import43, TheOlderLayoutTakesEachPersonFromTheRowsOwnUnit) {
    // 1 is the older ADDRESS with the telephone fields, 2 is the same with a citizen number
    // appended, and 0 is the present structure.
    for (const int older_address : {1, 2, 0}) {
        member("PERSON.txt", "hospcode|pid|cid|mobile", {"99001|1|111|kept", "99002|1|222|kept"});
        // Pid 1 exists in both units, so a match by pid alone could give the wrong person. 99002
        // with pid 1 takes 222, 99001 with pid 1 takes 111, and pid 5 has no person and stays
        // empty.
        member("SERVICE.txt", "hospcode|pid", {"99002|1", "99001|1", "99001|5"});
        if (older_address > 0) {
            member("ADDRESS.txt", "hospcode|pid|mobile|d_update", {"99002|1|081|2023", "99002|1|082|2024"},
                   "s43t_address");
            if (older_address == 2) {
                // As some systems write it, with the citizen number appended.
                std::string& bytes = members_.back().second;
                // The header and the first row gain "|999" at their line ends, the last row at the
                // end of the text.
                bytes = replace_all(bytes, "\r\n", "|999\r\n") + "|999";
                // The first "|999" is the one in the header, and "|CID" has the same four
                // characters. The rows keep 999, which must give way to the person's number 222 in
                // the result.
                bytes.replace(bytes.find("|999"), 4, "|CID");
            }
        } else {
            member("ADDRESS.txt", "hospcode|pid|d_update", {"99002|1|2023", "99002|1|2024"});
        }
        // Agrees to the question about the older layout, without which the citizen numbers would
        // not be filled in.
        dialogs.answers = {Answer::yes};
        import_zip();
        EXPECT_THAT(lines("SELECT cid FROM service"), ElementsAre("222", "111", ""));
        EXPECT_THAT(lines("SELECT d_update, cid FROM address"), ElementsAre("2023|222", "2024|222"));
        // The mobile number of the older ADDRESS moves to the person of the same unit and pid. Of
        // 081 and 082 the one in the later row, which also has the later update time, replaces
        // "kept"; the person of 99001 keeps the old value.
        EXPECT_THAT(lines("SELECT mobile FROM person"), ElementsAre("kept", older_address > 0 ? "082" : "kept"))
            << older_address;
        const Strings told = dialogs.take_texts();
        if (older_address > 0) {
            EXPECT_THAT(told, Contains(AllOf(HasSubstr("ADDRESS.txt : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก ย้าย TELEPHONE, "
                                                       "MOBILE ไปไว้ในแฟ้ม PERSON"),
                                             Not(HasSubstr("ไม่ได้รับ")))))
                << older_address;
        }
    }
}

TEST_F(Import43, RelabelsTheUnitAndItsOwnPlacesUnlessTheImportEndsBefore) {
    // Imports two ANC rows of 99001, one whose place is the unit itself and one whose place is
    // 10001, and returns what became of them.
    const auto relabelled = [&](const std::string& unit, Answer upgrade) {
        member("ANC.txt", "hospcode|ancplace", {"99001|99001", "99001|10001"});
        dialogs.answers = {upgrade};
        import_zip({.new_unit = unit});
        return lines("SELECT hospcode, ancplace FROM anc");
    };
    // The blank before the code is trimmed. The unit changes in both rows, but the place changes
    // only where it was the unit's own; 10001 is another unit and stays.
    EXPECT_THAT(relabelled(" 77777", Answer::no), ElementsAre("77777|77777", "77777|10001"));
    // A yes to the upgrade needs PERSON, which is not in the archive, so the import ends before
    // the relabelling and the rows keep 99001.
    EXPECT_THAT(relabelled("77777", Answer::yes), ElementsAre("99001|99001", "99001|10001"));
    EXPECT_EQ(dialogs.shown.back().text, check43_texts::no_person_for_upgrade.text);
    // An empty code cannot replace a unit; the rows stay as they were and the user is told.
    EXPECT_THAT(relabelled("", Answer::no), ElementsAre("99001|99001", "99001|10001"));
    EXPECT_EQ(dialogs.shown.back().text, check43_texts::unusable_new_unit.text);
}

TEST_F(Import43, TheLaunchersKeepThePersonsWhoHaveRowsToCheck) {
    store_visits("99001", {"99001|2|2|1"});
    // Of the four persons two have a visit of their own unit. 99001 with pid 1 has just a CARD
    // row, which does not count, and 99002 with pid 2 shares its pid with a visit of the other
    // unit only.
    member("PERSON.txt", "hospcode|pid|cid", {"99001|1|1", "99001|2|2", "99001|3|3", "99002|2|4"});
    member("CARD.txt", "hospcode|pid|cid", {"99001|1|1"});
    member("SERVICE.txt", "hospcode|pid|seq|cid", {"99001|2|2|2", "99001|3|3|3", "99002|1|1|5"});
    import_zip();

    EXPECT_TRUE(launch_check(context, Strictness::organisation));
    // The row numbers start again from 1 after the persons without visits are gone.
    EXPECT_THAT(lines("SELECT rowid, pid, checked FROM person"), ElementsAre("1|2|1", "2|3|1"));
    // Now only new rows are asked for. The visit of pid 2 is in the store as passed, so it goes,
    // and its person goes with it.
    dialogs.answers = {Answer::yes};
    EXPECT_TRUE(launch_check(context, Strictness::stricter));
    EXPECT_THAT(lines("SELECT pid FROM person UNION ALL SELECT seq FROM service"), ElementsAre("3", "3", "1"));
}

// 22222 has two persons and 11111 one, so the zone of 22222 counts: 08 passes and 04 does not. In
// the last case the list lacks 22222, and the gate stays closed although 11111 is listed.
TEST_F(Import43, TheUnitOfMostPersonsDecidesTheZone) {
    member("PERSON.txt", "hospcode|cid", {"11111|1", "22222|2", "22222|3"});
    import_zip();
    for (const auto& [zone, passes] : {std::pair{"22222|08", true}, {"22222|04", false}, {"33333|03", false}}) {
        make_table("l_hospital_Tulk", "hmain C(5), Tulk_zone C(2)", {"11111|03", zone});
        EXPECT_EQ(passes_zone_gate(context), passes) << zone;
    }
    EXPECT_THAT(dialogs.take_texts(), testing::Each(check43_texts::outside_the_zones.text));
}

// PERSON has one row and is passed over; HOME is the first with three. Of its units the listed
// 99002 is taken. In the second case none of them is listed, and the configured 77777 stays
// although SERVICE has the listed 99001, so no further table is tried.
TEST_F(Import43, TheCheckTakesItsUnitFromTheFirstTableWithMoreThanTwoRows) {
    member("PERSON.txt", "hospcode|pid|cid", {"99001|1|1"});
    member("HOME.txt", "hospcode", {"99003", "x", "99002"});
    member("SERVICE.txt", "hospcode|pid|cid", {"99001|1|1", "99001|1|1", "99001|1|1"});
    import_zip();
    // A unit that the list does not know leaves the configured one.
    for (const auto& [listed, unit] : {std::pair{"99001|99002|99003", "99002"}, {"99001", "77777"}}) {
        // Set again for each case, because open_check may have replaced it in the one before.
        context.cf_pcucode = "77777";
        make_table("l_pcucode", "pcucode C(5)", split(listed, '|'));
        ASSERT_TRUE(open_check(context, Strictness::organisation));
        EXPECT_EQ(context.cf_pcucode, unit) << listed;
    }
}

}  // namespace
}  // namespace velmar::test
