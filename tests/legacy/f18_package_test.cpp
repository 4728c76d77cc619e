/*
 * Packs a checked set into a zip archive and reads the members back. `send_all` takes failed rows
 * too and drops persons without a visit from the workspace, while `send_ok` takes accepted rows
 * and leaves the persons alone. The layout decides member names, headers, and whether a manifest
 * or the error tables go along. The sends take their target folder from `dialogs.paths`, so a test
 * that sends again must fill it again.
 */
#include "legacy/f18_package.h"

#include <span>

#include "legacy/texts.h"
#include "legacy_fixture.h"
#include "platform/system.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/command.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using namespace legacy;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
constexpr Generation f21 = Generation::f21;

class F18 : public CheckedSet21 {
protected:
    F18() {
        dialogs.paths = {outbox};
        // Two of the three visits are of 99001.
        workspace.execute("UPDATE service SET pcucode = '99001' WHERE pcucode = '99002'");
    }

    static std::string member(const char* prefix, const char* extension) {
        return fmt::format("{}_99001_20241115103000.{}", prefix, extension);
    }
    static Strings text_of(const Path& archive, const std::string& name) {
        return lines_of(from_thai_code_page(unzip(archive, name)));
    }
    // `read_dbf` needs a file, so the bytes go through a scratch file that the next call
    // overwrites. The first line returned holds the field names.
    Strings table_of(const Path& archive, const std::string& name) {
        write_file(folder / "member.dbf", unzip(archive, name));
        return read_dbf(folder / "member.dbf");
    }
};

TEST_F(F18, TheTulkLayoutHasAManifestAndAMemberForEveryTable) {
    const Path archive = send_all(context, f21, MemberFormat::text, Layout::Tulk, progress).value();

    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("ส่งข้อมูล 18 แฟ้มไปที่ " + to_text(outbox) + "/F18_99001_20241115103000  เสร็จแล้ว"));
    // Members are named after the first three letters of the table, but `chronicfu` keeps its
    // whole name, as CHR is taken by `chronic`.
    EXPECT_THAT(unzip_names(archive),
                ElementsAre("Velmar53.xml", member("PER", "txt"), member("CHR", "txt"), member("SER", "txt"),
                            member("DIA", "txt"), member("EPI", "txt"), member("CHRONICFU", "txt")));
    // The header and two persons: person 3 has no visit and is left out. This layout keeps the
    // blank inside the first name.
    EXPECT_THAT(text_of(archive, member("PER", "txt")),
                ElementsAre(StartsWith("PCUCODE|CID|"), HasSubstr("|สม ชาย|"), HasSubstr("|สอง|")));
    EXPECT_EQ(workspace.count("person"), 2);

    const std::string manifest = unzip(archive, "Velmar53.xml");
    EXPECT_EQ(read_file(system_drive() / "F18_99001_20241115103000/Velmar53.xml"), manifest);
    // The counts come from `t_strucOP`, not from the packed rows: 3 checked less 2 failed gives 1
    // passed, although two persons are in the member.
    EXPECT_THAT(
        manifest,
        HasSubstr("<person>\r\n\t<record>3</record>\r\n\t<error>2</error>\r\n\t<pass>1</pass>\r\n</person>\r\n"));
    // A real XML parser shows that the manifest is well formed. `chronic` has no line in
    // `t_strucOP`, so it has its record count of 1 and two empty elements.
    EXPECT_EQ(run_python(R"(
import sys, xml.etree.ElementTree as tree
root = tree.fromstring(sys.stdin.buffer.read())
print(root.findtext('filename'), [count.text for count in root.find('chronic')], end=''))",
                         {}, manifest),
              R"(\F18_99001_20241115103000.zip ['1', None, None])");
}

TEST_F(F18, ThePcuLayoutHasNoBlanksAndListsTheErrors) {
    // The unit list of a new installation lacks the unit.
    opf(context, "l_pcucode", folders::lookup);
    workspace.execute("DELETE FROM l_pcucode WHERE pcucode = '99001'");
    const Path archive = send_all(context, f21, MemberFormat::text, Layout::PCU, progress).value();

    EXPECT_EQ(archive.filename(), member("PCU", "zip"));
    // There is no header line in this layout, so a table without rows gives an empty member.
    EXPECT_THAT(text_of(archive, "person.txt"), ElementsAre(HasSubstr("|สมชาย|"), HasSubstr("|สอง|")));
    EXPECT_EQ(unzip(archive, "chronicfu.txt"), "");
    // PASS is the checked rows less the failed ones, for `service` 3 - 1 = 2. `chronic` was not
    // covered by the check, so it is missing here, and its failed row is missing from the error
    // table.
    EXPECT_THAT(table_of(archive, "Report.DBF"),
                ElementsAre("PCUCODE|TBNAME|PASS|ERROR", "99001|person|1|2", "99001|service|2|1", "99001|diag|0|2"));
    // CID and NAME_PT are looked up by person number, SEQ and DATESERV by visit. The diagnosis of
    // person 9 and visit 99 finds neither, so these columns stay blank, but the row is still
    // listed. The leading comma of `errcode` is dropped.
    EXPECT_THAT(table_of(archive, "Error.DBF"),
                ElementsAre("PCUCODE|TBNAME|CID|PID|SEQ|DATESERV|NAME_PT|ERRORNO", "99001|person|C2|2|||สอง ใจดี|PE1",
                            "99001|person|C3|3|||สาม|PE1", "99001|service|C2|2|11|20241001|สอง ใจดี|OP1,OP2",
                            "99001|diag|C1|1|10|20241002|สม ชาย ใจดี|DX2", "99001|diag||9||||DX1"));
    // Person 3, who has no visit, is listed but not packed.
    EXPECT_EQ(workspace.count("person"), 2);
}

TEST_F(F18, TheErrorListHoldsEveryFailingRowThatTheReportCounts) {
    // HOME has no person number, and a diagnosis may lack one.
    opf(context, "cur18", folders::flowdata);
    workspace.execute("DELETE FROM cur18 WHERE tabname NOT IN ('person', 'service', 'diag', 'home')");
    load("home", "pcucode|hid|errcode", {"99001|H1|", "99001|H2|,HO1"});
    // This row has no person number at all, and its visit 98 does not exist. A join that needs
    // either would lose it.
    workspace.execute(
        "INSERT INTO diag (pcucode, seq, date_serv, diagcode, result, errcode) "
        "VALUES ('99001', '98', '20241006', 'J01', 0, ',DX3')");
    // The counts are set by hand to fit the added rows, as no check runs here.
    workspace.execute("UPDATE t_strucOP SET rec_all = 3, rec_err = 3 WHERE tabname = 'diag'");
    workspace.execute("INSERT INTO t_strucOP (tabname, rec_all, rec_err) VALUES ('home', 2, 1)");
    const Path archive = send_all(context, f21, MemberFormat::text, Layout::PCU, progress).value();

    const Strings report = table_of(archive, "Report.DBF");
    EXPECT_THAT(report, testing::Contains("99001|home|1|1"));
    std::int64_t counted = 0;
    // The first row is the header and ERROR is the last column. The sum is 2 for `person`, 1 for
    // `service`, 3 for `diag` and 1 for `home`, so the error table must have 7 rows below its
    // header.
    for (const std::string& row : std::span(report).subspan(1)) {
        counted += std::stoll(split(row, '|').back());
    }
    const Strings errors = table_of(archive, "Error.DBF");
    EXPECT_EQ(std::ssize(errors) - 1, counted);
    EXPECT_THAT(errors, testing::IsSupersetOf({"99001|home||||||HO1", "99001|diag||||||DX3"}));
}

TEST_F(F18, WithoutVisitsThePackageIsNamedAfterTheCheckedUnit) {
    workspace.execute("DELETE FROM service");
    // With no visit left to give a unit, the one in the context must appear both in the file name
    // and in the rows of the report.
    context.cf_pcucode = "99003";
    const Path archive = send_all(context, f21, MemberFormat::text, Layout::PCU, progress).value();

    EXPECT_EQ(archive.filename(), "PCU_99003_20241115103000.zip");
    EXPECT_THAT(table_of(archive, "Report.DBF"),
                testing::Each(testing::AnyOf(StartsWith("PCUCODE|"), StartsWith("99003|"))));
}

TEST_F(F18, TablesGoWithoutAManifestInEitherLayout) {
    const Path work_folder = system_drive() / "F18_99001_20241115103000";
    for (const Layout layout : {Layout::PCU, Layout::Tulk}) {
        // Both rounds use the same folder name, as unit and time are the same. A manifest left
        // there from before would spoil the check below.
        std::filesystem::remove_all(work_folder);
        dialogs.paths = {outbox};
        const Path archive = send_all(context, f21, MemberFormat::dbf, layout, progress).value();

        EXPECT_EQ(archive.filename(), member("F18", "zip"));
        EXPECT_EQ(unzip_names(archive).front(), member("PER", "dbf"));
        // The blank in the name stays in both layouts here, unlike in the text members of the PCU
        // layout.
        EXPECT_THAT(table_of(archive, member("PER", "dbf")),
                    ElementsAre(StartsWith("PCUCODE|CID|"), HasSubstr("|สม ชาย|"), HasSubstr("|สอง|")));
        EXPECT_EQ(table_of(archive, member("EPI", "dbf")).size(), 1U);
        // The Tulk layout keeps its manifest beside the package.
        EXPECT_EQ(file_exists(work_folder / "Velmar53.xml"), layout == Layout::Tulk);
        // The second round writes an archive of the same name.
        remove_file(archive);
    }
}

TEST_F(F18, AHeaderStopsAfterAThousandCharacters) {
    Strings fields;
    // Each name has 10 characters, so 91 names with 90 bars make exactly 910 + 90 = 1000. All
    // hundred would make 1099.
    for (int field = 1; field <= 100; ++field) {
        fields.push_back(fmt::format("{}|FIELD_{:04}|C|10", field, field));
    }
    store_table(folders::struc18_2554, "st_chronicfu", "id N(3), name C(30), type C(1), width N(4)", fields);
    const Path archive = send_all(context, f21, MemberFormat::text, Layout::Tulk, progress).value();

    const std::string text = unzip(archive, member("CHRONICFU", "txt"));
    EXPECT_EQ(text.find("\r\n"), 1000U);
    // `chronicfu` has no rows, so the member ends with the line break of its header.
    EXPECT_THAT(text, AllOf(StartsWith("FIELD_0001|FIELD_0002|"), testing::EndsWith("|FIELD_0091\r\n")));
}

TEST_F(F18, ACancelledOrFailedExportLeavesThePersons) {
    // The first call uses up this path and fails. The second finds no path left, which counts as a
    // cancelled dialog and gives an empty result.
    dialogs.paths = {folder / "no such folder"};
    error_of([&] { send_all(context, f21, MemberFormat::text, Layout::Tulk, progress); });
    EXPECT_FALSE(send_all(context, f21, MemberFormat::text, Layout::Tulk, progress));

    EXPECT_EQ(workspace.count("person"), 3);
    EXPECT_THAT(dialogs.take_texts(), ElementsAre());
}

TEST_F(F18, OnlyAcceptedRowsGoOfTablesThatHaveAStep) {
    workspace.execute_script("UPDATE cur18 SET step = 0 WHERE tabname = 'chronic'; UPDATE service SET checked = 0");
    // With no visit checked the export stops before it asks for a folder, so the path set by the
    // fixture is still there for the next call.
    EXPECT_FALSE(send_ok(context, f21, MemberFormat::text, progress));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(texts::not_processed.text));

    // Of a unit that the unit list lacks.
    workspace.execute("UPDATE service SET checked = (pcucode = '00001')");
    EXPECT_EQ(send_ok(context, f21, MemberFormat::text, progress).value().filename(), "F18_00001_20241115103000.zip");

    dialogs.paths = {outbox};
    workspace.execute("UPDATE service SET checked = 1");
    const Path archive = send_ok(context, f21, MemberFormat::text, progress).value();

    // The header and the accepted visits 10 and 12. Both diagnoses have failed, which leaves a
    // header alone, while the failed row of `chronic` goes out because its step is 0.
    EXPECT_EQ(text_of(archive, member("SER", "txt")).size(), 3U);
    EXPECT_EQ(text_of(archive, member("DIA", "txt")).size(), 1U);
    EXPECT_EQ(text_of(archive, member("CHR", "txt")).size(), 2U);
    EXPECT_EQ(workspace.count("person"), 3);
}

TEST_F(F18, NoTwoOfThe43FilesShareAMember) {
    workspace.close_all();
    opf_as(context, "t43file", folders::struc43, "cur43");
    make_table("t_strucOP", "tabname C, rec_all N, rec_err N", {});
    make_table("service", "hospcode C, pid C, checked N, pro_result N", {"99001|1|1|1"});

    const Path archive = send_ok(context, Generation::f43, MemberFormat::text, progress).value();

    // Tables that were never loaded still get a member, so the archive has one for every row of
    // the list and one more.
    EXPECT_EQ(std::ssize(unzip_names(archive)), workspace.count("cur43") + 1);
    // `address` has no rows here, so its header alone is compared. The field names tell whether
    // the member belongs to the right table.
    EXPECT_THAT(text_of(archive, member("ADD", "txt")),
                ElementsAre(AllOf(HasSubstr("|TELEPHONE|"), testing::Not(HasSubstr("|CID")))));
    EXPECT_THAT(text_of(archive, member("SER", "txt")),
                ElementsAre(StartsWith("HOSPCODE|PID|"), StartsWith("99001|1|")));
}

}  // namespace
}  // namespace velmar::test
