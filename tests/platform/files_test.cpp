#include "platform/files.h"

#include "platform/texts.h"
#include "support/full_disk.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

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

TEST(SafeFile, TakesAwayOnlyWhatAKilledProgramLeftInTheFolder) {
    const TemporaryFolder folder;
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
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
        std::filesystem::last_write_time(folder / name, an_hour_ago);
    }
    // Another program is writing this one.
    write_file(folder / "F43_99001_20241115103001.zip.89abcdef.part.x1y2z3", "");

    write_file(folder / "errors.xls", "");
    names.resize(5);
    names.insert(names.end(), {"F43_99001_20241115103001.zip.89abcdef.part.x1y2z3", "errors.xls"});
    Strings left;
    for (const Path& file : files_in(folder.path())) {
        left.push_back(to_text(file.filename()));
    }
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(names));
}

}  // namespace
}  // namespace velmar::test
