/*
 * Builds a compound file with the writer, then patches its header, allocation table and directory
 * by hand so that the Workbook stream lies in 64-byte small sectors, and reads it back. The reader
 * must follow the small chain and refuse one that loops.
 */
#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include "platform/little_endian.h"

namespace velmar::test {
namespace {

constexpr std::int32_t end_of_chain = -2;

void patch(std::string& bytes, std::size_t offset, auto... numbers) {
    std::string field;
    append_binary(field, numbers...);
    bytes.replace(offset, field.size(), field);
}

/// Small workbooks of other programs lie so, but neither our writer nor the tests' independent one makes any.
TEST(CompoundFile, ReadsAShortStreamFromItsSmallSectors) {
    const TemporaryFolder folder;
    write_compound_file(folder / "a", "Workbook", {std::string(64, 'b') + std::string(64, 'a')});
    std::string bytes = read_file(folder / "a") + std::string(512, '\xFF');
    // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 8 at 4608.
    const auto sector = [](std::size_t number) { return 512 * (number + 1); };
    const std::size_t root = sector(8);
    const std::size_t workbook = root + 128;
    const std::size_t table = sector(9);
    const std::size_t small_table = sector(10);
    patch(bytes, 60, 10, 1);
    patch(bytes, table + 4 * 10, end_of_chain);
    patch(bytes, root + 116, 0, 4096);
    patch(bytes, workbook + 116, 1, 70);

    // Entry 1 leads to 0 and 0 ends the chain: 64 a's, then 6 b's make the 70 bytes.
    patch(bytes, small_table, end_of_chain, 0);
    EXPECT_EQ(read_compound_stream(bytes, {"WORKBOOK"}), std::string(64, 'a') + "bbbbbb");
    patch(bytes, small_table, 1, 0);
    EXPECT_EQ(read_compound_stream(bytes, {"Workbook"}), std::nullopt) << "the chain runs in a circle";
}

}  // namespace
}  // namespace velmar::test
