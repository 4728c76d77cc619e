/*
 * Checks how the screens connect to the centre, list its units and keep the login in the settings
 * file. The fixture adds units to the server's chospital table before a screen opens; the tests
 * then connect, click in the lists and read back what is shown or saved.
 */
#include <QLineEdit>

#include "core/settings.h"
#include "datacentre/centre_fixture.h"

namespace velmar::test {
namespace {

using namespace testing;

class Connecting : public CentreTest {
protected:
    // The last column decides what is listed: '10', '10 ก' and '03 ปฐมภูมิ' are, while an empty
    // value, '001' and 'A1' are not. 98001 is left out as a unit of province 61.
    Connecting() {
        server.run(R"(INSERT INTO chospital VALUES
            ('99003', 'โรงพยาบาลส่งเสริมสุขภาพตำบลท่าน้ำ', '60', '02', '03 ปฐมภูมิ'), ('99004', 'รพ.เมือง', '60', '01', '10'),
            ('99002', 'รพ.ริมน้ำ', '60', '02', '10 ก'), ('99005', 'ว่าง', '60', '01', ''), ('99006', 'ศูนย์', '60', '01', '001'),
            ('99007', 'อักษร', '60', '01', 'A1'), ('98001', 'ต่างจังหวัด', '61', '01', '10'))");
    }
};

TEST_F(Connecting, ListsTheProvincesUnitsAndFollowsTheDistricts) {
    open("58_import_hdc");
    type_login();
    click("connect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("Connect to HDC : สสจ.ตัวอย่าง [99000]  Successed"));
    // Units come by district and then by code, with those of type 10 ticked and the one of type 03
    // not. This screen shortens the long name of 99003; the other one shows it in full and ticked.
    const Strings all{"99004|รพ.เมือง|เมืองตัวอย่าง|1", "99002|รพ.ริมน้ำ|ริมน้ำ|1", "99003|รพ.สต.ท่าน้ำ|ริมน้ำ|0"};
    EXPECT_EQ(shown("units"), all);
    EXPECT_THAT(shown("districts"), ElementsAre("เมืองตัวอย่าง|1", "ริมน้ำ|1"));
    EXPECT_THAT(control<QLineEdit>("password").displayText().toStdString(), MatchesRegex("#+"));

    click_cell("districts", 1, 1);
    EXPECT_THAT(shown("units"), ElementsAre(all[0]));
    EXPECT_EQ(text("unit_count"), "1");
    click("all_districts");
    EXPECT_THAT(shown("units"), IsEmpty());
    EXPECT_EQ(text("all_districts"), "เลือกทั้งหมด");
    click("all_districts");
    EXPECT_EQ(shown("units"), all);
    // The count is of ticked units, so it is 2 with three units listed.
    EXPECT_EQ(text("unit_count"), "2");

    click("exit");
    open_and_connect("59_hdc_check");
    EXPECT_EQ(headings("units"), "PcuCode|ชื่อหน่วยบริการ|อำเภอ|ตรวจ");
    EXPECT_EQ(shown("units").back(), "99003|โรงพยาบาลส่งเสริมสุขภาพตำบลท่าน้ำ|ริมน้ำ|1");
}

TEST_F(Connecting, KeepsTheLoginWithItsPasswordProtected) {
    const Path file = context.dfPath.file("ip_config.ini");
    // A value ends at its comma, so the server is read without ",old", and a password in clear is
    // still understood.
    write_settings(file, {"DBSERVER=127.0.0.1,old", "DBPASSWORD=in clear", "DBSTMT=utf8", "DBPORT=1"});
    open("58_import_hdc");
    EXPECT_EQ(text("server"), "127.0.0.1");
    EXPECT_EQ(text("password"), "in clear");

    // The comma would end a plain value, and the 86 characters must stay on one line of the file.
    // Reading the password back in the other screen proves both. It is saved although the
    // connection fails.
    const std::string password = "long, " + std::string(80, 'x');
    type("password", password);
    click("connect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("Can't Connect HDC Data\n")));
    EXPECT_THAT(read_settings(file),
                ElementsAre("DBSERVER=127.0.0.1", AllOf(StartsWith("DBPASSWORD="), Not(HasSubstr("xxxx"))),
                            "DBUSER=", "DBNAME=", "DBSTMT=tis620", "DBPORT=1"));
    click("exit");
    open("59_hdc_check");
    EXPECT_EQ(text("password"), password);
}

TEST_F(Connecting, AFailedAttemptEndsTheEarlierConnectionButKeepsTheLists) {
    open_and_connect("58_import_hdc");
    type("password", "wrong");
    click("connect");
    click("collect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("Can't Connect"), "ยังไม่ได้เชื่อมต่อฐานข้อมูล "));
    EXPECT_THAT(shown("units"), SizeIs(3));

    // Without its own row the centre has no name, code or province, so connecting succeeds but
    // leaves no unit to choose.
    server.run("DELETE FROM chospital WHERE hoscode = '99000'");
    type_login();
    click("connect");
    click("collect");
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("Connect to HDC :  []  Successed", StartsWith("ยังไม่ได้เลือกหน่วยบริการ")));
}

}  // namespace
}  // namespace velmar::test
