/*
 * Checks that a file written through a draft appears whole under its name or leaves the earlier
 * one, alone or as one of a set, also when the writing process is killed. Many tests start a
 * helper process, stop it at a numbered step, kill it, and then let recovery run in one of two
 * ways: the next write_file into the folder, or clean_up_at_start. A test's own private folder is
 * set before a helper starts, because the helper inherits it. The fcntl at the end stands in for
 * the system's, so that locks_fail can refuse locks.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/drafts.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/texts.h"
#include "platform/zip.h"
#include "support/full_disk.h"
#include "support/running_copy.h"
#include "support/tables.h"

namespace velmar::test {

/// While set, the system refuses every lock in this process, as a network disk without locks does.
bool locks_fail = false;

namespace {

namespace fs = std::filesystem;

// Taken once as the program starts, so a file stamped with it is at least 24 hours old by the time
// a test runs a clean-up.
const auto a_day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);

// Lists folders and links as well as files, but does not go into subfolders. The order is whatever
// the system gives, so callers compare without regard to order.
Strings names_in(const Path& folder) {
    Strings names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(to_text(entry.path().filename()));
    }
    return names;
}

/// A private folder of the test's own, which the clean-up at the start of other tests running beside it does not
/// read, and which the copies that it starts share.
class OwnPrivateFolder {
public:
    // The variable belongs to the whole process and is passed on to children, so this object must
    // be made before any RunningCopy that is to share the folder.
    OwnPrivateFolder() { setenv("XDG_STATE_HOME", folder_.path().c_str(), 1); }
    // The body runs before folder_ is destroyed, so the variable no longer points at the folder
    // when that goes. An earlier value is not put back, so two of these must not overlap.
    ~OwnPrivateFolder() { unsetenv("XDG_STATE_HOME"); }
    OwnPrivateFolder(const OwnPrivateFolder&) = delete;
    OwnPrivateFolder& operator=(const OwnPrivateFolder&) = delete;

private:
    TemporaryFolder folder_;
};

TEST(SafeFile, AppearsWholeOrNotAtAll) {
    const TemporaryFolder folder;
    const Path path = folder / "แฟ้ม.txt";
    write_file(path, "earlier");

    // The temporary object ends without a commit, so its draft goes and "earlier" stays under the
    // name.
    SafeFile(path).write("never committed");
    // The small one fails only when the buffer is flushed, the large one at the write itself.
    for (const std::size_t size : {100, 1'000'000}) {
        const FullDisk disk(50);
        EXPECT_EQ(error_of([&] { write_file(path, std::string(size, 'x')); }), platform_texts::cannot_write(path));
    }
    EXPECT_EQ(read_file(path), "earlier");
    // The two failed writes must also have removed their own drafts, or the folder would hold more
    // than the one file.
    EXPECT_THAT(files_in(folder.path()), testing::ElementsAre(path));

    write_file(path, "");
    EXPECT_EQ(read_file(path), "");
    // A missing folder is not made on the way: the write fails with the same message as a full
    // disk gives.
    EXPECT_EQ(error_of([&] { write_file(folder / "no/a", "x"); }), platform_texts::cannot_write(folder / "no/a"));
}

TEST(SafeFile, TakesAwayTheDraftsOfACopyOnlyOnceItHasEnded) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    // The helper writes its draft and then waits. made() gives that draft's path, finish() lets
    // the helper commit, and kill() ends it with the draft left behind.
    RunningCopy writing({"draft", to_text(folder / "AER.txt")});
    RunningCopy killed({"draft", to_text(folder / "ADP.txt")});
    SafeFile own(folder / "PAT.txt");
    own.write("own");
    // The library's draft of a draft.
    write_file(Path(writing.made()) += ".x1y2z3", "");
    // Untouched for long, as drafts are that wait for the others of their set on a slow disk.
    const std::vector<Path> drafts{writing.made(), Path(writing.made()) += ".x1y2z3", killed.made(), own.draft()};
    // With old time stamps on the drafts of living and dead copies alike, age can't tell them
    // apart; what decides is whether the owner still runs.
    for (const Path& draft : drafts) {
        fs::last_write_time(draft, a_day_ago);
    }

    // Any write into the folder sweeps it. Both helpers still run here, so the sweep must take
    // nothing.
    write_file(folder / "OPD.txt", "");
    EXPECT_TRUE(std::ranges::all_of(drafts, file_exists));
    killed.kill();
    // The kill itself removes nothing; only the sweep of the next write takes the dead copy's
    // draft.
    EXPECT_TRUE(file_exists(killed.made()));
    write_file(folder / "OPD.txt", "");
    EXPECT_FALSE(file_exists(killed.made()));
    EXPECT_TRUE(file_exists(writing.made()) && file_exists(own.draft()));

    // The surviving drafts must still be usable after the sweep, so both are committed and read
    // under their final names.
    writing.finish();
    own.commit();
    EXPECT_EQ(read_file(folder / "AER.txt"), "new");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "own");
}

TEST(SafeFile, TakesAwayNothingForTheLookOfItsNameButWhatARecordOfAnEarlierBuildNames) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    // Users' files, and drafts of earlier builds and of other programs, all untouched for long.
    const Strings names{"report.~draft",
                        "thesis.~final",
                        "data.~12345",
                        "budget.~2024a1",
                        "budget.~2024a1.x1y2z3",
                        "velmar-set.~abcde",
                        ".velmar~abcdefd-xyz.PAT.txt",
                        ".velmar~lock.txt",
                        "a.zip.0123abcd.part",
                        "INS.txt.0123abcd-1f-2e.89abcdef.part",
                        "ADP.txt.~q7k2m",
                        "ADP.txt"};
    // Each file looks abandoned by its name and by its age. Were either enough for the clean-up,
    // one of these would be missing below.
    for (const std::string& name : names) {
        write_file(folder / name, "mine");
        fs::last_write_time(folder / name, a_day_ago);
    }
    // An earlier build's draft, which its record names, of a copy that has ended.
    const std::string ended = this_copy().substr(0, this_copy().find('-')) + "-7ffffff0-1";
    // The record's own name, k3x9q, is the ending of the draft it stands for, and its content
    // gives the owner and then the folder, each closed by a zero byte. The owner's process number,
    // hexadecimal 7ffffff0, lies far above the highest that Linux hands out, so no running process
    // can match it.
    const Path records = private_folder() / "writes";
    make_folder(records);
    write_file(records / "k3x9q", ended + '\0' + to_text(folder.path()) + '\0');
    write_file(folder / "PAT.txt.~k3x9q", "draft");

    write_file(folder / "OPD.txt", "");
    clean_up_at_start();
    // PAT.txt.~k3x9q is left out on purpose: it is the one file that a record names, so it must
    // go, together with the record.
    Strings left = names;
    left.push_back("OPD.txt");
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAreArray(left));
    EXPECT_FALSE(file_exists(records / "k3x9q"));
    for (const std::string& name : names) {
        EXPECT_EQ(read_file(folder / name), "mine") << name;
    }
}

TEST(SafeFileSet, IsAllNewOrAllAsItWas) {
    const TemporaryFolder folder;
    write_file(folder / "INS.txt", "old ins");
    write_file(folder / "PAT.txt", "old pat");
    {
        SafeFileSet files;
        // OPD.txt has no earlier file, so undoing it means removing it, while INS.txt must get its
        // old content back. Both cases are needed to check the way back.
        files.add(folder / "INS.txt").write("new ins");
        files.add(folder / "OPD.txt").write("new opd");
        SafeFile& last = files.add(folder / "PAT.txt");
        last.write("new pat");
        // Another program takes the last draft away while the others are committed.
        fs::remove(last.draft());
        // The commit finds PAT.txt's draft gone and has to take back whatever it had already
        // placed. The block then ends the set, so the names are read after its destructor has run.
        EXPECT_EQ(error_of([&] { files.commit(); }), platform_texts::draft_taken_away(folder / "PAT.txt"));
    }
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAre("INS.txt", "PAT.txt"));
    EXPECT_EQ(read_file(folder / "INS.txt"), "old ins");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "old pat");

    // The same names once more with nothing in the way, which also shows that the failed set left
    // nothing behind that hinders the next.
    SafeFileSet files;
    for (const std::string name : {"INS.txt", "OPD.txt", "PAT.txt"}) {
        files.add(folder / name).write("new " + name);
    }
    files.commit();
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAre("INS.txt", "OPD.txt", "PAT.txt"));
    EXPECT_EQ(read_file(folder / "PAT.txt"), "new PAT.txt");
}

/// What a killed writer's files may hold: each of them new, or each as it was. Where a folder holds the name of one
/// of them till the writer is killed, the set goes back, and a finished commit leaves each as it was.
struct KilledCommit {
    // Paths below the test folder in the order in which they join the set. The test writes beside
    // the last one to set recovery off.
    Strings names;
    // The names that hold "old <name>" beforehand; a name in names but not here must be missing
    // again if the set goes back.
    Strings earlier;
    // Empty where nothing is in the way. Otherwise it must be one of names and not in earlier,
    // since the test makes a folder of that name after writing the earlier files.
    std::string folder = {};
};

TEST(SafeFileSet, AKillAtAnyStepLeavesEveryNameAndTheNextStartOrWriteMakesItAllOldOrAllNew) {
    const OwnPrivateFolder state;
    const std::vector<KilledCommit> cases{
        {{"PAT.txt"}, {}},
        {{"PAT.txt"}, {"PAT.txt"}},
        {{"INS.txt", "OPD.txt", "PAT.txt"}, {}},
        {{"INS.txt", "OPD.txt", "PAT.txt"}, {"INS.txt", "PAT.txt"}},
        {{"INS.txt", "sub/OPD.txt", "sub/deep/PAT.txt"}, {"INS.txt", "sub/deep/PAT.txt"}},
        {{"INS.txt", "OPD.txt", "PAT.txt", "SRV.txt"}, {"INS.txt", "OPD.txt", "SRV.txt"}, "PAT.txt"},
        {{"INS.txt", "OPD.txt", "PAT.txt"}, {"INS.txt", "PAT.txt"}, "OPD.txt"},
    };
    for (const KilledCommit& commit : cases) {
        const bool goes_back = !commit.folder.empty();
        // The helper pauses before the given step, or reports "done" if the commit has no such
        // step. Counting up until "done" therefore tries a kill before each step and once after
        // the last, however many steps the commit has.
        for (int step = 0;; ++step) {
            const TemporaryFolder folder;
            make_folder(folder / "sub/deep");
            for (const std::string& name : commit.earlier) {
                write_file(folder / name, "old " + name);
            }
            if (goes_back) {
                make_folder(folder / commit.folder);
            }
            RunningCopy writer({"commit", to_text(folder.path()), std::to_string(step), join(commit.names, ",")});
            const bool done = writer.made() == "done";
            // Also killed when it is done, so that the checks below meet a dead owner in each
            // round.
            writer.kill();
            // The folder is taken away before recovery starts. A set that has met it must still go
            // back; one killed earlier may end either way, as long as it ends whole.
            if (goes_back) {
                fs::remove(folder / commit.folder);
            }
            SCOPED_TRACE(join(commit.names, ",") + " with " + join(commit.earlier, ",") + ", before step " +
                         std::to_string(step));
            // Checked before any recovery: a name that had a file must not be missing even for a
            // moment, since a reader could look just then.
            for (const std::string& name : commit.earlier) {
                EXPECT_TRUE(file_exists(folder / name)) << name;
            }
            // The next write goes into the folder of the last file; then the next start clears them all.
            const Path last = (folder / commit.names.back()).parent_path();
            // The order matters: the write must already make the set whole from the folder of the
            // last file alone, and the start must then leave that outcome as it is and clear the
            // other folders.
            for (const bool at_start : {false, true}) {
                if (at_start) {
                    clean_up_at_start();
                } else {
                    write_file(last / "other.txt", "");
                }
                std::size_t new_ones = 0;
                for (const std::string& name : commit.names) {
                    const bool was = std::ranges::count(commit.earlier, name) > 0;
                    const std::string bytes = file_exists(folder / name) ? read_file(folder / name) : "none";
                    // Counts the files that are new. With three names the sum must be 0 or 3; 1 or
                    // 2 would mean a set left half placed.
                    new_ones += bytes == "new " + name ? 1 : 0;
                    EXPECT_TRUE(bytes == "new " + name || bytes == (was ? "old " + name : "none")) << name;
                }
                EXPECT_TRUE(new_ones == 0 || new_ones == commit.names.size());
                // After a finished commit the outcome is no longer open: three names give 3, or 0
                // where the folder made the set go back.
                EXPECT_TRUE(!done || new_ones == (goes_back ? 0 : commit.names.size()));
            }
            // Looks for leftovers in each folder that a case may use. A name is compared by its
            // path from the top, so OPD.txt found in sub counts as sub/OPD.txt and would be a
            // leftover for a set that lists plain OPD.txt.
            for (const Path& each : {folder.path(), folder / "sub", folder / "sub/deep"}) {
                for (const std::string& name : names_in(each)) {
                    EXPECT_TRUE(
                        name == "other.txt" || name == "sub" || name == "deep" ||
                        std::ranges::count(commit.names, to_text((each / name).lexically_relative(folder.path()))) > 0)
                        << "left: " << name;
                }
            }
            if (done) {
                // At least steps 0 and 1 must have paused the helper. Without this check a helper
                // that ignored the step and answered "done" at once would pass with no kill
                // tested.
                EXPECT_GT(step, 1);
                break;
            }
        }
    }
}

/// A copy that commits "new <name>" into each of INS.txt and PAT.txt, which hold "old <name>", killed before that
/// step: 3 after its journal goes forward, 5 after INS.txt is new (4 where INS.txt was not there). Gives the journal.
Path killed_set(const Path& folder, int step, const Strings& earlier = {"INS.txt", "PAT.txt"}) {
    // These writes also sweep the folder, so whatever an earlier round left there is dealt with
    // before the new set starts.
    for (const std::string& name : earlier) {
        write_file(folder / name, "old " + name);
    }
    RunningCopy writer({"commit", to_text(folder), std::to_string(step), "INS.txt,PAT.txt"});
    // "done" here would mean that the commit has fewer steps than the caller counts on, and the
    // state it wants was not reached.
    EXPECT_EQ(writer.made(), "paused");
    writer.kill();
    // The journal is known by its name alone: j- inside and .set at the end. Nothing is written
    // before it is found, since a write would make recovery act on it.
    for (const Path& file : files_in(folder)) {
        if (contains(to_text(file.filename()), "j-") && to_text(file.filename()).ends_with(".set")) {
            return file;
        }
    }
    ADD_FAILURE() << "no journal";
    return {};
}

// Goes by the prefix alone, so a lock file or a journal counts as well as a draft. An empty result
// thus means that the set has left nothing at all.
Strings drafts_in(const Path& folder) {
    Strings drafts;
    for (const std::string& name : names_in(folder)) {
        if (name.starts_with(".velmar~")) {
            drafts.push_back(name);
        }
    }
    return drafts;
}

/// Written as a copy or a clerk writes it, not through a draft.
void write_plainly(const Path& path, const std::string& bytes) {
    // write_file would first sweep the folder and act on the journal that a test is about to
    // change; plain calls leave the rest of the folder as the kill left it.
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), bytes.size(), 1, stream);
    std::fclose(stream);
}

void change_journal(const Path& journal, const std::string& word, const std::string& into) {
    std::string bytes = read_file(journal);
    // Fields are closed by zero bytes. With one on each side the word matches a whole field, so
    // PAT.txt is not found inside a draft's name that ends in it. Only the first match is changed,
    // and the new text may have another length.
    const std::size_t at = bytes.find('\0' + word + '\0');
    // Leaves only this function when it fails; the calling test goes on with the journal
    // unchanged.
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 1, word.size(), into);
    write_plainly(journal, bytes);
}

TEST(SafeFileSet, AJournalIsObeyedOnlyInItsOwnFolderAndOneThatNamesAnythingElseIsToldOnce) {
    const OwnPrivateFolder state;
    const TemporaryFolder parent;
    const Path folder = parent / "set";
    const Path beside = parent / "beside.txt";
    make_folder(folder);
    // Three ways for a journal to point outside its folder: a relative path through the parent, an
    // absolute path, and a plain name that is a symbolic link. The first two are visible in the
    // text, the third only on the disk.
    enum class Change { up, absolute, link };
    for (const bool start_first : {false, true}) {
        for (const Change change : {Change::up, Change::absolute, Change::link}) {
            SCOPED_TRACE(static_cast<int>(change));
            write_file(beside, "mine");
            // Step 3 comes after the journal has turned forward and before INS.txt is new, so an
            // obeyed journal would go on to place the files.
            const Path journal = killed_set(folder, 3);
            if (change == Change::link) {
                // A draft's name of the copy's own form, standing for a file outside.
                const std::string mark = to_text(journal.filename()).substr(8, 6);
                // The prefix .velmar~ has 8 characters and the next 6 are the copy's mark, so
                // .velmar~abcdefj- would give abcdef. With the same mark the link's name can't be
                // told from a draft of that copy.
                const Path link = drafts::name_beside(folder / "X.txt", mark, drafts::Kind::draft, 7);
                fs::create_symlink(beside, link);
                std::string bytes = read_file(journal);
                // Takes the first draft's name after the first PAT.txt in the journal, up to its
                // closing zero byte, and puts the link's name in its place.
                const std::size_t draft = bytes.find(".velmar~", bytes.find("PAT.txt"));
                change_journal(journal, bytes.substr(draft, bytes.find('\0', draft) - draft), to_text(link.filename()));
            } else {
                // Both texts lead to the same beside.txt in the parent folder, which must still
                // hold "mine" afterwards.
                change_journal(journal, "PAT.txt", change == Change::up ? "../beside.txt" : to_text(beside));
            }

            // Told once, by the start or by the next write into the folder, whichever comes first.
            if (start_first) {
                EXPECT_THAT(clean_up_at_start(), testing::ElementsAre(platform_texts::journal_refused(journal)));
            } else {
                EXPECT_EQ(error_of([&] { write_file(folder / "other.txt", ""); }),
                          platform_texts::journal_refused(journal));
            }
            // The same write and the start now run without a message: the refusal has dealt with
            // the journal, so it does not block the folder for good.
            write_file(folder / "other.txt", "");
            EXPECT_THAT(clean_up_at_start(), testing::IsEmpty());
            EXPECT_EQ(read_file(beside), "mine");
            EXPECT_EQ(read_file(folder / "INS.txt"), "old INS.txt");
            EXPECT_EQ(read_file(folder / "PAT.txt"), "old PAT.txt");
            // symlink_status looks at the name itself. A check that followed the link would see an
            // ordinary file and miss that the link had been moved into place.
            EXPECT_FALSE(fs::is_symlink(fs::symlink_status(folder / "PAT.txt")));
            for (const std::string& name : drafts_in(folder)) {
                // Only the link that the test made may be left; the journal and the real drafts
                // must be gone. It is removed so that the next round starts without it.
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / name))) << "left: " << name;
                fs::remove(folder / name);
            }
        }
    }
}

TEST(SafeFile, FollowsNoLinkNamedLikeTheFilesOfItsLocks) {
    const OwnPrivateFolder state;
    const TemporaryFolder parent;
    const Path folder = parent / "shared";
    make_folder(folder);
    // Planted by another user of the folder, standing for files outside it: missing, and one of the clerk's own.
    write_file(parent / "mine.txt", "mine");
    // The target does not exist, so opening this name for creation through the link would make a
    // file called outside in the parent. The listing of the parent below shows that none was made.
    fs::create_symlink(parent / "outside", folder / ".velmar~lock");
    const Path writer = drafts::name_beside(folder / "writer", "abcdef", drafts::Kind::writer, 1);
    fs::create_symlink(parent / "mine.txt", writer);
    // An empty draft with the same mark as the writer link. Made with fopen, because write_file
    // would sweep the folder before the scene is set.
    const Path draft = drafts::name_beside(folder / "PAT.txt", "abcdef", drafts::Kind::draft, 1);
    std::fclose(std::fopen(draft.c_str(), "wb"));

    write_file(folder / "other.txt", "rows");
    EXPECT_EQ(read_file(folder / "other.txt"), "rows");
    EXPECT_THAT(names_in(parent.path()), testing::UnorderedElementsAre("shared", "mine.txt"));
    EXPECT_EQ(read_file(parent / "mine.txt"), "mine");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(writer)) && file_exists(draft));
}

TEST(SafeFileSet, AKilledSetThatCannotBeFinishedIsUndoneAndTheClerkToldWhatStoodInTheWay) {
    const OwnPrivateFolder state;
    for (const bool start_first : {false, true}) {
        // At 3 neither file has been placed and at 5 INS.txt is already new, so the undo is tried
        // both with nothing to take back and with one file to take back.
        for (const int step : {3, 5}) {
            SCOPED_TRACE(step);
            const TemporaryFolder folder;
            killed_set(folder.path(), step);
            fs::remove(folder / "PAT.txt");
            make_folder(folder / "PAT.txt");
            // With a file in it the folder can't be removed the way an empty one could, so PAT.txt
            // stays out of reach and the set has to go back.
            write_file(folder / "PAT.txt/rows.txt", "rows");

            // Told once, by the start or by the next write into the folder, whichever comes first.
            if (start_first) {
                EXPECT_THAT(clean_up_at_start(), testing::ElementsAre(platform_texts::set_undone(folder / "PAT.txt")));
            } else {
                EXPECT_EQ(error_of([&] { write_file(folder / "other.txt", ""); }),
                          platform_texts::set_undone(folder / "PAT.txt"));
            }
            // The second write and the start check that the message comes once only and that the
            // folder can be written to again.
            write_file(folder / "other.txt", "");
            EXPECT_THAT(clean_up_at_start(), testing::IsEmpty());
            EXPECT_EQ(read_file(folder / "INS.txt"), "old INS.txt");
            EXPECT_EQ(read_file(folder / "PAT.txt/rows.txt"), "rows");
            EXPECT_THAT(drafts_in(folder.path()), testing::IsEmpty());
        }
    }
}

TEST(SafeFileSet, AKilledSetGoingBackLeavesAFileItCannotProveItPlacedAndKeepsTheEarlierTillTheNameIsFree) {
    const OwnPrivateFolder state;
    enum class Case { planted, planted_where_none_was, journal_of_the_build_before };
    for (const Case each : {Case::planted, Case::planted_where_none_was, Case::journal_of_the_build_before}) {
        SCOPED_TRACE(static_cast<int>(each));
        const TemporaryFolder folder;
        const bool none_was = each == Case::planted_where_none_was;
        // Without an earlier INS.txt there is no old file to set aside, so the same state, INS.txt
        // new and PAT.txt still old, is reached one step sooner: 4, not 5.
        const Path journal = none_was ? killed_set(folder.path(), 4, {"PAT.txt"}) : killed_set(folder.path(), 5);
        ASSERT_EQ(read_file(folder / "INS.txt"), "new INS.txt");
        // PAT.txt can't be placed, so the set goes back.
        fs::remove(folder / "PAT.txt");
        make_folder(folder / "PAT.txt");
        std::string at_ins = "new INS.txt";
        if (each == Case::journal_of_the_build_before) {
            std::string bytes = read_file(journal);
            // Cuts each proof entry out: the word and the two values after it, each with its
            // closing zero byte. In "\0proof\0A\0B\0" the match is at 0 and the second value's
            // zero at 10, so erase(1, 10) leaves the first zero, which closes the field before.
            // The length 7 must be given, since a string made from the literal alone would end at
            // its leading zero byte.
            for (std::size_t at; (at = bytes.find(std::string("\0proof\0", 7))) != std::string::npos;) {
                bytes.erase(at + 1, bytes.find('\0', bytes.find('\0', at + 7) + 1) - at);
            }
            write_plainly(journal, bytes);
        } else {
            // Other bytes under the set's own name. Recovery must see that this is not the file it
            // placed and leave it alone.
            at_ins = "the clerk's INS.txt";
            write_plainly(folder / "INS.txt", at_ins);
        }

        // Unlike set_undone above, this message says that the way back is blocked, and it names
        // the file that blocks it.
        EXPECT_THAT(clean_up_at_start(), testing::ElementsAre(platform_texts::set_not_undone(folder / "INS.txt")));
        EXPECT_EQ(read_file(folder / "INS.txt"), at_ins);
        const Strings drafts = drafts_in(folder.path());
        // The earlier INS.txt must still exist somewhere until it can return: one file holds it,
        // or none where there was no earlier one.
        EXPECT_EQ(std::ranges::count_if(
                      drafts, [&](const std::string& name) { return read_file(folder / name) == "old INS.txt"; }),
                  none_was ? 0 : 1);

        // Once the name is free the earlier file takes it again, and the set is done with.
        fs::rename(folder / "INS.txt", folder / "moved.txt");
        write_file(folder / "other.txt", "");
        EXPECT_EQ(read_file(folder / "moved.txt"), at_ins);
        EXPECT_EQ(file_exists(folder / "INS.txt") ? read_file(folder / "INS.txt") : "none",
                  none_was ? "none" : "old INS.txt");
        EXPECT_THAT(drafts_in(folder.path()), testing::IsEmpty());
    }
}

TEST(SafeFileSet, AJournalCutShortUndoesNothingAndKeepsTheDraftsItMayName) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    const Path journal = killed_set(folder.path(), 5);
    const std::string bytes = read_file(journal);
    // Takes the last 6 bytes off, so the journal ends in the middle of what was written. Its
    // entries can no longer be relied on as a full list.
    fs::resize_file(journal, bytes.size() - 6);
    const Strings drafts = drafts_in(folder.path());

    // Neither way of recovery may act on the cut journal. INS.txt stays new and PAT.txt old, which
    // is the state at the kill.
    write_file(folder / "other.txt", "");
    clean_up_at_start();
    EXPECT_EQ(read_file(folder / "INS.txt"), "new INS.txt");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "old PAT.txt");
    EXPECT_TRUE(file_exists(journal));
    for (const std::string& name : drafts) {
        // Reads as a condition: a name with d- that ends in PAT.txt must still exist. Other files
        // of the set may stay or go.
        EXPECT_TRUE(!contains(name, "d-") || !name.ends_with("PAT.txt") || file_exists(folder / name)) << name;
    }
    // Guards the loop above, which would pass without checking anything if no name ended in
    // PAT.txt.
    EXPECT_TRUE(std::ranges::any_of(drafts, [](const std::string& name) { return name.ends_with("PAT.txt"); }));
}

TEST(SafeFileSet, AKilledSetIsFinishedAtTheNextWriteAlsoWhereThePrivateFolderCannotBeUsed) {
    const TemporaryFolder user;
    write_file(user / "state", "");
    // state is a file, so no folder can be made below it. The helper inherits the setting, so
    // neither process can keep records there and recovery has to work from what lies in the target
    // folder.
    setenv("XDG_STATE_HOME", (user / "state").c_str(), 1);
    const TemporaryFolder folder;
    killed_set(folder.path(), 5);
    write_file(folder / "other.txt", "");
    // Comes before the checks, so the setting does not reach the tests that run afterwards in this
    // process.
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(read_file(folder / "INS.txt"), "new INS.txt");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "new PAT.txt");
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAre("INS.txt", "PAT.txt", "other.txt"));
}

TEST(SafeFileSet, TwoCopiesWritingTheSameSetIntoOneFolderTakeTurns) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    const Strings names{"INS.txt", "OPD.txt", "PAT.txt"};
    for (int round = 0; round < 8; ++round) {
        std::vector<pid_t> writers;
        for (int writer = 0; writer < 2; ++writer) {
            const pid_t child = fork();
            if (child == 0) {
                // Each step waits a little, so that the two commits cross.
                drafts::set_step_hook(
                    [] { std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 3000)); });
                // Both children inherit the same random state from the parent. Seeding with the
                // process number gives each its own series; otherwise they would wait in step.
                std::srand(static_cast<unsigned>(getpid()));
                int failed = 0;
                for (int commit = 0; commit < 3; ++commit) {
                    try {
                        SafeFileSet files;
                        for (const std::string& name : names) {
                            // The three files of one commit get the same text, such as "1 2" for
                            // writer 1 and commit 2. A mix of two commits would show as files that
                            // differ.
                            files.add(folder / name).write(fmt::format("{} {}", writer, commit));
                        }
                        files.commit();
                    } catch (const Error&) {
                        failed = 1;
                    }
                }
                // The child must not return: it would go on with the parent's tests and delete the
                // shared folder as its locals end. _exit also skips the exit handlers and buffered
                // output copied from the parent.
                _exit(failed);
            }
            writers.push_back(child);
        }
        for (const pid_t writer : writers) {
            int status = 0;
            waitpid(writer, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (const std::string& name : names) {
            // Which writer comes last is open, so the files are compared with each other and not
            // with a fixed text.
            EXPECT_EQ(read_file(folder / name), read_file(folder / names[0])) << "round " << round;
        }
        EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAreArray(names));
    }
}

TEST(SafeFileSet, ASetWhoseUndoFailsTooKeepsItsDraftsTillTheUndoIsDone) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    for (const std::string name : {"INS.txt", "PAT.txt"}) {
        write_file(folder / name, "old " + name);
    }
    const auto make_folder_of = [&](const std::string& name) {
        // Works whether or not the name holds a file at that moment, since removing a missing one
        // is no error.
        fs::remove(folder / name);
        make_folder(folder / name);
        write_file(folder / name / "rows.txt", "rows");
    };
    // Done in a child so that the step hook doesn't reach this process, and so that the owner of
    // the set has ended by the time the parent writes into the folder.
    if (fork() == 0) {
        // Once INS.txt is new and PAT.txt set aside, both names become folders: PAT.txt can't be placed, nor
        // INS.txt undone.
        int steps_after = 0;
        drafts::set_step_hook([&] {
            // Reads left to right: the counter moves only at steps where INS.txt already holds
            // "new". The second such step makes the folders, and as the count goes on past 2 it
            // can't happen again.
            if (file_exists(folder / "INS.txt") && read_file(folder / "INS.txt") == "new" && ++steps_after == 2) {
                make_folder_of("INS.txt");
                make_folder_of("PAT.txt");
            }
        });
        bool told = false;
        {
            // The set has to end inside this block, because _exit runs no destructors. Its
            // destructor must leave the drafts in place while the undo is still open.
            SafeFileSet files;
            files.add(folder / "INS.txt").write("new");
            files.add(folder / "PAT.txt").write("new");
            told = !error_of([&] { files.commit(); }).empty();
        }
        _exit(told ? 0 : 1);
    }
    int status = 0;
    wait(&status);
    // A failure in the child can't be reported by its own checks, so its exit status carries
    // whether the commit gave an error.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Frees only INS.txt, the name that the undo waits for. PAT.txt stays a folder, and the next
    // write must finish without touching what is in it.
    fs::remove_all(folder / "INS.txt");

    write_file(folder / "other.txt", "");
    EXPECT_EQ(read_file(folder / "INS.txt"), "old INS.txt");
    EXPECT_EQ(read_file(folder / "PAT.txt/rows.txt"), "rows");
    EXPECT_THAT(drafts_in(folder.path()), testing::IsEmpty());
}

TEST(SafeFileSet, ANameAddedAgainIsWrittenTheSecondTimeAndTheFirstIsKept) {
    const TemporaryFolder folder;
    SafeFileSet files;
    // The reference is used again after another file has joined, so add must not move the files it
    // has already handed out.
    SafeFile& first = files.add(folder / "INS.txt");
    first.write("first");
    files.add(folder / "INS.txt").write("second");
    // The second add has closed the first file, and a late write to it is refused. The set then
    // commits with the text of the later one.
    EXPECT_EQ(error_of([&] { first.write("late"); }), platform_texts::written_after_commit(folder / "INS.txt"));
    files.commit();
    EXPECT_EQ(read_file(folder / "INS.txt"), "second");
}

TEST(SafeFile, IsWrittenIntoAFolderThatAnotherDraftReachesByAnotherPath) {
    const OwnPrivateFolder state;
    const TemporaryFolder parent;
    make_folder(parent / "real");
    // Two paths now lead to one folder. Comparing path texts would take them for two and could
    // make the process wait for a lock that it holds itself.
    fs::create_directory_symlink(parent / "real", parent / "link");
    SafeFile open(parent / "real/a.txt");
    open.write("a");
    // Written while the draft of a.txt is still open in the same folder under its other path; the
    // sweep must not take that draft for an abandoned one.
    write_file(parent / "link/b.txt", "b");
    open.commit();
    SafeFileSet files;
    files.add(parent / "real/INS.txt").write("new INS.txt");
    files.add(parent / "link/PAT.txt").write("new PAT.txt");
    files.commit();
    EXPECT_THAT(names_in(parent / "real"), testing::UnorderedElementsAre("a.txt", "b.txt", "INS.txt", "PAT.txt"));

    // Killed at any step, the set is all new or all missing after the next write.
    for (int step = 0;; ++step) {
        SCOPED_TRACE(step);
        RunningCopy writer({"commit", to_text(parent.path()), std::to_string(step), "real/OPD.txt,link/SRV.txt"});
        const bool done = writer.made() == "done";
        writer.kill();
        write_file(parent / "real/other.txt", "");
        const bool opd = file_exists(parent / "real/OPD.txt");
        // SRV.txt was written through link but is looked up in real. Both files must be there, or
        // neither.
        EXPECT_EQ(opd, file_exists(parent / "real/SRV.txt"));
        EXPECT_THAT(drafts_in(parent / "real"), testing::IsEmpty());
        if (done) {
            EXPECT_TRUE(opd);
            break;
        }
        // Removed so that the next step starts without them; otherwise files placed in this round
        // could pass for that round's result.
        fs::remove(parent / "real/OPD.txt");
        fs::remove(parent / "real/SRV.txt");
    }
}

TEST(SafeFile, NamesRunningNearTheLimitsAreWrittenAndLongerOnesTold) {
    const TemporaryFolder folder;
    // 250 bytes, close to the 255 that common Linux file systems allow for a name. The draft can't
    // simply carry the whole name plus a mark of its own.
    const std::string long_name = std::string(246, 'x') + ".txt";
    write_file(folder / long_name, "earlier");
    write_file(folder / long_name, "rows");
    EXPECT_EQ(read_file(folder / long_name), "rows");
    // The library writes a draft of its own beside the draft.
    ZipWriter archive(folder / (std::string(246, 'z') + ".zip"));
    archive.add("PERSON.txt", "rows");
    archive.commit();
    // A path near the system's limit, in folders of 200 bytes.
    Path deep = folder.path();
    // Each turn adds 201 bytes, the slash included, so the path ends between 3880 and 4080 bytes
    // long.
    while (to_text(deep).size() < 3'880) {
        deep /= std::string(200, 'd');
    }
    make_folder(deep);
    // The slash and the name bring the path to 4091 bytes, just below Linux's limit of 4096 with
    // its closing zero. For a folder path of 4000 bytes the name gets 90.
    const Path near_limit = deep / (std::string(4'090 - to_text(deep).size(), 'p'));
    write_file(near_limit, "rows");
    EXPECT_EQ(read_file(near_limit), "rows");
    // The two long names and the first of the deep folders. A fourth entry would be a draft left
    // behind.
    EXPECT_THAT(names_in(folder.path()), testing::SizeIs(3));

    // 252 and 4 make 256 bytes, one more than a name may have, and the clerk gets a message about
    // just that.
    const Path too_long = folder / (std::string(252, 'x') + ".txt");
    EXPECT_EQ(error_of([&] { write_file(too_long, ""); }), platform_texts::name_too_long(too_long));
}

TEST(SafeFile, IsNotWrittenAfterItsCommitAndTellsASecondWriterOfANewName) {
    const TemporaryFolder folder;
    SafeFile file(folder / "a.txt");
    file.write("rows");
    file.commit();
    EXPECT_EQ(error_of([&] { file.write("more"); }), platform_texts::written_after_commit(folder / "a.txt"));
    EXPECT_EQ(error_of([&] { file.commit(); }), platform_texts::written_after_commit(folder / "a.txt"));
    SafeFileSet files;
    SafeFile& first = files.add(folder / "b.txt");
    files.add(folder / "c.txt");
    // A set has one open file at a time: adding c.txt closes b.txt for writing, even though
    // nothing is committed yet.
    EXPECT_EQ(error_of([&] { first.write("late"); }), platform_texts::written_after_commit(folder / "b.txt"));

    // Two exports in the same second.
    const Path package = folder / "F43_99001_20241115103000.zip";
    // Both writers are made while the name is still free, so a check at this point would let both
    // through. Whether the name is taken has to be settled at the commit.
    ZipWriter one(package, SafeFile::Earlier::refuse);
    ZipWriter other(package, SafeFile::Earlier::refuse);
    one.add("PERSON.txt", "one");
    other.add("PERSON.txt", "other");
    one.commit();
    // The second commit fails and leaves the first package as it is, which the reader below
    // confirms by its content.
    EXPECT_EQ(error_of([&] { other.commit(); }), platform_texts::name_taken(package));
    const ZipReader written(package);
    EXPECT_EQ(written.read(written.members().front()), "one");
    EXPECT_EQ(read_file(folder / "a.txt"), "rows");
}

TEST(Start, CleansUpWhereItCanAndTellsWhatNeedsTheFolderWhenItIsUsed) {
    const TemporaryFolder user;
    write_file(user / "state", "");
    setenv("XDG_STATE_HOME", (user / "state").c_str(), 1);
    // The private folder can't be made, because state is a file. The start must get by without it,
    // and so must the ordinary write that follows.
    clean_up_at_start();
    write_file(user / "a.txt", "rows");
    EXPECT_EQ(read_file(user / "a.txt"), "rows");
    // Temporary folders do need the private folder, so here the failure is told, with the path
    // that could not be made.
    EXPECT_EQ(error_of([&] { const TemporaryFolder rows(private_temporary_folders()); }),
              platform_texts::cannot_make_folder(user / "state/velmar2010"));
    unsetenv("XDG_STATE_HOME");
}

TEST(SafeFile, LeavesNoFileOfItsLocksWhereTheDiskHasNone) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    // From here to the reset each lock request of this process gets ENOLCK. The reset comes before
    // the checks, so later tests have locks again.
    locks_fail = true;
    write_file(folder / "a.txt", "rows");
    SafeFileSet files;
    files.add(folder / "INS.txt").write("ins");
    files.add(folder / "PAT.txt").write("pat");
    files.commit();
    clean_up_at_start();
    locks_fail = false;
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAre("a.txt", "INS.txt", "PAT.txt"));
    // The records in the private folder must be gone too, not only the lock files and drafts
    // beside the clerk's files.
    EXPECT_THAT(files_in(private_folder() / "writes"), testing::IsEmpty());
}

TEST(Start, TakesAwayARecordCutShortButKeepsThoseOfRunningCopies) {
    const OwnPrivateFolder state;
    const TemporaryFolder folder;
    RunningCopy running({"draft", to_text(folder / "PAT.txt")});
    const Path records = private_folder() / "writes";
    // Read before the test writes anything itself, so the one record found belongs to the running
    // helper.
    const std::vector<Path> kept = files_in(records);
    ASSERT_THAT(kept, testing::SizeIs(1));
    // Of a copy killed as it made its record, of this build and of an earlier one.
    write_file(records / "q7k2m9", "");
    write_file(records / "q7k2m", "");

    // An empty record names no owner, so there is nobody to wait for and it goes. The helper's
    // record names a process that still runs and stays.
    clean_up_at_start();
    EXPECT_FALSE(file_exists(records / "q7k2m9") || file_exists(records / "q7k2m"));
    EXPECT_TRUE(file_exists(kept.front()));
    running.finish();
    EXPECT_EQ(read_file(folder / "PAT.txt"), "new");
}

TEST(TemporaryFolder, TakesAwayTheFoldersOfCopiesThatHaveEnded) {
    const TemporaryFolder parent;
    RunningCopy running({"folder", to_text(parent.path())});
    RunningCopy killed({"folder", to_text(parent.path())});
    killed.kill();
    // Earlier versions' folders, untouched for long and in use, and one that is not of this program.
    // A copy whose start the system did not tell may be any of that number.
    const std::string unknown_start = this_copy().substr(0, this_copy().rfind('-')) + "-0";
    // Four folders: an old one of the earlier form, a fresh one of that form, one that only shares
    // the prefix, and one with this process's number but 0 for its start time.
    for (const std::string& name :
         Strings{"velmar-0123abcd", "velmar-89abcdef", "velmar-notes", "velmar-" + unknown_start + "-0123abcd"}) {
        make_folder(parent / name);
        write_file(parent / name / "o_drug_opd.txt", "");
        // The first and third are made old. The file is stamped as well as its folder, and the
        // folder last, since making the file had set the folder's time anew.
        if (name != "velmar-89abcdef" && name.find(unknown_start) == std::string::npos) {
            fs::last_write_time(parent / name / "o_drug_opd.txt", a_day_ago);
            fs::last_write_time(parent / name, a_day_ago);
        }
    }
    // Shows that the killed helper's folder was still there, so it is the next line that takes it
    // away.
    ASSERT_TRUE(file_exists(killed.made() / "o_drug_opd.txt"));

    // Making a temporary folder sweeps its parent. The killed helper's folder and the old
    // velmar-0123abcd go; velmar-notes stays although it is just as old, because its name has no
    // mark of that form.
    const TemporaryFolder made(parent.path());
    EXPECT_THAT(
        names_in(parent.path()),
        testing::UnorderedElementsAre(to_text(running.made().filename()), to_text(made.path().filename()),
                                      "velmar-89abcdef", "velmar-notes", "velmar-" + unknown_start + "-0123abcd"));
}

}  // namespace
}  // namespace velmar::test

namespace {

// Covers the locks of a process and those of an open file, waiting or not. Queries and commands
// such as F_GETFD are not among them and go through.
bool is_lock(int command) {
    return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK || command == F_OFD_SETLKW;
}

/// The third argument, where there is one, is a number or a pointer, both passed as a word.
long fake_fcntl(int descriptor, int command, va_list arguments) {
    const long argument = va_arg(arguments, long);
    if (velmar::test::locks_fail && is_lock(command)) {
        // ENOLCK is what the system gives where a file system has no locks to offer, so the code
        // under test sees the same as on such a disk.
        errno = ENOLCK;
        return -1;
    }
    // Goes straight to the kernel: calling fcntl by name would lead back here without end. syscall
    // sets errno and gives -1 on failure, as callers of fcntl expect.
    return syscall(SYS_fcntl, descriptor, command, argument);
}

}  // namespace

// In place of the system's, for the whole test program; it changes nothing while locks_fail is unset.
extern "C" int fcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    const long result = fake_fcntl(descriptor, command, arguments);
    va_end(arguments);
    return static_cast<int>(result);
}

// The same function under the name by which newer C libraries call it.
extern "C" int fcntl64(int descriptor, int command, ...) __attribute__((alias("fcntl")));
