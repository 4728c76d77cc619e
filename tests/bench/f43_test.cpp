#include <gmock/gmock.h>

#include "bench/commands.h"
#include "samples/sample.h"
#include "support/archives.h"

namespace velmar::test {
namespace {

TEST(Bench43, RunsTheWholeRoadOnAnArchiveOfSomeFiles) {
    const TemporaryFolder folder;
    samples::write_f43(folder / "all.zip", {.rows = 200});
    std::vector<std::pair<std::string, std::string>> members;
    for (const char* file : {"PERSON", "SERVICE", "DIAGNOSIS_OPD", "DRUG_OPD", "PROCEDURE_OPD", "CHARGE_OPD"}) {
        const std::string name = std::string(file) + ".txt";
        members.emplace_back(name, unzip(folder / "all.zip", name));
    }
    make_zip(folder / "six.zip", members);
    for (const char* strictness : {"", "--strict"}) {
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(bench::f43({{to_text(folder / "six.zip"), to_text(folder / "bench"), strictness}}));
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("\nexport ")) << strictness;
    }
}

}  // namespace
}  // namespace velmar::test
