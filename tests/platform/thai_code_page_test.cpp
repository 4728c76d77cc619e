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

TEST(ThaiCodePage, AWholeTextIsInUtf8WhereItsUtf8ReadingHoldsOnlyTheCharactersOfSuchText) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::pair<std::string, std::optional<Encoding>> cases[] = {
        {"ทองใบ 12", Encoding::utf8},
        {to_thai_code_page("ทองใบ 12"), Encoding::thai_code_page},
        // Thai in the code page that is valid UTF-8 of characters that no such text holds.
        {to_thai_code_page("รพ.สต.โนนแดง"), Encoding::thai_code_page},
        {to_thai_code_page("โชค"), Encoding::thai_code_page},
        // เนก reads as a code point of the Thai block that is no letter.
        {to_thai_code_page("เนก"), Encoding::thai_code_page},
        // รถ alone reads as ö, and is UTF-8; among other Thai it is the code page.
        {to_thai_code_page("รถ"), Encoding::utf8},
        {to_thai_code_page("รถ แดง"), Encoding::thai_code_page},
        {"SALBUTAMOL 100 \u03BCg", Encoding::utf8},
        {"\u0438\u0432\u0430\u043D\u043E\u0432\u0430", Encoding::utf8},
        {"\u03B2-CAROTENE", Encoding::utf8},
        {"500 \u00B5g caf\u00E9 37 \u00B0C \u00B1 1 \u2013 7", Encoding::utf8},
        {"D:\\Donn\u00E9es", Encoding::utf8},
        {"5 \u2013 7 \u201Cx\u201D 12\u00A0\u20AC \u2264 \u2122 \u2460", Encoding::utf8},
        {"ยา 2 \u03BCg", Encoding::utf8},
        // A mark says UTF-8 where what follows it is valid UTF-8, whatever its characters; after it, Thai in the
        // code page that is not is still the code page, as most of the text shows.
        {mark + "abc", Encoding::utf8},
        {mark + to_thai_code_page("แดง"), Encoding::utf8},
        {mark + "แดง", Encoding::utf8},
        {mark + "ทองใบ สมชาย\xE0\xB8", Encoding::utf8},
        {mark + to_thai_code_page("ทองใบ|เพชรงาม\nพิมพ์ชนก"), Encoding::thai_code_page},
        // Cut within a character, or in a byte that the code page reads as Thai.
        {"ก\xE0\xB8", Encoding::thai_code_page},
        {to_thai_code_page("ยา 2 ") + "\u03BCg", Encoding::thai_code_page},
        // Most of the text decides: UTF-8 cut within a character, or with a stray control, among Thai letters.
        {"ทองใบ สมชาย\xE0\xB8", Encoding::utf8},
        {"NAME|X\u0085Z\nทองใบ", Encoding::utf8},
        {to_thai_code_page("เนปาล (เนปาลอพยพ)"), Encoding::thai_code_page},
        // Characters of no such text: Latin Extended-B, combining marks, Armenian, Braille, CJK.
        {"\u01F9", Encoding::thai_code_page},
        {"\u0361", Encoding::thai_code_page},
        {"\u0535", Encoding::thai_code_page},
        {"\u2861", Encoding::thai_code_page},
        {"\u4E2D", Encoding::thai_code_page},
        // Of a byte that the code page leaves undefined, and so none that Thai in the code page reads as.
        {"สมชาย\u674E", Encoding::utf8},
        {"ok \U0001F600", Encoding::utf8},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bytes, encoding] : cases) {
        EXPECT_EQ(encoding_by_thai(bytes), encoding) << bytes;
    }
}

TEST(ThaiCodePage, ATextIsDecodedAsJudgedAndLosesItsMark) {
    EXPECT_EQ(decoded_text(to_thai_code_page("หนองแซง")), "หนองแซง");
    EXPECT_EQ(decoded_text("x\u03BCg"), "x\u03BCg");
    EXPECT_EQ(decoded_text("\xEF\xBB\xBF"
                           "abc"),
              "abc");
    EXPECT_EQ(decoded_text("\xEF\xBB\xBF" + to_thai_code_page("ทองใบ หนองแซง")), "ทองใบ หนองแซง");
    EXPECT_EQ(decoded_text("\xEF\xBB\xBFx\u03BCg\xE0\xB8 ทองใบ สมชาย"), "x\u03BCg\uFFFD\uFFFD ทองใบ สมชาย");
}

}  // namespace
}  // namespace velmar::test
