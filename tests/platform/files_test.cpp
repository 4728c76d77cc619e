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

}  // namespace
}  // namespace velmar::test
