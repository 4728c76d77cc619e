/*
 * Checks how a setting is found in lines of text, and how unit_config.ini goes from the context to
 * the disk and back. The file tests write raw bytes or call save_unit_config, read through
 * read_unit_config, configured_unit or clear_mem, and then compare the context or the bytes. A
 * file may come in UTF-8 or in the Thai code page, so much of this is about telling the two apart.
 */
#include "core/settings.h"

#include "core/unit_config.h"
#include "platform/thai_code_page.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using Settings = ProgramTest;

TEST(SettingsRule, FindsTheValue) {
    // The first line that opens with the key in the same case wins, and a comma ends the value
    // unless quotes enclose key and value. A repeat of the key inside the line is dropped, so
    // KEY=aKEY=b gives ab. The line counts up to 100 characters, with a Thai letter as one: 4 for
    // the key, 95 x and ก, which leaves ข out.
    const std::pair<Strings, std::string> cases[] = {
        {{"KEY= one ", "KEY=two"}, "one"},
        {{"key=a", " KEY=b"}, ""},
        {{"KEY=a,b"}, "a"},
        {{"\"KEY=a,b\",c"}, "a,b"},
        {{"KEY=aKEY=b"}, "ab"},
        {{"KEY=" + std::string(95, 'x') + "กข"}, std::string(95, 'x') + "ก"},
    };
    for (const auto& [lines, value] : cases) {
        EXPECT_EQ(settings_value(lines, "KEY="), value) << lines.front();
    }
}

TEST_F(Settings, TheUnitIsSavedInTheThaiCodePageAndCutToTheLine) {
    const std::string long_name(120, 'n');
    save_unit_config(context, {" 12345 ", long_name, "ตาก"});

    // The limit of 100 characters includes the key: PCUNAME= takes 8, which leaves 92 of the 120
    // letters. The cut applies to the file, while the context keeps the long name.
    EXPECT_EQ(read_file(context.dfPath.file("unit_config.ini")),
              "PCUCODE=12345\r\nPCUNAME=" + left(long_name, 92) + "\r\nCHANGWAT=\xB5\xD2\xA1\r\n");
    EXPECT_EQ(context.cf_pcuname, long_name);
}

TEST_F(Settings, TheResetForgetsAllButTheComparisonAndReadsTheFileAgain) {
    // The last byte is the old DOS end-of-file mark, which must not become part of the province.
    write_file(context.dfPath.file("unit_config.ini"), "PCUCODE=903581\nCHANGWAT=\xB5\xD2\xA1\x1A");
    make_table("person", "pid C(5)", {"1"});
    context.p_uc_pass = "secret";
    context.comparison = Comparison::exact;

    clear_mem(context);

    EXPECT_EQ(context.cf_pcucode + "|" + context.cf_pcuname + "|" + context.cf_pcuprov, "903581||ตาก");
    EXPECT_EQ(context.p_uc_pass, "");
    EXPECT_TRUE(workspace.tables().empty());
    // The comparison is still exact after the reset, so the first five digits of 903581 don't
    // match it.
    EXPECT_FALSE(context.unit_is("90358"));
}

TEST_F(Settings, AFileThatAnEditorSavedInUtf8IsReadAsSuchAndSavedInTheCodePage) {
    const Path file = context.dfPath.file("unit_config.ini");
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        write_file(file, mark + "PCUCODE=99000\r\nPCUNAME=สอ.ทองใบ\r\nCHANGWAT=ตาก\r\n");
        read_unit_config(context);
        EXPECT_EQ(context.cf_pcucode + "|" + context.cf_pcuname + "|" + context.cf_pcuprov, "99000|สอ.ทองใบ|ตาก");
    }
    save_unit_config(context, *configured_unit(context));
    EXPECT_EQ(read_file(file),
              "PCUCODE=99000\r\nPCUNAME=" + to_thai_code_page("สอ.ทองใบ") + "\r\nCHANGWAT=\xB5\xD2\xA1\r\n");
    read_unit_config(context);
    EXPECT_EQ(context.cf_pcuname, "สอ.ทองใบ");
}

TEST_F(Settings, ThaiWordsThatAreValidUtf8InTheCodePageAreReadInTheCodePage) {
    const Path file = context.dfPath.file("unit_config.ini");
    // In the code page แดง is E1 B4 A7, which is also valid UTF-8 for the single character U+1D27.
    // Validity alone therefore can't settle the encoding, and the three forms of the file must
    // give the same name.
    for (const std::string name : {"รพ.สต.โนนแดง", "แดง", "แพง", "โชค", "หนองแซง", "สตึก", "ในควน", "เทพสถิต"}) {
        const std::string text = "PCUCODE=03936\r\nPCUNAME=" + name + "\r\nCHANGWAT=\r\n";
        for (const std::string& bytes : {to_thai_code_page(text), text, "\xEF\xBB\xBF" + text}) {
            write_file(file, bytes);
            EXPECT_EQ(configured_unit(context)->name, name) << bytes;
        }
    }
}

TEST_F(Settings, AValueInUtf8OfOtherLettersIsReadAsSuchAndSavedWhole) {
    const Path file = context.dfPath.file("unit_config.ini");
    for (const std::string name :
         {"D:\\Donn\u00E9es", "SALBUTAMOL 100 \u03BCg", "\u0438\u0432\u0430\u043D\u043E\u0432\u0430"}) {
        write_file(file, "PCUCODE=99000\r\nPCUNAME=" + name + "\r\n");
        read_unit_config(context);
        EXPECT_EQ(context.cf_pcuname, name);

        save_unit_config(context, *configured_unit(context));
        // The Thai code page has no place for these letters, so the save writes UTF-8 with the
        // mark in front. A file of Thai words goes out in the code page without a mark.
        EXPECT_EQ(read_file(file),
                  std::string(byte_order_mark) + "PCUCODE=99000\r\nPCUNAME=" + name + "\r\nCHANGWAT=\r\n");
        EXPECT_EQ(configured_unit(context)->name, name);
    }
}

TEST_F(Settings, AMissingServiceSettingNamesKeyAndFile) {
    EXPECT_THAT(error_of([&] { service_setting(context.dfPath, "SOMEHOST="); }),
                AllOf(HasSubstr("SOMEHOST="), HasSubstr("services.ini")));
}

}  // namespace
}  // namespace velmar::test
