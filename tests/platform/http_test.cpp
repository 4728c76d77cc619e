#include "platform/http.h"

#include <QByteArray>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "platform/error.h"
#include "platform/texts.h"
#include "support/http_proxy.h"
#include "support/http_server.h"
#include "support/memory.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using namespace std::chrono_literals;

using Variables = std::vector<std::pair<std::string, std::string>>;

/// Sets the proxy variables of the environment for as long as it lives, and clears the others.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const Variables& values) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
            unsetenv(name);
        }
        for (const auto& [name, value] : values) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ProxyEnvironment() {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static constexpr std::array names{"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                      "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Http, SendsARequestAndGivesTheReplyWhateverItsStatus) {
    HttpServer server;
    server.reply("ตอบ");
    server.reply("fault", 500);

    const HttpReply got = http_get(server.url() + "/a?q=" + url_encode("ก &+"));
    const HttpReply posted = http_post(server.url() + "/b", "ถาม", {.headers = {{"Content-Type", "text/xml"}}});

    EXPECT_TRUE(got.succeeded());
    EXPECT_EQ(got.body, "ตอบ");
    EXPECT_EQ(posted.status, 500);
    EXPECT_EQ(posted.body, "fault");
    const std::vector<ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method + requests[0].target, "GET/a?q=%E0%B8%81%20%26%2B");
    EXPECT_EQ(requests[1].method + requests[1].body, "POSTถาม");
    EXPECT_EQ(requests[1].headers.at("content-type"), "text/xml");
}

TEST(Http, FollowsARedirectionThatKeepsTheRequestAsSafe) {
    HttpServer server;
    HttpServer secure(Scheme::https);
    // A body goes on only where the server asks for the same request again.
    server.reply("/again", 307);
    server.reply("/elsewhere", 302);
    server.reply("done");
    secure.reply(server.url() + "/plain", 301);

    EXPECT_EQ(http_post(server.url() + "/first", "<q/>").body, "done");
    const HttpReply refused = http_get(secure.url(), {.trusted_certificate = secure.certificate()});

    const std::vector<ReceivedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].method + requests[1].target + requests[1].body, "POST/again<q/>");
    EXPECT_EQ(requests[2].method + requests[2].target + requests[2].body, "GET/elsewhere");
    EXPECT_EQ(refused.status, 301);

    // A server that offers a choice, or says that nothing has changed, has answered, whatever address it adds.
    HttpServer answering;
    for (const int status : {300, 304}) {
        answering.reply("/other", status);
        EXPECT_EQ(http_post(answering.url(), "<q/>").status, status);
    }
    EXPECT_EQ(answering.requests().size(), 2);
}

TEST(Http, TellsNothingToAServerThatItCannotVerify) {
    HttpServer server(Scheme::https);
    server.reply("safe");
    EXPECT_EQ(error_of([&] { http_get(server.url() + "/?token=1"); }), platform_texts::untrusted_server("127.0.0.1"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(http_get(server.url(), {.trusted_certificate = server.certificate()}).body, "safe");
}

TEST(Http, AnythingShortOfAReplyIsAnErrorThatNamesOnlyTheHost) {
    const auto failure = [](const std::string& url, std::chrono::milliseconds limit = 30s) {
        return error_of([&] { http_get(url + "/?token=secret", {.time_limit = limit}); });
    };
    const LoopbackSocket silent;
    EXPECT_EQ(failure("http://127.0.0.1:" + std::to_string(silent.port()), 100ms),
              platform_texts::no_reply_in_time("127.0.0.1"));
    EXPECT_EQ(failure("http://user:secret@127.0.0.1:1"), platform_texts::cannot_reach("127.0.0.1"));
    EXPECT_EQ(failure("file://host/etc"), platform_texts::bad_web_address);

    HttpServer server;
    server.answer_with([](const ReceivedRequest&) { return HttpReply{HttpServer::broken_off, "half"}; });
    EXPECT_EQ(failure(server.url()), platform_texts::cannot_reach("127.0.0.1"));

    // Whether the server announces the length, sends chunks or neither, and after a request with a body, as the
    // rights service sends.
    HttpServer lavish;
    const HttpOptions limited{.size_limit = 1'000'000};
    const std::array<std::function<HttpReply()>, 2> requests{[&] { return http_get(lavish.url(), limited); },
                                                             [&] { return http_post(lavish.url(), "<q/>", limited); }};
    for (const int status : {200, HttpServer::unannounced, HttpServer::chunked}) {
        for (const auto& request : requests) {
            lavish.reply(std::string(3'000'000, 'x'), status);
            lavish.reply(std::string(999'999, 'x'), status);
            EXPECT_EQ(error_of(request), platform_texts::reply_too_large("127.0.0.1", 1'000'000));
            EXPECT_EQ(request().body, std::string(999'999, 'x'));
        }
    }
}

TEST(Http, ARequestWithABodyIsSentOnceAndAStallEndsAtTheTimeLimit) {
    // As a proxy does that cuts off a server which stalls, the connection ends before a byte of the reply; or the
    // server says nothing. A second copy of the request would be answered.
    const std::array<std::pair<int, std::string>, 2> cases{{
        {HttpServer::hung_up, platform_texts::cannot_reach("127.0.0.1")},
        {HttpServer::stalled, platform_texts::no_reply_in_time("127.0.0.1")},
    }};
    for (const Scheme scheme : {Scheme::http, Scheme::https}) {
        for (const auto& [failure, message] : cases) {
            HttpServer server(scheme);
            server.reply("", failure);
            server.reply("sent twice");
            EXPECT_EQ(error_of([&] {
                          http_post(server.url(), "<change/>",
                                    {.time_limit = 1s, .trusted_certificate = server.certificate()});
                      }),
                      message);
            const std::vector<ReceivedRequest> requests = server.requests();
            ASSERT_EQ(requests.size(), 1);
            EXPECT_EQ(requests[0].body, "<change/>");
        }
    }
}

TEST(Http, AReplyIsHeldOnceAndOneBeyondTheLimitEndsBeforeItFillsTheMemory) {
    HttpServer server;
    constexpr std::size_t limit = 16'000'000;
    // What the network takes for itself whatever the reply.
    constexpr std::size_t own = 8'000'000;
    const auto taken_by = [&](const std::function<void()>& request) { return memory_taken_by(request).value_or(0); };
    for (const int status : {200, HttpServer::unannounced, HttpServer::chunked}) {
        server.reply(std::string(limit * 8, 'x'), status);
        EXPECT_LT(taken_by([&] {
                      EXPECT_EQ(error_of([&] { http_post(server.url(), "<q/>", {.size_limit = limit}); }),
                                platform_texts::reply_too_large("127.0.0.1", limit));
                  }),
                  limit * 3 / 2 + own);
    }
    server.reply(std::string(limit - 1, 'x'));
    EXPECT_LT(
        taken_by([&] { EXPECT_EQ(http_post(server.url(), "<q/>", {.size_limit = limit}).body.size(), limit - 1); }),
        limit * 5 / 4 + own);
}

TEST(Http, TakesTheProxyOfEachSchemeFromTheEnvironment) {
    HttpServer plain;
    HttpServer secure(Scheme::https);
    plain.answer_with([](const ReceivedRequest& request) { return HttpReply{200, request.target}; });
    secure.answer_with([](const ReceivedRequest& request) { return HttpReply{200, "secure " + request.target}; });
    HttpProxy proxy(plain.port(), secure.port());
    const std::string named_plain = fmt::format("http://{}/plain?q=1", HttpServer::name);
    const std::string named_secure = fmt::format("https://{}/secure", HttpServer::name);
    const std::string direct = plain.url() + "/direct";
    struct Case {
        Variables environment;
        std::string url;
        /// Empty where the request goes straight to the server.
        std::string proxy_line;
        std::string body;
    };
    const std::vector<Case> cases{
        // A plain request in absolute form, a secure one through a tunnel to the port the address implies.
        {{{"http_proxy", proxy.url()}}, named_plain, "GET " + named_plain + " HTTP/1.1", named_plain},
        {{{"https_proxy", proxy.url()}}, named_secure, "CONNECT velmar.test:443 HTTP/1.1", "secure /secure"},
        {{{"HTTPS_PROXY", proxy.url()}}, named_secure, "CONNECT velmar.test:443 HTTP/1.1", "secure /secure"},
        {{{"ALL_PROXY", proxy.url()}}, named_plain, "GET " + named_plain + " HTTP/1.1", named_plain},
        {{{"all_proxy", proxy.url()}, {"https_proxy", "http://127.0.0.1:1"}},
         named_plain,
         "GET " + named_plain + " HTTP/1.1",
         named_plain},
        // Each scheme has its own, and the hosts that need none are left out.
        {{{"https_proxy", proxy.url()}}, direct, "", "/direct"},
        {{{"http_proxy", proxy.url()}, {"no_proxy", "127.0.0.1"}}, direct, "", "/direct"},
        {{{"ALL_PROXY", proxy.url()}, {"NO_PROXY", "localhost,127.0.0.1"}}, direct, "", "/direct"},
        // A variable of that name may be set by whoever sends a request to a web program, so it is not one.
        {{{"HTTP_PROXY", proxy.url()}}, direct, "", "/direct"},
    };
    std::size_t through = 0;
    for (const auto& [environment, url, proxy_line, body] : cases) {
        SCOPED_TRACE(url + " " + environment.front().first);
        const ProxyEnvironment set(environment);
        EXPECT_EQ(http_get(url, {.trusted_certificate = secure.certificate()}).body, body);
        const std::vector<std::string> lines = proxy.request_lines();
        ASSERT_EQ(lines.size(), through + (proxy_line.empty() ? 0 : 1));
        if (!proxy_line.empty()) {
            EXPECT_EQ(lines.back(), proxy_line);
            ++through;
        }
    }

    const ProxyEnvironment unreachable(Variables{{"http_proxy", "http://127.0.0.1:1"}});
    EXPECT_EQ(error_of([&] { http_post(named_plain, "<q/>"); }), platform_texts::cannot_reach(HttpServer::name));
}

TEST(Http, DecodesTheCodingsItOffersAndRefusesDoubtfulFraming) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string gzipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x7b\xb0\x63\xea\x83\x1d\x6b\x1f\xec\x98"
        "\xf5\x60\x67\x23\x88\xdc\x31\x4b\x21\xbd\x2a\xb3\x00\x00\x60\x38\xe7\x02\x17\x00"
        "\x00\x00",
        42);
    // A stream in the form of the deflate coding, whatever its size.
    const auto deflated = [](const std::string& text) {
        return QByteArray(qCompress(QByteArray::fromStdString(text))).sliced(4).toStdString();
    };
    const auto framed = [&](const std::string& head, const std::string& body) {
        return fmt::format("{}{}Content-Length: {}\r\n\r\n{}", ok, head, body.size(), body);
    };
    const std::string host = "127.0.0.1";
    const std::string interim = "HTTP/1.1 100 Continue\r\n\r\n";
    const std::array<std::pair<std::string, std::string>, 16> cases{{
        {framed("Content-Encoding: gzip\r\n", gzipped), "ตอบแบบ gzip"},
        {framed("Content-Encoding: deflate\r\n", deflated("ตอบ")), "ตอบ"},
        {framed("Content-Encoding: identity\r\n", "ตอบ"), "ตอบ"},
        // However small it comes, a body is held to the limit as it is decoded.
        {framed("Content-Encoding: deflate\r\n", deflated(std::string(3'000'000, 'x'))),
         platform_texts::reply_too_large(host, 1'000'000)},
        {framed("Content-Encoding: compress\r\n", "ตอบ"), platform_texts::unreadable_reply(host)},
        {framed("Content-Encoding: gzip\r\n", "ตอบ"), platform_texts::unreadable_reply(host)},
        // A length given twice alike is one length.
        {ok + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello", "hello"},
        {ok + "Content-Length: 3\r\nContent-Length: 5\r\n\r\nhello", platform_texts::unreadable_reply(host)},
        {ok + "Content-Length: 5, 3\r\n\r\nhello", platform_texts::unreadable_reply(host)},
        {ok + "Content-Length: 5x\r\n\r\nhello", platform_texts::unreadable_reply(host)},
        {ok + "Content-Length: \r\n\r\nhello", platform_texts::unreadable_reply(host)},
        {ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhelloXYZ\r\n0\r\n\r\n", platform_texts::cannot_reach(host)},
        {ok + "Transfer-Encoding: notchunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", platform_texts::unreadable_reply(host)},
        {ok + "Transfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         platform_texts::unreadable_reply(host)},
        // The real reply's head after one in between is checked as closely.
        {interim + ok + "Content-Length: 5\r\n\r\nhello", "hello"},
        {interim + ok + "Content-Length: 3\r\nContent-Length: 5\r\n\r\nhello", platform_texts::unreadable_reply(host)},
    }};
    HttpServer server;
    for (const auto& [reply, expected] : cases) {
        SCOPED_TRACE(reply.substr(0, 80));
        server.reply(reply, HttpServer::raw);
        std::string got;
        try {
            got = http_get(server.url(), {.size_limit = 1'000'000}).body;
        } catch (const Error& error) {
            got = error.what();
        }
        EXPECT_EQ(got, expected);
    }
    const std::vector<ReceivedRequest> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_THAT(requests.front().headers.at("accept-encoding"), testing::HasSubstr("gzip"));
}

TEST(Http, AReplyThatStopsHalfwayEndsWithoutWaitingForTheTimeLimit) {
    // The server holds the connection for longer than the silence that ends the request, and far less than the
    // time limit.
    for (const Scheme scheme : {Scheme::http, Scheme::https}) {
        HttpServer server(scheme);
        server.reply("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhello", HttpServer::raw);
        EXPECT_EQ(error_of([&] {
                      http_post(server.url(), "<q/>",
                                {.time_limit = 60s, .silence_limit = 1s, .trusted_certificate = server.certificate()});
                  }),
                  platform_texts::no_reply_in_time("127.0.0.1"));
        EXPECT_EQ(server.requests().size(), 1);
    }
}

}  // namespace
}  // namespace velmar::test
