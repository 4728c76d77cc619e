/*
 * Runs the 43-file benchmark on small generated archives and reads what it prints, and checks how
 * its command line is read. For the benchmark, sample files are written, a few of them are packed
 * into a smaller archive, and this goes to bench::f43 as a parsed command line while the output is
 * captured.
 */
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
    // Both rounds work in the same bench folder, so the strict one also shows that a folder used
    // by an earlier run will do.
    for (const Strings& strictness : {Strings{}, Strings{"--strict"}}) {
        Strings words{to_text(folder / "six.zip"), to_text(folder / "bench")};
        words.insert(words.end(), strictness.begin(), strictness.end());
        const std::optional<bench::CommandLine> line = bench::CommandLine::read(words, "ZIP FOLDER", "[--strict]");
        ASSERT_TRUE(line);
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(bench::f43(*line));
        EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("\nexport ")) << words.back();
    }
}

TEST(Bench43, MeasuresItsYardstickOnAnArchiveWhoseLinesEndWithCrAlone) {
    const TemporaryFolder folder;
    samples::write_f43(folder / "all.zip", {.rows = 100});
    std::vector<std::pair<std::string, std::string>> members;
    for (const char* file : {"PERSON", "SERVICE", "DIAGNOSIS_OPD"}) {
        const std::string name = std::string(file) + ".txt";
        // CRLF becomes LF first: turning CR and LF into CR separately would give two line ends,
        // and so an empty line after each row.
        members.emplace_back(name, replace_all(replace_all(unzip(folder / "all.zip", name), "\r\n", "\n"), "\n", "\r"));
    }
    make_zip(folder / "cr.zip", members);
    const std::optional<bench::CommandLine> line =
        bench::CommandLine::read({to_text(folder / "cr.zip"), to_text(folder / "bench")}, "ZIP FOLDER", "[--strict]");
    ASSERT_TRUE(line);
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(bench::f43(*line));
    const Strings printed = split(testing::internal::GetCapturedStdout(), '\n');
    // The yardstick counts the rows that it loaded, as the import does.
    const auto count_of = [&](std::string_view phase) {
        // The count is the last word of the first line that starts with the phase. The blank in "B
        // " keeps it from matching "B_line_ends".
        const auto found =
            std::ranges::find_if(printed, [&](const std::string& row) { return row.starts_with(phase); });
        return found == printed.end() ? "none" : split(*found, ' ').back();
    };
    EXPECT_EQ(count_of("B "), count_of("import "));
    // The line ends that the shell needs are mended outside the yardstick's time.
    EXPECT_EQ(count_of("B_line_ends "), "3");
}

TEST(BenchCommandLine, TakesOnlyTheWordsThatTheUsageNames) {
    const auto read = [](const Strings& words) {
        return bench::CommandLine::read(words, "FOLDER", "[--rows COUNT] [--strict] [--lists FOLDER]");
    };
    // An option may stand before the operand, and --rows takes the word after it, so 50 is not an
    // operand.
    const std::optional<bench::CommandLine> line = read({"--rows", "50", "b", "--strict"});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->operands, Strings{"b"});
    EXPECT_EQ(line->value_of("--rows"), "50");
    EXPECT_TRUE(line->has("--strict"));
    EXPECT_FALSE(line->has("--lists"));
    // Refused are unknown options, a missing or second operand, and --rows without its value.
    for (const Strings& unfit : {Strings{"--help"}, Strings{"b", "--help"}, Strings{}, Strings{"b", "c"},
                                 Strings{"b", "--rows"}, Strings{"b", "-h"}}) {
        EXPECT_FALSE(read(unfit)) << join(unfit, " ");
    }
}

}  // namespace
}  // namespace velmar::test
