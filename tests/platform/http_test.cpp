#include "platform/http.h"

#include <array>
#include <functional>

#include "platform/texts.h"
#include "support/http_server.h"
#include "support/memory.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using namespace std::chrono_literals;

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

}  // namespace
}  // namespace velmar::test
