#include "platform/files.h"

#include "platform/texts.h"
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

    write_file(folder / "errors.xls", "");
    names.resize(5);
    names.insert(names.end(), {"F43_99001_20241115103001.zip.89abcdef.part.x1y2z3", "errors.xls"});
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

TEST(TemporaryFolder, TakesAwayTheFoldersOfCopiesThatHaveEnded) {
    const TemporaryFolder parent;
    RunningCopy running({"folder", to_text(parent.path())});
    RunningCopy killed({"folder", to_text(parent.path())});
    killed.kill();
    // Earlier versions' folders, untouched for long and in use, and one that is not of this program.
    for (const std::string name : {"velmar-0123abcd", "velmar-89abcdef", "velmar-notes"}) {
        make_folder(parent / name);
        write_file(parent / name / "o_drug_opd.txt", "");
        if (name != "velmar-89abcdef") {
            fs::last_write_time(parent / name / "o_drug_opd.txt", a_day_ago);
            fs::last_write_time(parent / name, a_day_ago);
        }
    }
    ASSERT_TRUE(file_exists(killed.made() / "o_drug_opd.txt"));

    const TemporaryFolder made(parent.path());
    EXPECT_THAT(names_in(parent.path()),
                testing::UnorderedElementsAre(to_text(running.made().filename()), to_text(made.path().filename()),
                                              "velmar-89abcdef", "velmar-notes"));
}

}  // namespace
}  // namespace velmar::test
