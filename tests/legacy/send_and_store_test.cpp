/*
 * Sends the accepted rows as an archive and stores the new ones in the SQLite store of the unit,
 * then compares that store with what the store screen writes. `send` works from the list
 * `cur2send2`, which the fixture fills and a successful send shortens. The last test covers the
 * loops that fail repeated rows.
 */
#include "legacy/send_and_store.h"

#include "core/unit_config.h"
#include "legacy/duplicate_loops.h"
#include "legacy/run_archive.h"
#include "legacy_fixture.h"
#include "store_export/gather.h"
#include "store_export/store_run.h"
#include "store_export/texts.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using namespace legacy;
using testing::ElementsAre;

class SendAndStore : public CheckedSet21 {
protected:
    SendAndStore() {
        workspace.select_into("cur2send2", "SELECT tabname FROM cur18");
        // Two of the three visits are of 99001; the third is of 00001.
        workspace.execute("UPDATE service SET pcucode = '99001' WHERE pcucode = '99002'");
    }

    Path send() {
        // The path is used up by the send, so it is set anew for every call.
        dialogs.paths = {outbox};
        return send_ok(context, progress).value();
    }
    Strings stored(std::string_view query) { return stored_lines(context.dfPath.store21("99001"), query); }
};

TEST_F(SendAndStore, SendsTheAcceptedRowsAndStoresThoseThatAreNew) {
    load("person", "pcucode|pid|errcode", {"99001|1|", "99001|2|", "99001|3|,PE1"});
    load("epi", "pcucode|pid|errcode", {"99001|2|", "99001|1|,EP1"});

    const Path archive = send();

    EXPECT_EQ(archive.filename(), "F21_99001_20241115103000.zip");
    EXPECT_EQ(lines_of(unzip(archive, "PERSON.txt")).size(), 3U);
    // The only row of `chronic` is marked as failed, yet it is sent. The table then leaves the
    // list of those still to send.
    EXPECT_EQ(lines_of(unzip(archive, "CHRONIC.txt")).size(), 2U);
    // Persons 1 and 2 were both accepted and sent, but neither has a citizen number. They share an
    // empty key in the store, so the first one stays.
    EXPECT_THAT(stored("SELECT pid, d_process FROM s_person"), ElementsAre("1|20241115103000"));
    EXPECT_THAT(lines("SELECT tabname FROM cur2send2"), ElementsAre("person", "service", "diag", "epi"));

    // Visit 10 comes again with a price, and visit 20 comes twice. The stored copy of 10 must keep
    // its empty price, and 20 must keep price 1 from its first row.
    load("service", "pcucode|pid|seq|date_serv|price|errcode",
         {"99001|1|10|20241002|9|", "99001|1|20|20241002|1|", "99001|1|20|20241002|2|"});
    send();
    // Of a key written twice, as by the store screen, the first copy that passed.
    EXPECT_THAT(stored("SELECT seq, price FROM s_service"), ElementsAre("10|", "20|1"));
}

TEST_F(SendAndStore, RowsOfAnotherUnitAreSentAndToldButNotStored) {
    load("person", "pcucode|pid|errcode", {"99001|1|", "00001|2|", "99001|3|,PE1"});

    const Path archive = send();

    EXPECT_EQ(archive.filename(), "F21_99001_20241115103000.zip");
    EXPECT_FALSE(file_exists(context.dfPath.store21("00001")));
    EXPECT_EQ(lines_of(unzip(archive, "SERVICE.txt")).size(), 3U);
    EXPECT_THAT(stored("SELECT pid, seq FROM s_service"), ElementsAre("1|10"));
    EXPECT_THAT(stored("SELECT pid FROM s_person"), ElementsAre("1"));
    // The row numbers count failed rows too: the visit of unit 00001 is row 3, after the failed
    // one in row 2.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("แถวต่อไปนี้เป็นของหน่วยบริการอื่น ส่งออกแล้วแต่ไม่ได้จัดเก็บไว้ที่หน่วยบริการ 99001\n"
                                                  "person แถวที่ 2 (หน่วยบริการ 00001)\nservice แถวที่ 3 (หน่วยบริการ 00001)",
                                                  testing::StartsWith("ส่งข้อมูลแฟ้มไปที่ ")));

    // A provincial office keeps the data of all its units.
    save_unit_config(context, {"00123", "สำนักงาน", ""});
    send();
    // The store is now that of the office, 00123, so visit 12 of unit 00001 is kept as well.
    EXPECT_THAT(stored_lines(context.dfPath.store21("00123"), "SELECT pid, seq FROM s_service"),
                ElementsAre("1|10", "1|12"));
    // The persons of both units lack a citizen number, which is their key.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(store_export::texts::keys_written_twice({"PERSON : 1 รหัส"}).text,
                                                  testing::StartsWith("ส่งข้อมูลแฟ้มไปที่ ")));
}

TEST_F(SendAndStore, AGatherFindsWhatTheStoreScreenWouldHaveStored) {
    load("person", "pcucode|pid|cid|errcode", {"99001|1|C1|", "99001|2|C2|", "99001|3|C3|,PE1"});
    load("diag", "pcucode|pid|seq|date_serv|diagcode|errcode", {"99001|1|10|20241002|I10|"});
    workspace.execute("UPDATE service SET pcucode = '99001'");
    // The list of tables for the store screen is made here, before `send` changes the workspace.
    store_export::list_tables_to_store(context);
    const Path store = context.dfPath.store21("99001");
    const Path kept = folder / "kept.sqlite";
    // Puts the given store in place and gathers from it twice, by processing date and by service
    // date. The period takes in the visits of early October and, as its last day, the processing
    // on 15 November.
    const auto gathered = [&](const Path& from) {
        std::filesystem::copy_file(from, store, std::filesystem::copy_options::overwrite_existing);
        Strings rows;
        for (const DateBasis basis : {DateBasis::processing, DateBasis::service}) {
            EXPECT_TRUE(store_export::open_send_list(context, Generation::f21));
            store_export::gather21(context, {.period = {{{2024, 10, 1}, {2024, 11, 15}}, basis}}, progress);
            for (const char* file : {"person", "service", "diag"}) {
                // The file name leads every row, so rows of different tables cannot be taken for
                // one another.
                std::ranges::copy(lines(fmt::format("SELECT '{}', * FROM p_{}", file, file)), std::back_inserter(rows));
            }
        }
        return rows;
    };

    send();
    const Path sent = folder / "sent.sqlite";
    // The store is moved away so that the store screen starts from none, just as the send did.
    std::filesystem::rename(store, sent);
    dialogs.answers = {Answer::yes};
    store_export::store_ticked_tables(context, {.generation = Generation::f21});
    std::filesystem::rename(store, kept);

    const Strings by_store_screen = gathered(kept);
    // Two accepted persons under two date bases make 4 rows. Without this check two empty results
    // would also count as equal.
    EXPECT_EQ(std::ranges::count_if(by_store_screen, [](const auto& row) { return row.starts_with("person|"); }), 4);
    EXPECT_EQ(gathered(sent), by_store_screen);
}

TEST_F(SendAndStore, IntoAStoreThatHoldsEachKeyOnceTheStoredCopyAndTheFirstNewOneStay) {
    load("person", "pcucode|pid|cid|errcode", {"99001|1|C1|"});
    workspace.execute("UPDATE service SET pcucode = '99001'");
    store_export::list_tables_to_store(context);
    dialogs.answers = {Answer::yes};
    // The store screen makes the store here, and person 1 with C1 is the stored copy that must win
    // later.
    store_export::store_ticked_tables(context, {.generation = Generation::f21});
    // Clears the texts of the store screen, so that the last check sees those of the send alone.
    dialogs.take_texts();

    // New by their person numbers, but two share a citizen number and one has that of a stored person.
    load("person", "pcucode|pid|cid|errcode", {"99001|2|C2|", "99001|3|C2|", "99001|4|C1|"});
    send();
    // Person 4 gives way to the stored C1, and person 3 to person 2, the first new row with C2.
    // Two rows are left out, but the message counts one key.
    EXPECT_THAT(stored("SELECT pid, cid FROM s_person ORDER BY cid"), ElementsAre("1|C1", "2|C2"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(store_export::texts::keys_written_twice({"PERSON : 1 รหัส"}).text,
                                                  testing::StartsWith("ส่งข้อมูลแฟ้มไปที่ ")));
}

TEST_F(SendAndStore, AStoreThatCannotBeWrittenLeavesNoArchive) {
    make_folder(context.dfPath.store21("99001").parent_path());
    // The file is no database, so opening the store must fail. Its folder has to be made first, as
    // nothing has been stored yet.
    write_file(context.dfPath.store21("99001"), std::string(5000, 'x'));

    error_of([this] { send(); });

    EXPECT_THAT(files_in(outbox), ElementsAre());
    // The list still has its six tables, so the send can be repeated in full.
    EXPECT_EQ(workspace.count("cur2send2"), 6);
}

using DuplicateLoops = CheckedSet21;

TEST_F(DuplicateLoops, FailTheLaterOfEqualRowsAndArchivedWomen) {
    // The full list is needed because the fixture's cut one lacks `women`, which `save_data` must
    // archive for the check of person 7.
    opf(context, "cur18", folders::flowdata);
    load("women", "pid|errcode", {"7|"});
    save_data(context, Generation::f21, 0, 0);
    load("women", "pid|errcode", {"1|,WM1", "1|", "7|", "2|"});
    load("chronic", "cid|chronic|errcode", {"A|I10|", "A|E11|", "A|I10|"});
    load("mch", "pid|cid|gravida|errcode", {"1|A|1|,MC1", "1|A|1|", "1|A|1|"});
    // The marks are cleared so that the last check can show that the loops set them.
    workspace.execute_script("UPDATE women SET checked = 0; UPDATE mch SET checked = 0");

    run_duplicate_loop(context, "wm9299", "WM9299", progress);
    run_duplicate_loop(context, "cn9299", "CH9299", progress);
    run_duplicate_loop(context, "mc9299", "MC9299", progress);

    // A failed row counts as the first of its kind here: the second row of person 1 fails although
    // the first has WM1. Person 7 occurs once but is already in the archive.
    EXPECT_THAT(lines("SELECT pro_result, errcode FROM women"), ElementsAre("0|,WM1", "0|,WM9299", "0|,WM9299", "1|"));
    EXPECT_THAT(lines("SELECT errcode FROM chronic"), ElementsAre("", "", ",CH9299"));
    // Here a failed row does not count as the first: the second row passes and the third fails.
    EXPECT_THAT(lines("SELECT errcode FROM mch"), ElementsAre(",MC1", "", ",MC9299"));
    // UNION drops repeats, so a single 1 means that every row of both tables is marked.
    EXPECT_THAT(lines("SELECT checked FROM women UNION SELECT checked FROM mch"), ElementsAre("1"));
}

}  // namespace
}  // namespace velmar::test
