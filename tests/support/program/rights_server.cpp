/*
 * Points the program at a loopback server and queues SOAP envelopes as its replies. The texts go
 * in without escaping, so a record must already be well-formed XML.
 */
#include "support/program/rights_server.h"

#include <fmt/format.h>

#include "core/settings.h"

namespace velmar::test {

RightsServer::RightsServer(const Context& context) {
    write_settings(context.dfPath.file("services.ini"),
                   {"RIGHTS_HOST=" + url(), "RIGHTS_NAMESPACE=urn:rights", "TOKEN_NAMESPACE=urn:token",
                    "RIGHTS_USER=batch", "RIGHTS_PASSWORD=batch-password"});
}

void RightsServer::answer(std::string_view operation, const Strings& records) {
    std::string content;
    for (const std::string& record : records) {
        content += "<return>" + record + "</return>";
    }
    // The joined elements count as one record: "A" and "B" become
    // <return>A</return><return>B</return>, and an empty list leaves the response element empty.
    answer(operation, content, 1);
}

void RightsServer::answer(std::string_view operation, std::string_view record, std::size_t count) {
    const std::string head =
        fmt::format(R"(<?xml version="1.0" ?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/">)"
                    R"(<S:Body><ns2:{0}Response xmlns:ns2="urn:any">)",
                    operation);
    const std::string tail = fmt::format("</ns2:{}Response></S:Body></S:Envelope>", operation);
    std::string body;
    // The exact size is known beforehand; reserving it spares a huge body from being copied as it
    // grows.
    body.reserve(head.size() + record.size() * count + tail.size());
    body += head;
    for (std::size_t made = 0; made < count; ++made) {
        body += record;
    }
    body += tail;
    reply(std::move(body));
}

}  // namespace velmar::test
