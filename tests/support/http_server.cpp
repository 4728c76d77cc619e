/*
 * Serves one connection at a time on a thread of its own, over plain TCP or TLS behind the same
 * BIO interface. Each connection carries one request: it is read, recorded, matched with a queued
 * reply or else the answer function, written out, and the connection is closed. Negative status
 * values select deliberate misbehaviour or another framing in place of an ordinary reply. The
 * test's thread shares the queue, the answer function and the records with the server under one
 * mutex.
 */
#include "support/http_server.h"

#include <algorithm>
#include <csignal>
#include <optional>

#include <fmt/format.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "platform/files.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using Channel = std::unique_ptr<BIO, void (*)(BIO*)>;

// The returned channel owns the socket: BIO_free_all frees the whole chain, and BIO_CLOSE closes
// the descriptor with it. With TLS, the 0 picks the server's role, and the handshake takes place
// during the first read. The timeout makes a silent client fail a read after ten seconds instead
// of blocking the thread for good.
Channel channel_over(int connection, SSL_CTX* tls) {
    const timeval patience{.tv_sec = 10};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    BIO* plain = BIO_new_socket(connection, BIO_CLOSE);
    return {tls == nullptr ? plain : BIO_push(BIO_new_ssl(tls, 0), plain), BIO_free_all};
}

/// Appends to `bytes` until `done` holds; false when the client stops first.
bool read_until(BIO* channel, std::string& bytes, const std::function<bool()>& done) {
    for (char byte = 0; !done(); bytes += byte) {
        if (BIO_read(channel, &byte, 1) != 1) {
            return false;
        }
    }
    return true;
}

std::optional<ReceivedRequest> read_request(BIO* channel) {
    std::string head;
    if (!read_until(channel, head, [&head] { return head.ends_with("\r\n\r\n"); })) {
        return std::nullopt;
    }
    const Strings lines = split(replace_all(head, "\r", ""), '\n');
    const Strings words = split(lines.front(), ' ');
    ReceivedRequest request{words.at(0), words.at(1)};
    // The head ends in a blank line, so this loop meets an empty line before it runs out of lines.
    // Lower-case keys let the lookup of content-length work however the client spells it.
    for (std::size_t index = 1; !lines[index].empty(); ++index) {
        const std::size_t colon = lines[index].find(':');
        request.headers[lower(lines[index].substr(0, colon))] = trim(lines[index].substr(colon + 1));
    }
    const auto declared = request.headers.find("content-length");
    const std::size_t size = declared == request.headers.end() ? 0 : std::stoul(declared->second);
    // Without a content-length the size is 0, and done holds before a byte is read. If the client
    // stops early, the request is still returned with the part of the body that came.
    read_until(channel, request.body, [&] { return request.body.size() == size; });
    return request;
}

void write_reply(BIO* channel, const HttpReply& reply) {
    // Writing nothing is enough here, since serve closes the connection as soon as the channel
    // goes out of scope.
    if (reply.status == HttpServer::hung_up) {
        return;
    }
    if (reply.status == HttpServer::raw) {
        BIO_write(channel, reply.body.data(), static_cast<int>(reply.body.size()));
    }
    if (reply.status == HttpServer::stalled || reply.status == HttpServer::raw) {
        // Until the client hangs up, or the channel's patience ends.
        char byte = 0;
        while (BIO_read(channel, &byte, 1) == 1) {
        }
        return;
    }
    const bool whole = reply.status != HttpServer::broken_off;
    if (reply.status >= 300 && reply.status < 400) {
        const std::string head =
            fmt::format("HTTP/1.1 {} Moved\r\nLocation: {}\r\nContent-Length: 0\r\n\r\n", reply.status, reply.body);
        BIO_write(channel, head.data(), static_cast<int>(head.size()));
        return;
    }
    // A body to be broken off is announced one byte too long: 5 bytes are declared as 6, so the
    // client is still waiting for the last one when the connection closes.
    std::string framing = fmt::format("Content-Length: {}\r\n", reply.body.size() + (whole ? 0 : 1));
    if (reply.status == HttpServer::unannounced) {
        // With no length given, the client has to take the end of the connection as the end of the
        // body.
        framing.clear();
    } else if (reply.status == HttpServer::chunked) {
        framing = "Transfer-Encoding: chunked\r\n";
    }
    // The negative markers must not reach the status line, so they go out as 200.
    const std::string head = fmt::format("HTTP/1.1 {} Reply\r\n{}Connection: close\r\n\r\n",
                                         whole && reply.status > 0 ? reply.status : 200, framing);
    BIO_write(channel, head.data(), static_cast<int>(head.size()));
    // The body goes as it is, so that a large one is held once, by the queue.
    for (std::size_t sent = 0; sent < reply.body.size();) {
        // Small chunks, so that a large body comes in many.
        const std::size_t piece =
            std::min<std::size_t>(reply.body.size() - sent, reply.status == HttpServer::chunked ? 1024 : 1 << 20);
        // The size is in hexadecimal, followed by an extension that clients have to skip. A
        // chunked body of 2500 bytes goes out in pieces of 1024, 1024 and 452, headed 400, 400 and
        // 1c4.
        const std::string chunk_head = fmt::format("{:x};piece\r\n", piece);
        if (reply.status == HttpServer::chunked) {
            BIO_write(channel, chunk_head.data(), static_cast<int>(chunk_head.size()));
        }
        // A client that has gone ends the sending here, which spares the rest of a large body.
        if (BIO_write(channel, reply.body.data() + sent, static_cast<int>(piece)) != static_cast<int>(piece)) {
            return;
        }
        if (reply.status == HttpServer::chunked) {
            BIO_write(channel, "\r\n", 2);
        }
        sent += piece;
    }
    if (reply.status == HttpServer::chunked) {
        const std::string end = "0\r\nTrailer: none\r\n\r\n";
        BIO_write(channel, end.data(), static_cast<int>(end.size()));
    }
}

}  // namespace

HttpServer::HttpServer(Scheme scheme) {
    // The certificate comes before the thread, because serve and url read tls_ without the lock.
    if (scheme == Scheme::https) {
        make_certificate();
    }
    thread_ = std::thread(&HttpServer::serve, this);
}

HttpServer::~HttpServer() {
    // Wakes the thread from accept4 with an error. A connection being served is finished first, so
    // a stalled one delays the join until its client leaves or a read times out.
    shutdown(socket_.descriptor(), SHUT_RDWR);
    thread_.join();
}

std::string HttpServer::url() const {
    return fmt::format("{}://127.0.0.1:{}", tls_ ? "https" : "http", socket_.port());
}

void HttpServer::reply(std::string body, int status) {
    const std::scoped_lock lock(mutex_);
    replies_.push_back({status, std::move(body)});
}

void HttpServer::answer_with(std::function<HttpReply(const ReceivedRequest&)> answer) {
    const std::scoped_lock lock(mutex_);
    answer_ = std::move(answer);
}

std::vector<ReceivedRequest> HttpServer::requests() const {
    const std::scoped_lock lock(mutex_);
    return requests_;
}

void HttpServer::make_certificate() {
    const TemporaryFolder folder;
    const std::string key = to_text(folder / "key");
    const std::string certificate = to_text(folder / "certificate");
    run_command({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                 "/CN=127.0.0.1", "-addext", fmt::format("subjectAltName=IP:127.0.0.1,DNS:{}", name), "-keyout", key,
                 "-out", certificate});
    // The text is kept for clients to trust, and the context loads both files while the folder is
    // still in scope.
    certificate_ = read_file(certificate);
    tls_.reset(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    SSL_CTX_use_certificate_file(tls_.get(), certificate.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(tls_.get(), key.c_str(), SSL_FILETYPE_PEM);
}

void HttpServer::serve() {
    // A client that hangs up must not end the test program.
    sigset_t broken_pipe;
    sigemptyset(&broken_pipe);
    sigaddset(&broken_pipe, SIGPIPE);
    // The mask covers only this thread, where all the writes to clients happen. A write to a
    // closed connection then just returns an error.
    pthread_sigmask(SIG_BLOCK, &broken_pipe, nullptr);

    for (int connection = 0; (connection = accept4(socket_.descriptor(), nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        const Channel channel = channel_over(connection, tls_.get());
        if (const std::optional<ReceivedRequest> request = read_request(channel.get())) {
            write_reply(channel.get(), reply_to(*request));
        }
    }
}

HttpReply HttpServer::reply_to(const ReceivedRequest& request) {
    // The lock is held while answer_ runs, so that function must not call reply, answer_with or
    // requests on this server: the mutex is not recursive and the thread would wait for itself.
    const std::scoped_lock lock(mutex_);
    requests_.push_back(request);
    if (replies_.empty()) {
        return answer_ ? answer_(request) : HttpReply{404};
    }
    HttpReply next = std::move(replies_.front());
    replies_.pop_front();
    return next;
}

}  // namespace velmar::test
