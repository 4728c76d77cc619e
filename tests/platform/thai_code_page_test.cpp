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

TEST(ThaiCodePage, ATextIsInUtf8OnlyWhereItsUtf8ReadingHoldsThai) {
    const std::pair<std::string, std::optional<Encoding>> cases[] = {
        {"ทองใบ 12", Encoding::utf8},
        {to_thai_code_page("ทองใบ 12"), Encoding::thai_code_page},
        // Valid UTF-8 of other letters.
        {to_thai_code_page("รพ.สต.โนนแดง"), Encoding::thai_code_page},
        {to_thai_code_page("โชค"), Encoding::thai_code_page},
        {"\xEF\xBB\xBF"
         "abc",
         Encoding::utf8},
        {"abc", std::nullopt},
        {"", std::nullopt},
        // The code page reads these as punctuation, or leaves a byte undefined.
        {"5 \u2013 7 \u201Cx\u201D", std::nullopt},
        {"12\u00A0\u20AC", std::nullopt},
        // Latin letters and signs that the code page reads as Thai letters, as no Thai word is.
        {"5 \u00B5g caf\u00E9", std::nullopt},
        {"37 \u00B0C \u00B1 1", std::nullopt},
    };
    for (const auto& [bytes, encoding] : cases) {
        EXPECT_EQ(encoding_by_thai(bytes), encoding) << bytes;
    }
    EXPECT_EQ(from_utf8_or_thai_code_page(to_thai_code_page("หนองแซง"), Encoding::utf8), "หนองแซง");
    EXPECT_EQ(from_utf8_or_thai_code_page("x\u2013", Encoding::utf8), "x\u2013");
    EXPECT_EQ(from_utf8_or_thai_code_page("x\u2013", Encoding::thai_code_page), from_thai_code_page("x\u2013"));
    EXPECT_EQ(from_utf8_or_thai_code_page("\xEF\xBB\xBF\xE0\xB8", Encoding::thai_code_page), "\uFEFF\uFFFD\uFFFD");
}

}  // namespace
}  // namespace velmar::test
