/*
 * Takes a sample archive the whole way through the screens: import, check, store, gather and
 * export. The steps must come in this order, as each works on what the one before left in the
 * workspace or the store. One test sends a sound set through and compares the package with the
 * sample. The other uses a set with faults and repeated rows, and follows which copy reaches the
 * store and the package.
 */
#include <set>

#include "samples/sample.h"
#include "store_fixture.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

class Road43 : public StoreFixture {
protected:
    void import_from_the_menu() {
        click("58_1_import_all");
        dialogs.paths = {sample};
        click("choose_zip");
        click("import");
    }

    const Path sample = folder / "sample.zip";
};

TEST_F(Road43, ASoundSetComesBackByteForByteAndThenCountsAsStored) {
    const std::int64_t rows = samples::write_f43(sample).rows;
    open("56_mainmenu");
    import_from_the_menu();
    click("check");
    click("run");
    // The first click on "store" opens the store screen and the second, with its question
    // answered, starts the run. The two Escapes then lead back to the main menu.
    click("store");
    dialogs.answers = {Answer::yes};
    click("store");
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);

    click("58_send");
    click("gather");
    look("58_send_sample");
    press_export();
    press(Qt::Key_Escape);

    const Path package = outbox / "F43_99001_20241115103000.zip";
    ASSERT_THAT(unzip_names(package), testing::UnorderedElementsAreArray(unzip_names(sample)));
    for (const std::string& member : unzip_names(sample)) {
        // Comparing inside EXPECT_TRUE prints only the member's name on a failure, not two whole
        // files.
        EXPECT_TRUE(unzip(package, member) == unzip(sample, member)) << member;
    }

    import_from_the_menu();
    // The second import finds the rows of the first in the store, so recafter adds up to the
    // number of rows in the sample.
    EXPECT_EQ(lines("SELECT sum(recafter), sum(pok) FROM cur43"), Strings{fmt::format("{}|0", rows)});
}

TEST_F(Road43, ARowWrittenTwiceIsStoredOnceAndSentOnce) {
    samples::write_f43(sample, {.faults = true});
    open("56_mainmenu");
    // The import of the faulty set asks three questions, and each is answered with no.
    dialogs.answers.assign(3, Answer::no);
    import_from_the_menu();
    click("check");
    click("run");
    // The check marks the copies as it did.
    EXPECT_THAT(lines("SELECT count(*) FROM service WHERE errcode LIKE '%SER9299%'"), testing::ElementsAre("1"));
    click("store");
    dialogs.answers = {Answer::yes};
    click("store");
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);

    const std::pair<const char*, const char*> keys[] = {
        {"person", "hospcode, pid"},
        {"service", "hospcode, pid, seq"},
        {"drug_opd", "hospcode, pid, seq, didstd"},
        {"epi", "hospcode, pid, date_serv, vaccinetype"},
    };
    // As many rows as distinct keys means that no key is stored twice. The second comparison
    // counts the keys with a passed copy in the workspace, and the store must have a passed row
    // for as many.
    for (const auto& [file, key] : keys) {
        EXPECT_EQ(
            in_store(Generation::f43, fmt::format("SELECT count(*) FROM s_{}", file)),
            in_store(Generation::f43, fmt::format("SELECT count(*) FROM (SELECT DISTINCT {} FROM s_{})", key, file)))
            << file;
        // The copy that passed is the one stored.
        EXPECT_EQ(
            in_store(Generation::f43, fmt::format("SELECT count(*) FROM s_{} WHERE pro_result = 1", file)),
            lines(fmt::format("SELECT count(*) FROM (SELECT DISTINCT {} FROM {} WHERE pro_result = 1)", key, file)))
            << file;
    }
    // A principal diagnosis written again as another type keeps its type, and its fault.
    EXPECT_THAT(in_store(Generation::f43,
                         "SELECT diagtype, errcode FROM s_diagnosis_opd WHERE diagcode = 'W1909' AND errcode <> ''"),
                testing::ElementsAre("1|,DXO9203"));
    EXPECT_THAT(dialogs.take_texts(), testing::Contains(testing::HasSubstr("DIAGNOSIS_OPD : 1 ")));

    click("58_send");
    click("gather");
    press_export();
    for (const char* member : {"PERSON.txt", "SERVICE.txt", "DRUG_OPD.txt", "EPI.txt"}) {
        const Strings rows = lines_of(unzip(outbox / "F43_99001_20241115103000.zip", member));
        // A set drops equal lines, so the sizes match only if no line occurs twice, the heading
        // included.
        EXPECT_EQ(std::set(rows.begin(), rows.end()).size(), rows.size()) << member;
    }
}

}  // namespace
}  // namespace velmar::test
