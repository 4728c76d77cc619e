/*
 * Parses small XML documents and checks their names, texts and attributes, whichever encoding the
 * bytes are in. What the parser refuses, parsed() turns into an element named "refused", so that a
 * test fails on its comparison instead of using an empty result.
 */
#include "platform/xml.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/thai_code_page.h"

namespace velmar::test {
namespace {

XmlElement parsed(std::string_view bytes) {
    return parse_xml(bytes).value_or(XmlElement{"refused"});
}

TEST(Xml, FindsElementsWhateverTheirPrefixAndDepth) {
    const XmlElement root = parsed(R"(<S:Envelope xmlns:S="s"><S:Body><r id="1"><n>ก&amp;<![CDATA[<]]></n></r>
                                      <r><n/></r></S:Body></S:Envelope>)");
    EXPECT_EQ(root.name, "Envelope");
    EXPECT_EQ(root.text_of("n"), "ก&<");
    EXPECT_EQ(root.text_of("absent"), "");
    ASSERT_EQ(root.find_all("r").size(), 2);
    EXPECT_EQ(root.find("r")->attributes.at("id"), "1");
}

TEST(Xml, ReadsThaiInEachEncoding) {
    using namespace std::string_literals;
    // The third input is UTF-16, low byte first, behind its mark: \x01\x0E is U+0E01, the letter
    // ก.
    for (const std::string& bytes : {to_thai_code_page("<?xml version='1.0' encoding='windows-874'?><a>ก</a>"),
                                     "\xEF\xBB\xBF<a>ก</a>"s, "\xFF\xFE<\0a\0>\0\x01\x0E<\0/\0a\0>\0"s}) {
        EXPECT_EQ(parsed(bytes).text, "ก");
    }
}

TEST(Xml, AReplyInUtf8WithoutThaiIsReadAsUtf8) {
    for (const std::string text :
         {"SALBUTAMOL 100 \u03BCg", "\u0438\u0432\u0430\u043D\u043E\u0432\u0430", "500 \u00B5g caf\u00E9"}) {
        EXPECT_EQ(parsed("<a>" + text + "</a>").text, text);
    }
    // Thai in the code page that happens to be valid UTF-8 of other characters.
    EXPECT_EQ(parsed(to_thai_code_page("<a>โนนแดง</a>")).text, "โนนแดง");
}

TEST(Xml, RefusesWhatIsMalformedOrWouldExpand) {
    // The last two would expand an entity and open 99,999 elements inside one another; the parser
    // has to give up by itself before the depth exhausts the stack.
    for (const std::string& bytes :
         Strings{"", "<a>", "<a/><b/>", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", join(Strings(100'000), "<a>")}) {
        EXPECT_FALSE(parse_xml(bytes)) << left(bytes, 50);
    }
}

TEST(Xml, EscapedTextComesBackUnchanged) {
    const std::string text = "</a>&\"'ก\r\n";
    // Written raw, \r\n would be read as \n in the text and as a space in the attribute, so it has
    // to be escaped as well. XML 1.0 does not allow \1, which is dropped.
    const XmlElement root = parsed("<a b='" + xml_escape(text) + "'>" + xml_escape(text + "\1") + "</a>");
    EXPECT_EQ(root.text, text);
    EXPECT_EQ(root.attributes.at("b"), text);
}

}  // namespace
}  // namespace velmar::test
