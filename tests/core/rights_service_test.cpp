/*
 * Runs the rights client against a test server that gives prepared replies, and checks both what
 * was sent and what came back. Single searches put a found person's values in a table read through
 * rights_value, chkdeath gives just a date, and list searches hand their records to a callback. A
 * reply that is no proper answer must end in an error that does not show the password. Replies are
 * set before the call that uses them, so their order matters.
 */
#include "core/zetudf/rights_service.h"

#include "core/remote_texts.h"
#include "core/settings.h"
#include "support/memory.h"
#include "support/program/rights_server.h"

namespace velmar::test {
namespace {

using testing::HasSubstr;
using testing::Not;

class RightsService : public ProgramTest {
protected:
    RightsServer server{context};
    // The password holds characters that XML reserves, so the request body shows whether they are
    // escaped.
    const RightsLogin login{"nurse", "p<w>&d"};
};

TEST_F(RightsService, ASearchSpeaksTheEnvelopeAndOnlyAFoundPersonFillsTheTable) {
    server.answer("seacrhByPidAndDate", {"<wsStatus>WS001</wsStatus><hmain_name>รพ.ทดสอบ</hmain_name><fname>" +
                                         std::string(160, 'x') + "</fname>"});
    EXPECT_EQ(Lumant_date(context, login, "1234567890121", "2024-10-01"), "WS001-พบข้อมูลที่ต้องการค้นหา");
    const ReceivedRequest request = server.requests().at(0);
    EXPECT_EQ(request.target, "/RightsSearchService/RightsSearchServiceWithDate?WSDL");
    EXPECT_EQ(request.headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_FALSE(request.headers.contains("soapaction"));
    EXPECT_EQ(request.body,
              R"(<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/" xmlns:rig="urn:rights">)"
              "<soapenv:Header/><soapenv:Body><rig:seacrhByPidAndDate><pid>1234567890121</pid><date>2024-10-01</date>"
              "<userName>nurse</userName><password>p&lt;w&gt;&amp;d</password>"
              "</rig:seacrhByPidAndDate></soapenv:Body></soapenv:Envelope>");
    // hmain must stay empty although hmain_name was answered: element names are matched whole, not
    // by their beginning.
    EXPECT_EQ(rights_value(context, "hmain"), "");
    // Of the 160 characters sent, the table keeps 150.
    EXPECT_EQ(rights_value(context, "fname").size(), 150U);

    server.answer("seacrhByPid", {"<wsStatus>WS002</wsStatus>"});
    Lumant(context, login, "1");
    EXPECT_EQ(server.requests().at(1).target, "/RightsSearchService/RightsSearchServiceService?WSDL");
    // WS002 brought no person, so the values of the search before still stand. The table alone
    // does not tell whether the last search found anyone.
    EXPECT_EQ(rights_value(context, "hmain_name"), "รพ.ทดสอบ");
}

TEST_F(RightsService, ADeathDateComesOnlyFromAnAnswerAboutThatPerson) {
    server.answer("seacrhByPidAndDate", {"<wsStatus>WS001</wsStatus><deathDate>2019-12-31T00:00:00+07:00</deathDate>"});
    server.answer("seacrhByPidAndDate", {"<wsStatus>WS002</wsStatus>"});
    server.answer("seacrhByPidAndDate", {"<wsStatus>WS007</wsStatus>"});
    EXPECT_EQ(chkdeath(context, login, "1", "20241001"), "20191231");
    // The date of the person asked about before must not carry over to one whose answer has none.
    EXPECT_EQ(chkdeath(context, login, "2", "20241001"), "");
    // A spent quota throws, since an empty date would read as no death recorded.
    EXPECT_THAT(error_of([&] { chkdeath(context, login, "3", "20241001"); }), HasSubstr("โควต้าการใช้งานรายวันหมด"));
}

TEST_F(RightsService, AListGoesUnchangedAndComesBackAsRecords) {
    server.answer(
        "seacrhByPidsAndDate",
        {"<deathDate>2020-01-02T00:00:00</deathDate><personId>1234567890121</personId><wsStatus>WS001</wsStatus>",
         "<wsStatus>WS003</wsStatus>"});
    std::vector<RightsRecord> records;
    rights_list_records(context, login, pids_entry("20241001", " 1<2"),
                        [&](const RightsRecord& record) { records.push_back(record); });
    // From 20241001 and a pid with a leading space, the body has a dashed date and a pid trimmed
    // and escaped, with a CR after the entry.
    EXPECT_THAT(server.requests().at(0).body,
                HasSubstr("AndDate><pids><date>2024-10-01</date><pid>1&lt;2</pid></pids>\r<userName>nurse</userName>"));
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0].personId + " " + records[0].deathDate, "1234567890121 20200102");
    // A record without a good status reaches the callback too, so a caller must ask is_answer.
    EXPECT_FALSE(records[1].is_answer());
}

TEST_F(RightsService, ALongListsReplyIsReadAsItStandsWithoutACopy) {
    // A year's visits of a large unit, each person with a status, and some dead.
    constexpr std::size_t persons = 800'000;
    const std::string_view record =
        "<return><deathDate>2020-01-02T00:00:00+07:00</deathDate><personId>1234567890121</personId>"
        "<wsStatus>WS001</wsStatus><maininscl>UCS</maininscl></return>";
    server.answer("seacrhByPidsAndDate", record, persons);
    // One record is 151 bytes, so the records come to 120.8 million. The limit of five quarters is
    // 151 million, which a second copy, at 241.6 million together, would exceed.
    const std::size_t reply_size = record.size() * persons;
    std::size_t records = 0;
    const std::optional<std::size_t> taken = memory_taken_by([&] {
        // Counts just the records whose date was read rightly, so the total checks values as well
        // as number.
        rights_list_records(context, login, pids_entry("20241001", "1234567890121"),
                            [&](const RightsRecord& record) { records += record.deathDate == "20200102" ? 1 : 0; });
    });
    EXPECT_EQ(records, persons);
    // Where the memory taken cannot be measured there is no value, and the count alone is checked.
    if (taken) {
        EXPECT_LT(*taken, reply_size * 5 / 4) << "of a reply of " << reply_size;
    }
}

TEST_F(RightsService, WhatIsNoAnswerIsAFailureWithoutTheSecret) {
    const auto failure = [&] { return error_of([&] { Lumant_token(context, {"user", "secret"}, "1"); }); };
    server.reply("<S:Envelope><S:Body><S:Fault><faultstring>bad secret</faultstring></S:Fault></S:Body></S:Envelope>",
                 500);
    // The server's own fault text holds the password, so a fixed text must take its place.
    EXPECT_EQ(failure(), remote_texts::rights_fault);
    server.reply("<html>Bad gateway</html>", 502);
    EXPECT_EQ(failure(), remote_texts::rights_error_status(502));
    server.reply("<html>Please sign in to the hotspot</html>");
    EXPECT_EQ(failure(), remote_texts::rights_reply_unreadable);
    server.reply("<S:Envelope>", HttpServer::broken_off);
    EXPECT_THAT(failure(), Not(HasSubstr("secret")));
    // This comes last, because with the host emptied a further call would fail for that reason.
    write_settings(context.dfPath.file("services.ini"), {"RIGHTS_HOST="});
    EXPECT_THAT(failure(), HasSubstr("RIGHTS_HOST="));
}

}  // namespace
}  // namespace velmar::test
