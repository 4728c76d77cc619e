#include "platform/files.h"

#include <cstdlib>

#include "platform/process.h"
#include "platform/texts.h"
#include "platform/zip.h"
#include "support/full_disk.h"
#include "support/running_copy.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

namespace fs = std::filesystem;

const auto a_day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);

Strings names_in(const Path& folder) {
    Strings names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(to_text(entry.path().filename()));
    }
    return names;
}

TEST(SafeFile, AppearsWholeOrNotAtAll) {
    const TemporaryFolder folder;
    const Path path = folder / "แฟ้ม.txt";
    write_file(path, "earlier");

    SafeFile(path).write("never committed");
    // The small one fails only when the buffer is flushed, the large one at the write itself.
    for (const std::size_t size : {100, 1'000'000}) {
        const FullDisk disk(50);
        EXPECT_EQ(error_of([&] { write_file(path, std::string(size, 'x')); }), platform_texts::cannot_write(path));
    }
    EXPECT_EQ(read_file(path), "earlier");
    EXPECT_THAT(files_in(folder.path()), testing::ElementsAre(path));

    write_file(path, "");
    EXPECT_EQ(read_file(path), "");
    EXPECT_EQ(error_of([&] { write_file(folder / "no/a", "x"); }), platform_texts::cannot_write(folder / "no/a"));
}

TEST(SafeFile, TakesAwayTheDraftsOfACopyOnlyOnceItHasEnded) {
    const TemporaryFolder folder;
    RunningCopy writing({"draft", to_text(folder / "AER.txt")});
    RunningCopy killed({"draft", to_text(folder / "ADP.txt")});
    SafeFile own(folder / "PAT.txt");
    own.write("own");
    // The library's draft of a draft.
    write_file(Path(writing.made()) += ".x1y2z3", "");
    // Untouched for long, as drafts are that wait for the others of their set on a slow disk.
    const std::vector<Path> drafts{writing.made(), Path(writing.made()) += ".x1y2z3", killed.made(), own.draft()};
    for (const Path& draft : drafts) {
        fs::last_write_time(draft, a_day_ago);
    }

    write_file(folder / "OPD.txt", "");
    EXPECT_TRUE(std::ranges::all_of(drafts, file_exists));
    killed.kill();
    EXPECT_TRUE(file_exists(killed.made()));
    write_file(folder / "OPD.txt", "");
    EXPECT_FALSE(file_exists(killed.made()));
    EXPECT_TRUE(file_exists(writing.made()) && file_exists(own.draft()));

    writing.finish();
    own.commit();
    EXPECT_EQ(read_file(folder / "AER.txt"), "new");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "own");
}

TEST(SafeFile, TakesAwayWhatEarlierVersionsLeftOnceUntouchedForLong) {
    const TemporaryFolder folder;
    Strings names{"notes.part",
                  "a.zip.0123abcg.part",
                  "a.zip.0123abcd.part.old",
                  ".0123abcd.part",
                  "a.zip.0123abcd.parts",
                  "F43_99001_20241115103000.zip.47784781.part.80jcyf",
                  "errors.xls.0123abcd.part",
                  "ข้อมูล.zip.0123abcd.part"};
    for (const std::string& name : names) {
        write_file(folder / name, "");
        fs::last_write_time(folder / name, a_day_ago);
    }
    // Another program is writing this one.
    write_file(folder / "F43_99001_20241115103001.zip.89abcdef.part.x1y2z3", "");
    // An earlier file that a killed set had set aside stays while its name is missing.
    write_file(folder / "INS.txt.0123abcd-1f-2e.89abcdef.part", "");
    fs::last_write_time(folder / "INS.txt.0123abcd-1f-2e.89abcdef.part", a_day_ago);
    for (const std::string name : {"F43_99001_20241115103000.zip", "ข้อมูล.zip", "errors.xls"}) {
        write_file(folder / name, "");
    }

    write_file(folder / "errors.xls", "");
    names.resize(5);
    names.insert(names.end(),
                 {"F43_99001_20241115103001.zip.89abcdef.part.x1y2z3", "INS.txt.0123abcd-1f-2e.89abcdef.part",
                  "F43_99001_20241115103000.zip", "ข้อมูล.zip", "errors.xls"});
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAreArray(names));
}

TEST(SafeFileSet, IsAllNewOrAllAsItWas) {
    const TemporaryFolder folder;
    write_file(folder / "INS.txt", "old ins");
    write_file(folder / "PAT.txt", "old pat");
    {
        SafeFileSet files;
        files.add(folder / "INS.txt").write("new ins");
        files.add(folder / "OPD.txt").write("new opd");
        SafeFile& last = files.add(folder / "PAT.txt");
        last.write("new pat");
        // Another program takes the last draft away while the others are committed.
        fs::remove(last.draft());
        EXPECT_EQ(error_of([&] { files.commit(); }), platform_texts::draft_taken_away(folder / "PAT.txt"));
    }
    EXPECT_THAT(names_in(folder.path()), testing::UnorderedElementsAre("INS.txt", "PAT.txt"));
    EXPECT_EQ(read_file(folder / "INS.txt"), "old ins");
    EXPECT_EQ(read_file(folder / "PAT.txt"), "old pat");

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
    Strings names;
    Strings earlier;
    std::string folder = {};
};

TEST(SafeFileSet, AKillAtAnyStepLeavesEveryNameAndTheNextStartOrWriteMakesItAllOldOrAllNew) {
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
            writer.kill();
            if (goes_back) {
                fs::remove(folder / commit.folder);
            }
            SCOPED_TRACE(join(commit.names, ",") + " with " + join(commit.earlier, ",") + ", before step " +
                         std::to_string(step));
            for (const std::string& name : commit.earlier) {
                EXPECT_TRUE(file_exists(folder / name)) << name;
            }
            // The next write goes into the folder of the last file; then the next start clears them all.
            const Path last = (folder / commit.names.back()).parent_path();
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
                    new_ones += bytes == "new " + name ? 1 : 0;
                    EXPECT_TRUE(bytes == "new " + name || bytes == (was ? "old " + name : "none")) << name;
                }
                EXPECT_TRUE(new_ones == 0 || new_ones == commit.names.size());
                EXPECT_TRUE(!done || new_ones == (goes_back ? 0 : commit.names.size()));
            }
            for (const Path& each : {folder.path(), folder / "sub", folder / "sub/deep"}) {
                for (const std::string& name : names_in(each)) {
                    EXPECT_TRUE(
                        name == "other.txt" || name == "sub" || name == "deep" ||
                        std::ranges::count(commit.names, to_text((each / name).lexically_relative(folder.path()))) > 0)
                        << "left: " << name;
                }
            }
            if (done) {
                EXPECT_GT(step, 1);
                break;
            }
        }
    }
}

TEST(SafeFile, NamesRunningNearTheLimitsAreWrittenAndLongerOnesTold) {
    const TemporaryFolder folder;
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
    while (to_text(deep).size() < 3'880) {
        deep /= std::string(200, 'd');
    }
    make_folder(deep);
    const Path near_limit = deep / (std::string(4'090 - to_text(deep).size(), 'p'));
    write_file(near_limit, "rows");
    EXPECT_EQ(read_file(near_limit), "rows");
    EXPECT_THAT(names_in(folder.path()), testing::SizeIs(3));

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
    EXPECT_EQ(error_of([&] { first.write("late"); }), platform_texts::written_after_commit(folder / "b.txt"));

    // Two exports in the same second.
    const Path package = folder / "F43_99001_20241115103000.zip";
    ZipWriter one(package, SafeFile::Earlier::refuse);
    ZipWriter other(package, SafeFile::Earlier::refuse);
    one.add("PERSON.txt", "one");
    other.add("PERSON.txt", "other");
    one.commit();
    EXPECT_EQ(error_of([&] { other.commit(); }), platform_texts::name_taken(package));
    const ZipReader written(package);
    EXPECT_EQ(written.read(written.members().front()), "one");
    EXPECT_EQ(read_file(folder / "a.txt"), "rows");
}

TEST(Start, CleansUpWhereItCanAndTellsWhatNeedsTheFolderWhenItIsUsed) {
    const TemporaryFolder user;
    write_file(user / "state", "");
    setenv("XDG_STATE_HOME", (user / "state").c_str(), 1);
    clean_up_at_start();
    write_file(user / "a.txt", "rows");
    EXPECT_EQ(read_file(user / "a.txt"), "rows");
    EXPECT_EQ(error_of([&] { const TemporaryFolder rows(private_temporary_folders()); }),
              platform_texts::cannot_make_folder(user / "state/velmar2010"));
    unsetenv("XDG_STATE_HOME");
}

TEST(TemporaryFolder, TakesAwayTheFoldersOfCopiesThatHaveEnded) {
    const TemporaryFolder parent;
    RunningCopy running({"folder", to_text(parent.path())});
    RunningCopy killed({"folder", to_text(parent.path())});
    killed.kill();
    // Earlier versions' folders, untouched for long and in use, and one that is not of this program.
    // A copy whose start the system did not tell may be any of that number.
    const std::string unknown_start = this_copy().substr(0, this_copy().rfind('-')) + "-0";
    for (const std::string& name :
         Strings{"velmar-0123abcd", "velmar-89abcdef", "velmar-notes", "velmar-" + unknown_start + "-0123abcd"}) {
        make_folder(parent / name);
        write_file(parent / name / "o_drug_opd.txt", "");
        if (name != "velmar-89abcdef" && name.find(unknown_start) == std::string::npos) {
            fs::last_write_time(parent / name / "o_drug_opd.txt", a_day_ago);
            fs::last_write_time(parent / name, a_day_ago);
        }
    }
    ASSERT_TRUE(file_exists(killed.made() / "o_drug_opd.txt"));

    const TemporaryFolder made(parent.path());
    EXPECT_THAT(
        names_in(parent.path()),
        testing::UnorderedElementsAre(to_text(running.made().filename()), to_text(made.path().filename()),
                                      "velmar-89abcdef", "velmar-notes", "velmar-" + unknown_start + "-0123abcd"));
}

}  // namespace
}  // namespace velmar::test
