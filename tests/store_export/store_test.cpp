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
        make_table("cur43b", "tabname C, ln_per C", {"PERSON|pid", "SERVICE|pid+seq", "ANC|pid+date_serv"});
        open(generation == f21 ? "56_savedata" : "58_savedata");
    }
    /// Gives the last message.
    std::string store() {
        dialogs.answers = {Answer::yes};
        click("store");
        return dialogs.take_texts().back();
    }
};

TEST_F(Storing, Every43FileRowReplacesItsStoredCopyInTheStoreOfTheDatasUnit) {
    context.cf_pcucode = "12345";
    make_checked_table("person", "hospcode|pid|name", {"99003|1|ก"});
    make_checked_table("service", "hospcode|pid|seq|pro_result|errcode",
                       {"99002|1|1|1|", "99002|1|2|0|,CIDCHK", "99003|1|1|0|,X1,CIDCHK"});
    open_store_screen(f43, {"person|ประชาชน|1|0", "service|การมารับบริการ|3|2", "anc|ฝากครรภ์|0|0"});
    click_cell("tables", 0, 4);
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
    context.clock.set({{2024, 11, 16}, 8, 0, 0});
    store();
    EXPECT_THAT(in_store(f43, "SELECT hospcode, pid, seq, pro_result, errcode, d_process FROM s_service", "99002"),
                ElementsAre("99002|1|2|1|,CIDCHK|20241115103000", "99003|1|1|0|,X1,CIDCHK|20241115103000",
                            "99002|1|1|0|,X2|20241116080000", "99002|1|3|1||20241116080000"));
    const StoredTables stored(workspace, store_file(context, f43, "99002"), Access::read);
    EXPECT_EQ(mark_stored_rows(workspace, stored, "service", store_key43("pid+seq")), 1);
    EXPECT_THAT(lines("SELECT seq FROM service WHERE checked = 1"), ElementsAre("3"));
}

TEST_F(Storing, Only21FileRowsThatPassedAreStoredAndAProvincialOfficeKeepsAll) {
    save_unit_config(context, {"00045", "สสจ.ตัวอย่าง", ""});
    const char* columns = "pcucode|cid|date_serv|seq|clinic|service_type|pro_result";
    make_checked_table("service", columns,
                       {"99002|A|20241001|1|01|1|1", "99002|B|20241001|2|01|1|1", "99002|C|20241001|3|01|1|0"});
    open_store_screen(f21, {"service|การมารับบริการ|3|1"});
    store();
    look("56_savedata");

    make_checked_table("service", columns, {"99003|A|20241001|1|01|2|1", "99002|B|20241001|2|01|2|0"});
    store();

    EXPECT_THAT(in_store(f21, "SELECT pcucode, cid, service_ty FROM s_service", "00045"),
                ElementsAre("99002|B|1", "99003|A|2"));
}

TEST_F(Storing, AKeyWrittenTwiceInOneArchiveIsStoredOnceFromItsLastRow) {
    struct Case {
        Generation generation;
        const char* key;
        const char* query;
        /// Whether the first archive holds a key twice too; a store that began without one replaces as it writes.
        bool first_twice;
        /// Seq and name of the stored rows, after the first store and after a later one.
        Strings first;
        Strings later;
    };
    // The 21-file store takes only rows that passed: of the first seq 1 only the first row.
    const Case cases[] = {
        {f43,
         "hospcode|pid|seq|name|pro_result",
         "SELECT seq, name FROM s_service ORDER BY seq",
         true,
         {"1|ค", "2|ง"},
         {"1|ค", "2|ช", "3|ฉ"}},
        {f43,
         "hospcode|pid|seq|name|pro_result",
         "SELECT seq, name FROM s_service ORDER BY seq",
         false,
         {"1|ก", "2|ข"},
         {"1|ก", "2|ช", "3|ฉ"}},
        {f21,
         "pcucode|cid|date_serv|seq|clinic|service_type|pro_result",
         "SELECT seq, service_ty FROM s_service ORDER BY seq",
         true,
         {"1|ก", "2|ง"},
         {"1|ก", "2|ช", "3|ฉ"}},
        {f21,
         "pcucode|cid|date_serv|seq|clinic|service_type|pro_result",
         "SELECT seq, service_ty FROM s_service ORDER BY seq",
         false,
         {"1|ก", "2|ข"},
         {"1|ก", "2|ช", "3|ฉ"}},
    };
    for (const Case& each : cases) {
        const auto row = [&](const char* seq, const char* name, const char* passed) {
            return each.generation == f43 ? fmt::format("99001|1|{}|{}|{}", seq, name, passed)
                                          : fmt::format("99001|A|20241001|{}|01|{}|{}", seq, name, passed);
        };
        Strings first_rows{row("1", "ก", "1"), row("2", "ข", "1")};
        if (each.first_twice) {
            first_rows.insert(first_rows.end(), {row("1", "ค", "0"), row("2", "ง", "1")});
        }
        make_checked_table("service", each.key, first_rows);
        open_store_screen(each.generation, {"service|การมารับบริการ|4|1"});
        store();
        EXPECT_EQ(in_store(each.generation, each.query), each.first);

        // A later archive that brings a stored key twice.
        make_checked_table("service", each.key, {row("2", "จ", "1"), row("3", "ฉ", "1"), row("2", "ช", "1")});
        store();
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
    EXPECT_THAT(lines("SELECT sum(sendok) FROM cur2send2"), ElementsAre("0"));

    workspace.execute("UPDATE service SET hospcode = '../..'");
    EXPECT_THAT(store(), HasSubstr("../.."));
    workspace.execute("UPDATE cur2send2 SET send = 0");
    EXPECT_EQ(store(), texts::nothing_ticked_to_store.text);
    clear_mem(context);
    EXPECT_EQ(store(), texts::nothing_to_store);
}

}  // namespace
}  // namespace velmar::test
