/*
 * Tests the screens that file checked working tables into a unit's store, for both generations. A
 * test makes its tables, open_store_screen adds the summary and key lists that the screen reads,
 * and store presses the button and gives the last message. The results are then read from the
 * store file itself. The tests cover which unit's file is used, which rows replace which, how a
 * repeated key is settled, and that a failed run changes nothing.
 */
#include <filesystem>

#include "core/unit_config.h"
#include "platform/texts.h"
#include "store_export/texts.h"
#include "store_fixture.h"
#include "support/full_disk.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
namespace texts = store_export::texts;
constexpr Generation f21 = Generation::f21;
constexpr Generation f43 = Generation::f43;

class Storing : public StoreFixture {
protected:
    void open_store_screen(Generation generation, const Strings& summary) {
        make_table("t_strucOP", "tabname C, descript C, rec_all N, rec_err N", summary);
        // The keys leave out the unit, yet in the 43-file store rows of two units with the same
        // pid and seq stay apart.
        make_table("cur43b", "tabname C, ln_per C", {"PERSON|pid", "SERVICE|pid+seq", "ANC|pid+date_serv"});
        // The screen opens last, when the tables it lists its rows from are there.
        open(generation == f21 ? "56_savedata" : "58_savedata");
    }
    /// Gives the last message.
    std::string store() { return store_telling_all().back(); }
    /// Gives the messages after the question.
    Strings store_telling_all() {
        dialogs.answers = {Answer::yes};
        click("store");
        Strings told = dialogs.take_texts();
        // The question comes first, even when it turns out that nothing is ticked, so the first
        // message is dropped.
        told.erase(told.begin());
        return told;
    }
};

TEST_F(Storing, Every43FileRowReplacesItsStoredCopyInTheStoreOfTheDatasUnit) {
    context.cf_pcucode = "12345";
    make_checked_table("person", "hospcode|pid|name", {"99003|1|ก"});
    // Two of the three visits name 99002, so the store is that unit's, and neither 99003 nor the
    // configured 12345.
    make_checked_table("service", "hospcode|pid|seq|pro_result|errcode",
                       {"99002|1|1|1|", "99002|1|2|0|,CIDCHK", "99003|1|1|0|,X1,CIDCHK"});
    open_store_screen(f43, {"person|ประชาชน|1|0", "service|การมารับบริการ|3|2", "anc|ฝากครรภ์|0|0"});
    // This takes the tick off the person table, so no s_person may appear in the store.
    click_cell("tables", 0, 4);
    // A row whose only error is CIDCHK now counts as passed. Visit 2 of 99002 is stored with
    // pro_result 1, but the row of 99003 also has X1 and keeps its 0.
    click("include_CIDCHK");

    EXPECT_EQ(store(), texts::stored.text);
    look("58_savedata");
    EXPECT_THAT(shown("tables"),
                ElementsAre("person|ประชาชน|1|0|0|0", "service|การมารับบริการ|3|2|1|1", "anc|ฝากครรภ์|0|0|0|0"));
    EXPECT_EQ(context.cf_pcucode, "99001");
    EXPECT_THAT(in_store(f43, "SELECT name FROM sqlite_schema WHERE type = 'table'", "99002"),
                ElementsAre("s_service"));

    // A later structure has its columns in another order, and one more.
    make_checked_table("service", "seq|added|pid|hospcode|pro_result|errcode", {"1|x|1|99002|0|,X2", "3|x|1|99002|1|"});
    // With another time on the clock, d_process shows which run wrote a row.
    context.clock.set({{2024, 11, 16}, 8, 0, 0});
    store();
    // The later copy of visit 1 replaces the stored one, though it failed and the stored one had
    // passed. Rows that the second run does not bring keep their first time.
    EXPECT_THAT(in_store(f43, "SELECT hospcode, pid, seq, pro_result, errcode, d_process FROM s_service", "99002"),
                ElementsAre("99002|1|2|1|,CIDCHK|20241115103000", "99003|1|1|0|,X1,CIDCHK|20241115103000",
                            "99002|1|1|0|,X2|20241116080000", "99002|1|3|1||20241116080000"));
    const StoredTables stored(workspace, store_file(context, f43, "99002"), Access::read);
    // Both working rows are in the store by now, but only visit 3 passed, and only that one is
    // marked.
    EXPECT_EQ(mark_stored_rows(workspace, stored, "service", store_key43("pid+seq")), 1);
    EXPECT_THAT(lines("SELECT seq FROM service WHERE checked = 1"), ElementsAre("3"));
}

TEST_F(Storing, Only21FileRowsThatPassedAreStoredAndAProvincialOfficeKeepsAll) {
    // With the office's own unit configured, the rows go into the store of 00045, whatever units
    // they name.
    save_unit_config(context, {"00045", "สสจ.ตัวอย่าง", ""});
    const char* columns = "pcucode|cid|date_serv|seq|clinic|service_type|pro_result";
    make_checked_table("service", columns,
                       {"99002|A|20241001|1|01|1|1", "99002|B|20241001|2|01|1|1", "99002|C|20241001|3|01|1|0"});
    open_store_screen(f21, {"service|การมารับบริการ|3|1"});
    store();
    look("56_savedata");

    make_checked_table("service", columns, {"99003|A|20241001|1|01|2|1", "99002|B|20241001|2|01|2|0"});
    store();

    // The key does not include the unit, so A of 99003 replaced A of 99002. The later B had failed
    // and could not replace the stored one, whose service type is still 1.
    EXPECT_THAT(in_store(f21, "SELECT pcucode, cid, service_ty FROM s_service", "00045"),
                ElementsAre("99002|B|1", "99003|A|2"));
}

TEST_F(Storing, BothStoresFileUnderTheUnitThatMostRowsOfTheLargestTableName) {
    for (const Generation generation : {f21, f43}) {
        const char* unit = generation == f21 ? "pcucode" : "hospcode";
        make_checked_table("person", fmt::format("{}|pid|cid", unit), {"00001|1|A", "99002|2|B"});
        // The person table comes first and is split evenly between the two units. The service
        // table is larger, with three rows, and two of them name 99002, which decides.
        make_checked_table("service", fmt::format("{}|pid|seq|cid|date_serv|clinic", unit),
                           {"99002|1|1|A|20241001|01", "99002|2|2|B|20241001|01", "00001|1|3|A|20241001|01"});
        open_store_screen(generation, {"person|ประชาชน|2|0", "service|การมารับบริการ|3|0"});
        store();
        // The person of 00001 is stored in the same file, as the unit is chosen once for the whole
        // run.
        EXPECT_THAT(in_store(generation, "SELECT count(*) FROM s_person", "99002"), ElementsAre("2"));
        EXPECT_FALSE(file_exists(store_file(context, generation, "00001")));
        // The screen is closed before the next round makes its tables anew and opens the other
        // screen.
        press(Qt::Key_Escape);
    }
}

TEST_F(Storing, AKeyWrittenTwiceInOneArchiveIsStoredFromTheCopyThatPassed) {
    struct Case {
        Generation generation;
        const char* key;
        const char* query;
        /// Whether the first archive holds keys twice too; a store that began without one chooses as it writes.
        bool first_twice;
        /// Seq and name of the stored rows, after the first store and after a later one, and the number of keys told
        /// as written twice with a different content.
        Strings first;
        int first_told;
        Strings later;
        int later_told;
    };
    // The 21-file store takes only rows that passed.
    const Case cases[] = {
        {f43,
         "hospcode|pid|seq|name|pro_result|errcode",
         "SELECT seq, name FROM s_service ORDER BY seq",
         true,
         {"1|ก", "2|ข", "3|ฉ", "4|ฌ", "5|ญ", "6|น"},
         4,
         {"1|ก", "2|ช", "3|ถ", "4|ฌ", "5|ญ", "6|น", "7|ฐ", "8|ณ", "9|ต"},
         4},
        {f43,
         "hospcode|pid|seq|name|pro_result|errcode",
         "SELECT seq, name FROM s_service ORDER BY seq",
         false,
         {"1|ก", "2|ข"},
         0,
         {"1|ก", "2|ช", "3|ถ", "6|น", "7|ฐ", "8|ณ", "9|ต"},
         4},
        {f21,
         "pcucode|cid|date_serv|seq|clinic|service_type|pro_result|errcode",
         "SELECT seq, service_ty FROM s_service ORDER BY seq",
         true,
         {"1|ก", "2|ข", "6|น"},
         1,
         {"1|ก", "2|ช", "3|ถ", "6|น"},
         1},
        {f21,
         "pcucode|cid|date_serv|seq|clinic|service_type|pro_result|errcode",
         "SELECT seq, service_ty FROM s_service ORDER BY seq",
         false,
         {"1|ก", "2|ข"},
         0,
         {"1|ก", "2|ช", "3|ถ", "6|น"},
         1},
    };
    // Each case stores twice on one open screen and then removes its table and its store file, so
    // that the next one begins without a store.
    for (const Case& each : cases) {
        // Passed is "1" or "0" and codes is the errcode. In the 21-file layout the name goes into
        // service_type.
        const auto row = [&](const char* seq, const char* name, const char* passed, const char* codes = "") {
            return each.generation == f43 ? fmt::format("99001|1|{}|{}|{}|{}", seq, name, passed, codes)
                                          : fmt::format("99001|A|20241001|{}|01|{}|{}|{}", seq, name, passed, codes);
        };
        // The message about repeated keys comes before the closing one, and is left out when there
        // are none to tell.
        const auto told = [&](int keys) {
            return keys == 0 ? Strings{texts::stored.text}
                             : Strings{texts::keys_written_twice({texts::keys_of_file("service", keys)}).text,
                                       texts::stored.text};
        };
        Strings first_rows{row("1", "ก", "1"), row("2", "ข", "1")};
        if (each.first_twice) {
            // A copy that failed only as a copy gives way to the one that the check kept, though that one failed a
            // rule of its own; copies that failed rules of their own give way to the last.
            first_rows.insert(first_rows.end(),
                              {row("1", "ค", "0", ",SER9299"), row("2", "ง", "1"), row("3", "ฉ", "0", ",X1"),
                               row("3", "ช", "0", ",SER9299"), row("4", "ซ", "0", ",X1"), row("4", "ฌ", "0", ",X2"),
                               row("5", "ญ", "0", ",SER9299"), row("6", "น", "1"), row("6", "น", "1")});
        }
        make_checked_table("service", each.key, first_rows);
        open_store_screen(each.generation, {"service|การมารับบริการ|4|1"});
        EXPECT_EQ(store_telling_all(), told(each.first_told));
        EXPECT_EQ(in_store(each.generation, each.query), each.first);

        // A later archive that brings stored keys twice, into a store that may choose as it writes.
        make_checked_table("service", each.key,
                           {row("2", "จ", "0", ",X1"), row("3", "ถ", "1"), row("2", "ช", "1"), row("2", "ซ", "1"),
                            row("7", "ฐ", "0", ",X1"), row("7", "ฑ", "0", ",SER9299"), row("8", "ฒ", "0", ",SER9299"),
                            row("8", "ณ", "0", ",X1"), row("9", "ด", "0", ",X1"), row("9", "ต", "0", ",X2"),
                            row("6", "น", "1"), row("6", "น", "1")});
        EXPECT_EQ(store_telling_all(), told(each.later_told));
        EXPECT_EQ(in_store(each.generation, each.query), each.later);
        press(Qt::Key_Escape);
        workspace.drop_table("service");
        std::filesystem::remove(store_file(context, each.generation, "99001"));
    }
}

TEST_F(Storing, AFailureIsToldAndLeavesTheWholeStoreAsItWas) {
    put_in_store(f43, "person", "hospcode|pid|name", {"99001|1|เดิม"});
    make_checked_table("person", "hospcode|pid|name", {"99001|1|ใหม่"});
    Strings visits;
    // The many visits are there to run out of space when the person table, which comes first in
    // the list, may already be written. Its old row must come back as well.
    for (int seq = 1; seq <= 9000; ++seq) {
        visits.push_back(fmt::format("99001|1|{}", seq));
    }
    make_checked_table("service", "hospcode|pid|seq", visits);
    open_store_screen(f43, {"person||1|0", "service||9000|0"});
    {
        const FullDisk disk(100'000);
        EXPECT_THAT(store(), HasSubstr("ดิสก์"));
    }
    {
        Database other_copy(store_file(context, f43, "99001"), Access::write);
        other_copy.execute("BEGIN IMMEDIATE");
        EXPECT_THAT(store(), HasSubstr(platform_texts::tables_in_use));
    }
    EXPECT_THAT(in_store(f43, "SELECT name FROM s_person"), ElementsAre("เดิม"));
    // None of the tables may be shown as stored after the failed runs.
    EXPECT_THAT(lines("SELECT sum(sendok) FROM cur2send2"), ElementsAre("0"));

    // The unit is read from the rows and decides which store file is used. A value that is no unit
    // number must end in a message that names it.
    workspace.execute("UPDATE service SET hospcode = '../..'");
    EXPECT_THAT(store(), HasSubstr("../.."));
    workspace.execute("UPDATE cur2send2 SET send = 0");
    EXPECT_EQ(store(), texts::nothing_ticked_to_store.text);
    // This closes the working tables while the screen is still open, and the button must then
    // answer with a message.
    clear_mem(context);
    EXPECT_EQ(store(), texts::nothing_to_store);
}

}  // namespace
}  // namespace velmar::test
