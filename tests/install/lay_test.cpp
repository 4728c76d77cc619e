/*
 * Lays lists and program files into the data folder and reads the result back as text. The tests
 * write tab-separated files to a temporary folder, call `lay_full_lists` or `lay_program_folder`
 * on `context.dfPath`, and compare rows whose columns are joined by `|`. The file name decides the
 * table that is filled, so `procedures.tsv` ends up in `l_icd9`.
 */
#include "install/lay.h"

#include "core/code_lists.h"
#include "core/zetudf/tables.h"
#include "install/full_lists.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Laying : public ProgramTest {
protected:
    // The query runs on the workspace, so `opf` must first bring the table in from its folder.
    Strings stored(std::string_view table, Folder in, std::string_view columns) {
        EXPECT_TRUE(opf(context, table, in));
        return lines(Selection{table}.query(columns));
    }
};

TEST_F(Laying, AgainRenewsWhatIsShippedAndKeepsWhatIsTheUsers) {
    write_file(folder / "procedures.tsv", "code\tdescription\tsystem\n0001\tOne\tICD-9-CM\n");
    install::lay_full_lists(folder.path(), context.dfPath);
    write_file(context.dfPath.file("services.ini"), "HOST=mine\r\n");
    write_file(context.dfPath.file("style.css", folders::reports), "old");
    Database(context.dfPath.tables(folders::data), Access::write).insert("drug_catalog", {"hospdrugco"}, {"D1"});
    // The emptied table shows a renewal: had the second laying skipped `l_prov`, it would still
    // have no rows.
    Database(context.dfPath.tables(folders::lookup), Access::write).execute("DELETE FROM l_prov");

    install::lay_program_folder(installed_folder(), context.dfPath);

    // A full list lies in the lookup folder like `l_prov`, yet its single row must survive the
    // second laying.
    EXPECT_THAT(stored("l_icd9", folders::lookup, "code"), ElementsAre("0001"));
    EXPECT_THAT(stored("drug_catalog", folders::data, "hospdrugco"), ElementsAre("D1"));
    EXPECT_EQ(read_file(context.dfPath.file("services.ini")), "HOST=mine\r\n");
    EXPECT_FALSE(stored("l_prov", folders::lookup, "name").empty());
    EXPECT_NE(read_file(context.dfPath.file("style.css", folders::reports)), "old");
}

TEST_F(Laying, FullListsAreConvertedAndMarked) {
    write_file(folder / "icd10.tsv",
               "code\tdescription\tvalid\tsex\tagemin\tagemax\tagedmin\r\n"
               "A00\tHeading\tF\t\t\t\t\r\nO800\t\"Delivery\"\tT\tF\t9\t60\t\r\nQ1\tInfant\tT\t\t0\t1\t28\r\n");

    EXPECT_THAT(install::lay_full_lists(folder.path(), context.dfPath), ElementsAre("l_icd10"));

    // Empty ages become 0 and 124, and an empty `agedmin` becomes 0. The seventh column is Y just
    // for Q1, which gives 28 in `agedmin`. The quotes around Delivery are kept as data.
    EXPECT_THAT(
        stored("l_icd10", folders::lookup, "*"),
        ElementsAre("A00|Heading|F||0|124|N|0|N", "O800|\"Delivery\"|T|F|9|60|N|0|Y", "Q1|Infant|T||0|1|Y|28|Y"));
    EXPECT_THAT(lines("SELECT full_list('l_icd10'), full_list('l_icd9')"), ElementsAre("1|0"));
}

TEST_F(Laying, AListInUtf8WithoutThaiButWithGreekIsTaken) {
    write_file(folder / "drugs24.tsv",
               "std_code\tdrugname\ttradename\tstrength\tdosage_form\tunit\tcompany\tregno\n"
               "100008190003361120381506\tSALBUTAMOL\tVENTOLIN 100 \u03BCg\t2 \u03BCg\tINHALER\t\t\tR1\n");

    EXPECT_THAT(install::lay_full_lists(folder.path(), context.dfPath), ElementsAre("l_druglist"));

    // `item` joins the drug name and the strength with a blank. The Greek letter must come back
    // unchanged in both columns.
    EXPECT_THAT(stored("l_druglist", folders::lookup, "item, tradename"),
                ElementsAre("SALBUTAMOL 2 \u03BCg|VENTOLIN 100 \u03BCg"));
}

TEST_F(Laying, TheListsOfTheReportsAreConverted) {
    write_file(folder / "asu_diagnoses.tsv", "code\tgroup\nJ00\tURI\n");
    write_file(folder / "antibiotics.tsv", "code\tname\n100176000004493120181506\tAmoxicillin\n");
    write_file(folder / "ttm_procedures.tsv", "code\tkind\n1\tcompress\n2\tmassage\n3\tsteam\n");
    write_file(folder / "ttm_groups.tsv", "code\tgroup\nI64\tstoke\n");
    write_file(folder / "dental_lines.tsv", "name\tcodes\tagemin\tagemax\nLine\t232,233\t0\t5.11\n");

    install::lay_full_lists(folder.path(), context.dfPath);

    EXPECT_THAT(stored("l_icd10_asu", folders::lookup, "*"), ElementsAre("J00|URI"));
    // The 24 digits of the code are cut to the first 19.
    EXPECT_THAT(stored("l_drugasu", folders::lookup, "std_code"), ElementsAre("1001760000044931201"));
    // The words become numbers: compress is 3, massage 1 and steam 2. In the next list the group
    // is stored in capitals.
    EXPECT_THAT(stored("l_icd9ttm", folders::lookup, "*"), ElementsAre("1|3", "2|1", "3|2"));
    EXPECT_THAT(stored("l_icd10_snap", folders::lookup, "*"), ElementsAre("I64|STOKE"));
    EXPECT_THAT(stored("rp_dental36", folders::lookup, "*"), ElementsAre("Line|232,233|0|5.11"));
}

// The sound provinces list must not be laid when the procedures list beside it has wrong headings.
// Its one row would otherwise replace the provinces, and the table would be marked as full.
TEST_F(Laying, OneBadListLeavesAllAsTheyWere) {
    const Strings provinces = stored("l_prov", folders::lookup, "name");
    write_file(folder / "provinces.tsv", "code\tname_th\thealth_zone\n01\tหนึ่ง\t01\n");
    write_file(folder / "procedures.tsv", "wrong\theading\n1\t2\n");

    EXPECT_THAT(error_of([&] { install::lay_full_lists(folder.path(), context.dfPath); }), HasSubstr("code"));

    EXPECT_EQ(stored("l_prov", folders::lookup, "name"), provinces);
    EXPECT_FALSE(is_full_list(context.dfPath, "l_prov"));
}

}  // namespace
}  // namespace velmar::test
