#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Requests over HTTP/1.1 and HTTPS. Each waits for its reply, and the program takes no input meanwhile. Each goes once,
// on a connection of its own: one that breaks or stalls ends in an Error, and is never sent again. A reply in a content
// coding is decoded; one whose framing is doubtful is refused. The proxy comes from the environment (`http_proxy`,
// `https_proxy`, `all_proxy` and `no_proxy`, the last three in either case) and, where none is set there, on Windows
// from the system's settings.
namespace velmar {

struct HttpOptions {
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the whole exchange, redirections included.
    std::chrono::milliseconds time_limit = std::chrono::seconds(60);
    /// Once the reply has begun, the longest wait for its next byte. A server may think long before it answers, which
    /// only the time limit bounds, but one that stops in the middle of a reply has given up.
    std::chrono::milliseconds silence_limit = std::chrono::seconds(30);
    /// Of the reply's body, in bytes, which is held once. The largest replies, a list search of a year's visits of a
    /// large unit or a year's claims of a hospital, come to about 100 MB; a clerk's machine has 4 GB or more.
    std::size_t size_limit = 256'000'000;
    /// A certificate in PEM form to trust besides those of the system. The server's is always verified.
    std::string trusted_certificate;
};

struct HttpReply {
    int status = 0;
    std::string body;

    bool succeeded() const { return status >= 200 && status < 300; }
};

/// A whole reply is returned whatever its status. Anything less is an Error, which names only the host: the rest of
/// an address may hold a token.
HttpReply http_get(const std::string& url, const HttpOptions& options = {});
HttpReply http_post(const std::string& url, std::string_view body, const HttpOptions& options = {});

/// A value as it may stand in an address.
std::string url_encode(std::string_view value);

}  // namespace velmar
