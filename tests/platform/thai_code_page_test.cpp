#include "platform/thai_code_page.h"

#include <gtest/gtest.h>

#include "support/command.h"

namespace velmar::test {
namespace {

TEST(ThaiCodePage, AgreesWithPythonOnEveryByte) {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    const std::string text = run_python("print(bytes(range(256)).decode('cp874', 'replace'), end='')");
    EXPECT_EQ(from_thai_code_page(bytes), text);

    const std::string mixed = text + "é中😀";
    const char* encode =
        "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode().encode('cp874', 'replace'))";
    EXPECT_EQ(to_thai_code_page(mixed), run_python(encode, {}, mixed));
}

}  // namespace
}  // namespace velmar::test
