#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/http.h"
#include "support/loopback.h"

struct ssl_ctx_st;

namespace velmar::test {

struct ReceivedRequest {
    std::string method;
    /// The path with its query.
    std::string target;
    /// By their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

enum class Scheme { http, https };

/// A web server on loopback, in a thread of its own, that gives scripted replies and records what it was asked.
class HttpServer {
public:
    /// In place of a status: the connection ends in the middle of the body.
    static constexpr int broken_off = -1;
    /// In place of a status: a whole reply, whose length the connection's end tells.
    static constexpr int unannounced = -2;
    /// In place of a status: the connection ends after the request, without a byte of reply.
    static constexpr int hung_up = -3;
    /// In place of a status: the server says nothing, and holds the connection until the client is gone.
    static constexpr int stalled = -4;
    /// In place of a status: a whole reply in chunks.
    static constexpr int chunked = -5;
    /// In place of a status: the body is what goes on the wire, head included, and the connection is then held until
    /// the client is gone.
    static constexpr int raw = -6;
    /// A name that the certificate holds besides 127.0.0.1, for requests through a proxy, which alone resolves it.
    static constexpr const char* name = "velmar.test";

    explicit HttpServer(Scheme scheme = Scheme::http);
    ~HttpServer();

    /// "http://127.0.0.1:port", without a path.
    std::string url() const;
    int port() const { return socket_.port(); }
    /// For HttpOptions::trusted_certificate.
    const std::string& certificate() const { return certificate_; }

    /// Queues the reply to one request. That of a redirection leads where its body says.
    void reply(std::string body, int status = 200);
    /// Answers, in the server's thread, when no reply is queued. Without it the status is 404.
    void answer_with(std::function<HttpReply(const ReceivedRequest&)> answer);
    std::vector<ReceivedRequest> requests() const;

private:
    void make_certificate();
    void serve();
    HttpReply reply_to(const ReceivedRequest& request);

    LoopbackSocket socket_;
    std::string certificate_;
    std::shared_ptr<ssl_ctx_st> tls_;

    mutable std::mutex mutex_;
    std::deque<HttpReply> replies_;
    std::function<HttpReply(const ReceivedRequest&)> answer_;
    std::vector<ReceivedRequest> requests_;

    std::thread thread_;
};

}  // namespace velmar::test
