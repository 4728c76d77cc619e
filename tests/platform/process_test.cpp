#include "platform/process.h"

#include "platform/texts.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

TEST(Process, StartsWithoutWaitingAndStopsOnlyThatVeryFile) {
    const TemporaryFolder ours;
    const TemporaryFolder theirs;
    for (const TemporaryFolder* folder : {&ours, &theirs}) {
        copy_file(Path("/bin/sleep"), *folder / "server");
        start_program(*folder / "server", {"20"});
    }
    EXPECT_EQ(stop_program(ours / "server"), 1);
    EXPECT_EQ(stop_program(theirs / "server"), 1);
    EXPECT_EQ(stop_program(ours / "absent"), 0);
    EXPECT_EQ(error_of([&] { start_program(ours / "absent"); }), platform_texts::cannot_start(ours / "absent"));
}

}  // namespace
}  // namespace velmar::test
