/*
 * Kills a store run and an export at ever later points of their writing and looks at what is left
 * on the disk. The work runs in a forked child under a limit on file size, and the limit grows
 * until one child gets to its end. After each kill the parent reads the store again, which must be
 * wholly old, and at the end wholly new.
 */
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>

#include "store_export/export.h"
#include "store_export/store_run.h"
#include "store_fixture.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
constexpr Generation f43 = Generation::f43;
constexpr int rows_per_table = 1500;

/// Runs the work in a copy of this process, which is killed at its first write beyond `bytes` of any file.
/// True when the work got to its end.
bool survives(rlim_t bytes, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        // A write beyond the limit raises SIGXFSZ. Turning it into SIGKILL ends the child on the
        // spot, with no destructor or rollback. If the signal were ignored, the write would merely
        // fail and the code could tidy up.
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        work();
        // _exit skips the exit handlers and the flushing of buffers that the child inherited from
        // the test process.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL);
    return status == 0;
}

class Killed : public StoreFixture {
protected:
    Killed() {
        for (const char* file : {"service", "anc"}) {
            put_in_store(f43, file, columns, rows("old", rows_per_table));
        }
    }

    static Strings rows(std::string_view note, int count) {
        Strings rows;
        for (int number = 0; number < count; ++number) {
            // The number serves as both pid and seq, so the keys within one table differ.
            rows.push_back(fmt::format("99001|{0}|{0}|20241101|{1}", number, note));
        }
        return rows;
    }

    Strings state_of(std::string_view column) {
        // A count could look right in a damaged file, so SQLite checks the file first.
        EXPECT_THAT(in_store(f43, "PRAGMA integrity_check"), ElementsAre("ok"));
        return in_store(
            f43,
            fmt::format("SELECT {0}, count(*) FROM (SELECT * FROM s_service UNION ALL SELECT * FROM s_anc) GROUP BY 1",
                        column));
    }

    static constexpr const char* columns = "hospcode|pid|seq|date_serv|note";
};

TEST_F(Killed, AStoreRunLeavesTheOldRowsOrTheNew) {
    // Numbers 0 to 1499 replace stored keys and 1500 to 2999 are new. No old row may remain, and
    // the two tables end with 6000 rows.
    make_checked_table("service", columns, rows("new", 2 * rows_per_table));
    make_checked_table("anc", columns, rows("new", 2 * rows_per_table));
    make_table("t_strucOP", "tabname C, descript C, rec_all N, rec_err N", {"service||1|0", "anc||1|0"});
    make_table("cur43b", "tabname C, ln_per C", {"SERVICE|pid+seq", "ANC|pid+date_serv"});
    store_export::list_tables_to_store(context);
    // One answer is enough for all the runs, because each child uses up its own copy of it.
    dialogs.answers = {Answer::yes};

    int kills = 0;
    for (; !survives(kills * 15'000, [this] { store_export::store_ticked_tables(context, {}); }); ++kills) {
        ASSERT_THAT(state_of("note"), ElementsAre("old|3000"));
    }
    // More than 20 kills means that the work wrote beyond 300,000 bytes of a file, so the kills
    // did reach into the middle of it.
    EXPECT_GT(kills, 20);
    EXPECT_THAT(state_of("note"), ElementsAre("new|6000"));
}

TEST_F(Killed, AnExportLeavesNoMarksWithoutAWholeArchive) {
    const Path archive = outbox / "F43_99001_20241115103000.zip";
    store_export::open_send_list(context, f43);
    store_export::gather43(context, {.period = {{{2024, 11, 1}, {2024, 11, 30}}}}, store_export::Sender::any_unit,
                           progress);
    dialogs.answers = {Answer::yes};
    dialogs.paths = {outbox};

    int kills = 0;
    bool left_drafts = false;
    for (; !survives(kills * 5'000,
                     [this] { store_export::export43(context, store_export::Sender::any_unit, progress); });
         ++kills) {
        ASSERT_THAT(state_of("result"), ElementsAre("1|3000"));
        left_drafts = left_drafts || std::ranges::any_of(outbox_names(), [](const std::string& name) {
                          return name.starts_with(".velmar~");
                      });
        // A kill may fall between the finished archive and the marks, so an archive without marks
        // is allowed if it is whole. It is removed so that the next run finds the name free.
        if (file_exists(archive)) {
            ASSERT_THAT(unzip_names(archive), ElementsAre("SERVICE.txt", "ANC.txt"));
            remove_file(archive);
        }
    }
    EXPECT_GT(kills, 20);
    EXPECT_THAT(state_of("result"), ElementsAre("9|3000"));
    // The added line is the heading.
    EXPECT_EQ(lines_of(unzip(archive, "ANC.txt")).size(), rows_per_table + 1U);

    // The export that got to its end took away what the killed ones left beside the archives.
    EXPECT_TRUE(left_drafts);
    EXPECT_THAT(outbox_names(), ElementsAre(archive.filename()));
}

}  // namespace
}  // namespace velmar::test
