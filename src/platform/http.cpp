#include "platform/http.h"

#include <QByteArray>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <optional>

#include <curl/curl.h>

#include "platform/error.h"
#include "platform/system_proxy.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar {
namespace {

using Clock = std::chrono::steady_clock;

/// The address as it goes to the server: without a fragment, and without a user and password, which are never sent.
QUrl address_of(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https")) {
        throw Error(platform_texts::bad_web_address);
    }
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

/// The library's own state is made once, before the first request, and lives as long as the program.
void prepare_library() {
    static const CURLcode prepared = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(prepared);
}

/// The room for `wanted` bytes of a body whose length was not announced: the limit halved as often as it still holds
/// them. The room doubles as the body grows, so that its last step, from half the limit, holds no more than the limit;
/// and it is only taken as the body needs it, as reserved memory counts against the whole system on Windows.
std::size_t room_for(std::size_t wanted, std::size_t limit) {
    std::size_t room = limit;
    while (room / 2 >= wanted) {
        room /= 2;
    }
    return room;
}

enum class Outcome { replied, too_large, too_late, untrusted, unreadable, broken };

/// Of the head of a reply, what decides how its body is framed, which the library leaves unchecked.
struct Head {
    /// A reply in between, such as "100 Continue", after which the real one comes.
    bool interim = false;
    bool ended = false;
    std::optional<std::uint64_t> length;
    bool doubtful_length = false;
    bool encoded = false;
    bool unframed = false;

    void take(std::string_view line);
};

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void Head::take(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return;
    }
    const std::string name = lower(trimmed(line.substr(0, colon)));
    const std::string value = lower(trimmed(line.substr(colon + 1)));
    if (name == "content-length") {
        // A length stands once, or repeated with the same value; any other would let a body end where the sender
        // of a second message wants.
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            const std::string_view number = trimmed(rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
            std::uint64_t parsed = 0;
            const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), parsed);
            if (number.empty() || fault != std::errc() || end != number.data() + number.size() ||
                (length && *length != parsed)) {
                doubtful_length = true;
            }
            length = parsed;
        }
    } else if (name == "transfer-encoding") {
        // Chunks are the one framing known here; a body in another coding would have to be read to the end of the
        // connection and could not be decoded.
        unframed = unframed || value != "chunked";
    } else if (name == "content-encoding") {
        encoded = encoded || (!value.empty() && value != "identity");
    }
}

/// One request on a connection of its own, which ends with the reply. Nothing is ever sent again: a server that
/// took a request and then stalled or hung up may have acted on it, and a second copy would act twice.
class Exchange {
public:
    Exchange(const QUrl& url, std::optional<std::string_view> body, const HttpOptions& options,
             std::chrono::milliseconds time_left)
        : url_(url), body_(body), options_(options), time_left_(time_left) {}

    Outcome run(HttpReply& reply);
    /// A redirection's new address, when the reply is one.
    std::optional<QUrl> redirection() const { return redirection_; }

private:
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* exchange);
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* exchange);
    static int on_progress(void* exchange, curl_off_t, curl_off_t received, curl_off_t, curl_off_t);
    /// What a callback threw may not pass through the library's own frames: it is kept and thrown after them.
    template <typename Step>
    static std::size_t guarded(void* exchange, std::size_t taken, Step step);

    bool take_header(std::string_view line);
    bool take_body(std::string_view bytes);
    bool watch(curl_off_t received);
    bool fail(Outcome outcome);
    Outcome outcome_of(CURLcode code) const;

    const QUrl& url_;
    std::optional<std::string_view> body_;
    const HttpOptions& options_;
    std::chrono::milliseconds time_left_;

    std::optional<Outcome> failure_;
    std::exception_ptr thrown_;
    Head head_;
    std::string received_;
    curl_off_t counted_ = 0;
    /// When the last byte of the reply came; empty before the first.
    std::optional<Clock::time_point> last_byte_;
    std::optional<QUrl> redirection_;
};

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

/// A line break in a name or a value would begin a header of its own.
std::string header_line(const std::string& name, const std::string& value) {
    const QByteArray clean_name = QByteArray::fromStdString(name).simplified();
    const QByteArray clean_value = QByteArray::fromStdString(value).simplified();
    // The library leaves out a header written "Name:", and sends "Name;" as one without a value.
    return (clean_value.isEmpty() ? clean_name + ';' : clean_name + ": " + clean_value).toStdString();
}

Headers headers_of(const HttpOptions& options, bool posted) {
    Headers headers(nullptr, curl_slist_free_all);
    const auto add = [&headers](const std::string& line) {
        curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
        if (longer == nullptr) {
            throw std::bad_alloc();
        }
        static_cast<void>(headers.release());
        headers.reset(longer);
    };
    bool typed = false;
    for (const auto& [name, value] : options.headers) {
        add(header_line(name, value));
        typed = typed || equals_ignoring_case(trimmed(name), "content-type");
    }
    // The body goes at once, without waiting for the server's leave, and is of the type the caller says or none.
    add("Expect:");
    if (posted && !typed) {
        add("Content-Type:");
    }
    return headers;
}

Outcome Exchange::run(HttpReply& reply) {
    prepare_library();
    const Handle handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        throw std::bad_alloc();
    }
    CURL* curl = handle.get();
    const std::string url = url_.toEncoded().toStdString();
    const Headers headers = headers_of(options_, body_.has_value());
    const std::string& ca = options_.trusted_certificate;
    curl_blob trusted{.data = const_cast<char*>(ca.data()), .len = ca.size(), .flags = CURL_BLOB_NOCOPY};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/5.0");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    // Every coding that the library can decode is offered, and a reply in any other is refused.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(time_left_.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &trusted);
    }
    // Without an address of its own, the library takes the proxy from the environment.
    if (const std::optional<std::string> proxy = system_proxy(url)) {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy->c_str());
    }
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Exchange::on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Exchange::on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Exchange::on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    if (body_) {
        // The body is read where the caller holds it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body_->data());
    }

    const CURLcode code = curl_easy_perform(curl);
    if (thrown_) {
        std::rethrow_exception(thrown_);
    }
    if (code != CURLE_OK) {
        return failure_.value_or(outcome_of(code));
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The library gives the address of any reply of the 300s that names one.
    const bool redirected = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    char* next = nullptr;
    if (redirected && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next != nullptr) {
        redirection_ = QUrl::fromEncoded(QByteArray(next));
    }
    reply = {static_cast<int>(status), std::move(received_)};
    return Outcome::replied;
}

Outcome Exchange::outcome_of(CURLcode code) const {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return Outcome::too_late;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return Outcome::untrusted;
    case CURLE_FILESIZE_EXCEEDED: return Outcome::too_large;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING: return Outcome::unreadable;
    default: return Outcome::broken;
    }
}

bool Exchange::fail(Outcome outcome) {
    if (!failure_) {
        failure_ = outcome;
    }
    return false;
}

template <typename Step>
std::size_t Exchange::guarded(void* exchange, std::size_t taken, Step step) {
    auto* self = static_cast<Exchange*>(exchange);
    try {
        return step(*self) ? taken : 0;
    } catch (...) {
        self->thrown_ = std::current_exception();
        return 0;
    }
}

std::size_t Exchange::on_header(char* data, std::size_t size, std::size_t count, void* exchange) {
    return guarded(exchange, size * count, [&](Exchange& self) { return self.take_header({data, size * count}); });
}

std::size_t Exchange::on_body(char* data, std::size_t size, std::size_t count, void* exchange) {
    return guarded(exchange, size * count, [&](Exchange& self) { return self.take_body({data, size * count}); });
}

int Exchange::on_progress(void* exchange, curl_off_t, curl_off_t received, curl_off_t, curl_off_t) {
    return static_cast<Exchange*>(exchange)->watch(received) ? 0 : 1;
}

bool Exchange::take_header(std::string_view line) {
    last_byte_ = Clock::now();
    // Trailers after the chunks say nothing that matters here.
    if (head_.ended) {
        return true;
    }
    if (line.starts_with("HTTP/")) {
        head_ = {};
        const std::size_t space = line.find(' ');
        head_.interim = space != std::string_view::npos && line.substr(space + 1).starts_with('1');
        return true;
    }
    if (!trimmed(line).empty()) {
        head_.take(line);
        return true;
    }
    if (head_.interim) {
        return true;
    }
    head_.ended = true;
    if (head_.doubtful_length || head_.unframed) {
        return fail(Outcome::unreadable);
    }
    if (head_.length && !head_.encoded) {
        if (*head_.length > options_.size_limit) {
            return fail(Outcome::too_large);
        }
        received_.reserve(static_cast<std::size_t>(*head_.length));
    }
    return true;
}

/// Straight into the body, which grows in steps that end at the limit.
bool Exchange::take_body(std::string_view bytes) {
    last_byte_ = Clock::now();
    const std::size_t wanted = received_.size() + bytes.size();
    if (wanted > options_.size_limit) {
        return fail(Outcome::too_large);
    }
    if (wanted > received_.capacity()) {
        received_.reserve(room_for(wanted, options_.size_limit));
    }
    received_.append(bytes);
    return true;
}

bool Exchange::watch(curl_off_t received) {
    if (received != counted_) {
        counted_ = received;
        last_byte_ = Clock::now();
    }
    if (last_byte_ && Clock::now() - *last_byte_ > options_.silence_limit) {
        return fail(Outcome::too_late);
    }
    return true;
}

/// Redirections are followed as far as they keep the request as safe as it was, as a browser does. The time limit
/// holds for them all together.
constexpr int most_redirections = 10;

HttpReply exchange(const std::string& url, std::optional<std::string_view> body, const HttpOptions& options) {
    QUrl address = address_of(QUrl(QString::fromStdString(url)));
    const auto deadline = Clock::now() + options.time_limit;
    for (int redirections = 0;; ++redirections) {
        const auto time_left = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                                        std::chrono::milliseconds(1));
        Exchange exchange(address, body, options, time_left);
        HttpReply reply;
        const std::string host = address.host().toStdString();
        switch (exchange.run(reply)) {
        case Outcome::replied: break;
        case Outcome::too_large: throw Error(platform_texts::reply_too_large(host, options.size_limit));
        case Outcome::too_late: throw Error(platform_texts::no_reply_in_time(host));
        case Outcome::untrusted: throw Error(platform_texts::untrusted_server(host));
        case Outcome::unreadable: throw Error(platform_texts::unreadable_reply(host));
        case Outcome::broken: throw Error(platform_texts::cannot_reach(host));
        }
        const std::optional<QUrl> next = exchange.redirection();
        if (!next || redirections == most_redirections || !next->isValid() ||
            (next->scheme() != "http" && next->scheme() != "https") ||
            (address.scheme() == "https" && next->scheme() != "https")) {
            return reply;
        }
        // A server sends a body on with a redirection of its own kind; the others lead to the reply, which is got.
        if (reply.status != 307 && reply.status != 308) {
            body.reset();
        }
        address = address_of(*next);
    }
}

}  // namespace

HttpReply http_get(const std::string& url, const HttpOptions& options) {
    return exchange(url, std::nullopt, options);
}

HttpReply http_post(const std::string& url, std::string_view body, const HttpOptions& options) {
    return exchange(url, body, options);
}

std::string url_encode(std::string_view value) {
    return QByteArray(value.data(), std::ssize(value)).toPercentEncoding().toStdString();
}

}  // namespace velmar
