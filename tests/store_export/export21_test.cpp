/*
 * Drives the two send screens of the 21-file set over one small store and reads back the archives
 * they write. The fixture's constructor fills the store, gather_and_export takes an open screen
 * from gathering to the archive, and column_of finds a field in a member by its heading. The tests
 * then query the store too, because an export may mark its rows but must leave their other values
 * as they were.
 */
#include "platform/thai_code_page.h"
#include "store_export/texts.h"
#include "store_fixture.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
constexpr Generation f21 = Generation::f21;

class Export21 : public StoreFixture {
protected:
    // The number 1234567890121 has a matching check digit: the weighted sum of its first twelve
    // digits is 352, which 11 divides, so the last digit is 1. The numbers "1" and "2" are far too
    // short to be valid.
    Export21() {
        put_in_store(f21, "person", "pcucode|cid|name|typearea",
                     {"99003|1234567890121|หนึ่ง|1", "99002|1234567890121|สอง|3", "99003|1234567890121|สาม|4",
                      "99003|1|สี่|1", "99003|2|ห้า|1"});
        put_in_store(f21, "service", "pcucode|seq|service_ty", {"99003|7|2"});
        put_in_store(f21, "chronic", "pcucode|datedx", {"99003|", "99003|20120702"});
    }

    void gather_and_export() {
        click("gather");
        click("all");
        press_export();
    }

    /// One field of each row of a member.
    Strings column_of(std::string_view archive, const std::string& member, std::string_view field) {
        const Strings rows = lines_of(replace_all(unzip(outbox / to_path(archive), member), "\r\n", "\n"));
        const Strings header = split(rows.at(0), '|');
        Strings values;
        for (const std::string& row : std::span(rows).subspan(1)) {
            // For a field that the heading lacks, the index is the heading's length, so at()
            // throws on a row of that length.
            values.push_back(split(row, '|').at(std::ranges::find(header, field) - header.begin()));
        }
        return values;
    }
};

TEST_F(Export21, WritesTheChosenRowsAndMarksTheWholePeriod) {
    open("56_send");
    click("valid_cid");
    click("residents");
    gather_and_export();
    look("56_send");

    const char* archive = "F21_99002_20241115103000.zip";
    EXPECT_EQ(dialogs.take_texts().back(), "ส่งออกข้อมูลในรูปแบบ 21 แฟ้ม เก็บไว้ที่ " + to_text(outbox) + "/");
    ASSERT_THAT(outbox_names(), ElementsAre(archive));
    // The third person drops out for typearea 4, the last two for their short numbers.
    EXPECT_THAT(column_of(archive, "PERSON.txt", "NAME"), ElementsAre("หนึ่ง", "สอง"));
    EXPECT_THAT(column_of(archive, "SERVICE.txt", "SERVICE_TYPE"), ElementsAre("2"));
    // The empty date is written as 20120701, while the store, read below, keeps it empty.
    EXPECT_THAT(column_of(archive, "CHRONIC.txt", "DATEDX"), ElementsAre("20120701", "20120702"));
    // The mark 9 is on all five persons, though only two were written.
    EXPECT_THAT(in_store(f21, "SELECT DISTINCT result FROM s_person"), ElementsAre("9"));
    EXPECT_THAT(in_store(f21, "SELECT datedx FROM s_chronic"), ElementsAre("", "20120702"));
}

TEST_F(Export21, SplitsPersonsIntoArchivesOfTheirOwnInTheProvincesForm) {
    open("send_ssj");
    click("split");
    type("chunk", "0");
    gather_and_export();
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(store_export::texts::chunk_too_small));

    type("chunk", "2");
    press_export();

    // The first archive takes the other files. Five persons in twos then need three more, holding
    // 2, 2 and 1.
    const Strings archives = outbox_names();
    ASSERT_THAT(archives, ElementsAre("F21_99001_20241115103000.zip", "F21_99001_20241115103003.zip",
                                      "F21_99001_20241115103006.zip", "F21_99001_20241115103009.zip"));
    EXPECT_THAT(unzip_names(outbox / archives[0]), testing::UnorderedElementsAre("SERVICE.txt", "CHRONIC.txt"));
    EXPECT_THAT(column_of(archives[2], "PERSON.txt", "NAME"),
                ElementsAre(to_thai_code_page("สาม"), to_thai_code_page("สี่")));
    EXPECT_THAT(column_of(archives[3], "PERSON.txt", "CID"), ElementsAre("2"));
    // On this screen the export leaves the stored mark at 1.
    EXPECT_THAT(in_store(f21, "SELECT DISTINCT result FROM s_person"), ElementsAre("1"));
}

}  // namespace
}  // namespace velmar::test
