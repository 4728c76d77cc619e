#include "legacy/send_and_store.h"

#include "legacy/duplicate_loops.h"
#include "legacy/run_archive.h"
#include "legacy_fixture.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using namespace legacy;
using testing::ElementsAre;

class SendAndStore : public CheckedSet21 {
protected:
    SendAndStore() { workspace.select_into("cur2send2", "SELECT tabname FROM cur18"); }

    Path send() {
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
    EXPECT_EQ(lines_of(unzip(archive, "CHRONIC.txt")).size(), 2U);
    EXPECT_THAT(stored("SELECT pid, d_process FROM s_person"), ElementsAre("1|"));
    EXPECT_THAT(lines("SELECT tabname FROM cur2send2"), ElementsAre("person", "service", "diag", "epi"));

    load("service", "pcucode|pid|seq|date_serv|price|errcode",
         {"99001|1|10|20241002|9|", "99001|1|20|20241002|1|", "99001|1|20|20241002|2|"});
    send();
    EXPECT_THAT(stored("SELECT seq, price FROM s_service"), ElementsAre("10|", "12|", "20|1", "20|2"));
}

TEST_F(SendAndStore, AStoreThatCannotBeWrittenLeavesNoArchive) {
    make_folder(context.dfPath.store21("99001").parent_path());
    write_file(context.dfPath.store21("99001"), std::string(5000, 'x'));

    error_of([this] { send(); });

    EXPECT_THAT(files_in(outbox), ElementsAre());
    EXPECT_EQ(workspace.count("cur2send2"), 6);
}

using DuplicateLoops = CheckedSet21;

TEST_F(DuplicateLoops, FailTheLaterOfEqualRowsAndArchivedWomen) {
    opf(context, "cur18", folders::flowdata);
    load("women", "pid|errcode", {"7|"});
    save_data(context, Generation::f21, 0, 0);
    load("women", "pid|errcode", {"1|,WM1", "1|", "7|", "2|"});
    load("chronic", "cid|chronic|errcode", {"A|I10|", "A|E11|", "A|I10|"});
    load("mch", "pid|cid|gravida|errcode", {"1|A|1|,MC1", "1|A|1|", "1|A|1|"});
    workspace.execute_script("UPDATE women SET checked = 0; UPDATE mch SET checked = 0");

    run_duplicate_loop(context, "wm9299", "WM9299", progress);
    run_duplicate_loop(context, "cn9299", "CH9299", progress);
    run_duplicate_loop(context, "mc9299", "MC9299", progress);

    EXPECT_THAT(lines("SELECT pro_result, errcode FROM women"), ElementsAre("0|,WM1", "0|,WM9299", "0|,WM9299", "1|"));
    EXPECT_THAT(lines("SELECT errcode FROM chronic"), ElementsAre("", "", ",CH9299"));
    EXPECT_THAT(lines("SELECT errcode FROM mch"), ElementsAre(",MC1", "", ",MC9299"));
    EXPECT_THAT(lines("SELECT checked FROM women UNION SELECT checked FROM mch"), ElementsAre("1"));
}

}  // namespace
}  // namespace velmar::test
