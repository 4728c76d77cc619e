#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/texts.h"

namespace velmar {
namespace {

/// Qt's network needs an application object, which a program without screens does not have.
class ApplicationIfMissing {
public:
    ApplicationIfMissing() {
        if (QCoreApplication::instance() == nullptr) {
            application_ = std::make_unique<QCoreApplication>(count_, arguments_.data());
        }
    }

private:
    int count_ = 0;
    std::array<char*, 1> arguments_{};
    std::unique_ptr<QCoreApplication> application_;
};

/// Where a request goes, as it is written on the wire.
struct Address {
    QUrl url;
    bool secure = false;
    QString host;
    quint16 port = 0;
    QByteArray target;
};

Address address_of(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https")) {
        throw Error(platform_texts::bad_web_address);
    }
    const bool secure = url.scheme() == "https";
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/')) {
        target.prepend('/');
    }
    return {url, secure, url.host(QUrl::FullyEncoded), static_cast<quint16>(url.port(secure ? 443 : 80)),
            std::move(target)};
}

QByteArray head_of(const Address& address, std::string_view method, std::optional<std::string_view> body,
                   const HttpOptions& options) {
    QByteArray host = address.host.toLatin1();
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    if (address.url.port() != -1) {
        host += ':' + QByteArray::number(address.port);
    }
    QByteArray head = QByteArray(method.data(), std::ssize(method)) + ' ' + address.target +
                      " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: Mozilla/5.0\r\n";
    for (const auto& [name, value] : options.headers) {
        // A line break in a value would begin a header of its own.
        head += QByteArray::fromStdString(name).simplified() + ": " + QByteArray::fromStdString(value).simplified() +
                "\r\n";
    }
    if (body) {
        head += "Content-Length: " + QByteArray::number(static_cast<qulonglong>(body->size())) + "\r\n";
    }
    return head + "Connection: close\r\n\r\n";
}

/// What the socket holds of a reply before the body takes it, and of a request's body before it leaves.
constexpr qint64 network_buffer = 1 << 20;
/// Of a reply's status line and headers together.
constexpr std::size_t head_limit = 64 << 10;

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

enum class Outcome { pending, replied, too_large, too_late, untrusted, broken };

/// One request on a connection of its own, which ends with the reply. Nothing is ever sent again: a server that
/// took a request and then stalled or hung up may have acted on it, and a second copy would act twice.
class Exchange {
public:
    Exchange(const Address& address, QByteArray head, std::optional<std::string_view> body, const HttpOptions& options)
        : address_(address), head_(std::move(head)), body_(body.value_or(std::string_view())), options_(options) {}

    Outcome run(HttpReply& reply);
    /// A redirection's new address, when the reply is one.
    std::optional<QUrl> redirection() const;

private:
    enum class Stage { head, body, chunk_size, chunk, chunk_end, trailers, done };

    void send();
    void take();
    bool take_line(QByteArray& line);
    void take_head_line(const QByteArray& line);
    void begin_body();
    bool take_body(std::uint64_t most);
    void hung_up();
    void end(Outcome outcome);

    const Address& address_;
    QByteArray head_;
    std::string_view body_;
    const HttpOptions& options_;

    QSslSocket socket_;
    QEventLoop loop_;
    Outcome outcome_ = Outcome::pending;
    std::size_t sent_ = 0;

    Stage stage_ = Stage::head;
    std::size_t head_size_ = 0;
    bool status_line_ = true;
    int status_ = 0;
    std::optional<std::uint64_t> length_;
    bool chunked_ = false;
    QByteArray location_;
    std::uint64_t chunk_left_ = 0;
    std::string received_;
};

Outcome Exchange::run(HttpReply& reply) {
    socket_.setReadBufferSize(network_buffer);
    QObject::connect(&socket_, &QSslSocket::bytesWritten, &loop_, [this] { send(); });
    QObject::connect(&socket_, &QSslSocket::readyRead, &loop_, [this] { take(); });
    QObject::connect(&socket_, &QSslSocket::disconnected, &loop_, [this] { hung_up(); });
    QObject::connect(&socket_, &QSslSocket::errorOccurred, &loop_, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::SslHandshakeFailedError) {
            end(Outcome::untrusted);
        } else if (error == QAbstractSocket::RemoteHostClosedError) {
            hung_up();
        } else {
            end(Outcome::broken);
        }
    });
    QTimer timer;
    timer.setSingleShot(true);
    timer.callOnTimeout(&loop_, [this] { end(Outcome::too_late); });
    timer.start(options_.time_limit);
    if (address_.secure) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!options_.trusted_certificate.empty()) {
            tls.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(options_.trusted_certificate)));
        }
        socket_.setSslConfiguration(tls);
        socket_.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Nothing is told before the server has shown who it is.
        QObject::connect(&socket_, &QSslSocket::encrypted, &loop_, [this] { send(); });
        socket_.connectToHostEncrypted(address_.host, address_.port);
    } else {
        QObject::connect(&socket_, &QSslSocket::connected, &loop_, [this] { send(); });
        socket_.connectToHost(address_.host, address_.port);
    }
    if (outcome_ == Outcome::pending) {
        loop_.exec(QEventLoop::ExcludeUserInputEvents);
    }
    socket_.abort();
    if (outcome_ == Outcome::replied) {
        reply = {status_, std::move(received_)};
    }
    return outcome_;
}

std::optional<QUrl> Exchange::redirection() const {
    if (location_.isEmpty() ||
        (status_ != 301 && status_ != 302 && status_ != 303 && status_ != 307 && status_ != 308)) {
        return std::nullopt;
    }
    return address_.url.resolved(QUrl::fromEncoded(location_));
}

void Exchange::send() {
    if (outcome_ != Outcome::pending) {
        return;
    }
    if (!head_.isEmpty()) {
        socket_.write(head_);
        head_.clear();
    }
    // A piece at a time, so that a large body is held once, by the caller.
    while (sent_ < body_.size() && socket_.bytesToWrite() < network_buffer) {
        const auto piece = std::min<std::size_t>(body_.size() - sent_, network_buffer);
        const qint64 written = socket_.write(body_.data() + sent_, static_cast<qint64>(piece));
        if (written <= 0) {
            return;
        }
        sent_ += static_cast<std::size_t>(written);
    }
}

bool Exchange::take_line(QByteArray& line) {
    if (!socket_.canReadLine()) {
        // A line longer than the socket holds would never end.
        if (socket_.bytesAvailable() >= network_buffer) {
            end(Outcome::broken);
        }
        return false;
    }
    line = socket_.readLine();
    head_size_ += static_cast<std::size_t>(line.size());
    if (head_size_ > head_limit) {
        end(Outcome::broken);
        return false;
    }
    line = line.trimmed();
    return true;
}

void Exchange::take() {
    QByteArray line;
    while (outcome_ == Outcome::pending && socket_.bytesAvailable() > 0) {
        switch (stage_) {
        case Stage::head:
            if (!take_line(line)) {
                return;
            }
            take_head_line(line);
            break;
        case Stage::body:
            if (!take_body(length_ ? *length_ - received_.size() : std::numeric_limits<std::uint64_t>::max())) {
                return;
            }
            if (length_ && *length_ == received_.size()) {
                end(Outcome::replied);
            }
            break;
        case Stage::chunk_size: {
            // The limit of a head holds for each line around the chunks, which may be many, and for the trailers.
            head_size_ = 0;
            if (!take_line(line)) {
                return;
            }
            bool number = false;
            // The size may be followed by extensions, which say nothing that matters here.
            chunk_left_ = line.split(';').front().trimmed().toULongLong(&number, 16);
            if (!number) {
                end(Outcome::broken);
            } else if (received_.size() + chunk_left_ > options_.size_limit) {
                end(Outcome::too_large);
            }
            stage_ = chunk_left_ == 0 ? Stage::trailers : Stage::chunk;
            break;
        }
        case Stage::chunk: {
            const std::size_t had = received_.size();
            if (!take_body(chunk_left_)) {
                return;
            }
            chunk_left_ -= received_.size() - had;
            if (chunk_left_ == 0) {
                stage_ = Stage::chunk_end;
            }
            break;
        }
        case Stage::chunk_end:
            head_size_ = 0;
            if (!take_line(line)) {
                return;
            }
            stage_ = Stage::chunk_size;
            break;
        case Stage::trailers:
            if (!take_line(line)) {
                return;
            }
            if (line.isEmpty()) {
                end(Outcome::replied);
            }
            break;
        case Stage::done: return;
        }
    }
}

void Exchange::take_head_line(const QByteArray& line) {
    if (status_line_) {
        const QList<QByteArray> words = line.split(' ');
        bool number = false;
        status_ = words.size() >= 2 && words[0].startsWith("HTTP/1.") ? words[1].toInt(&number) : 0;
        if (!number || status_ < 100 || status_ > 999) {
            end(Outcome::broken);
        }
        status_line_ = false;
        return;
    }
    if (!line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        bool number = false;
        if (name == "content-length" && !length_) {
            length_ = value.toULongLong(&number);
            if (!number) {
                end(Outcome::broken);
            }
        } else if (name == "transfer-encoding") {
            chunked_ = value.toLower().contains("chunked");
        } else if (name == "location") {
            location_ = value;
        }
        return;
    }
    // A reply in between, such as "100 Continue", comes before the real one.
    if (status_ < 200) {
        status_line_ = true;
        length_.reset();
        chunked_ = false;
        location_.clear();
        return;
    }
    begin_body();
}

void Exchange::begin_body() {
    if (status_ == 204 || status_ == 304) {
        end(Outcome::replied);
    } else if (chunked_) {
        stage_ = Stage::chunk_size;
    } else if (length_ && *length_ > options_.size_limit) {
        end(Outcome::too_large);
    } else {
        if (length_) {
            received_.reserve(*length_);
        }
        stage_ = Stage::body;
        if (length_ == 0) {
            end(Outcome::replied);
        }
    }
}

/// At most `most` bytes of what the socket holds, straight into the body: a QByteArray in between would double every
/// block. False when the body would pass the limit.
bool Exchange::take_body(std::uint64_t most) {
    const std::size_t had = received_.size();
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(most, socket_.bytesAvailable()));
    if (had + wanted > options_.size_limit) {
        end(Outcome::too_large);
        return false;
    }
    if (had + wanted > received_.capacity()) {
        received_.reserve(room_for(had + wanted, options_.size_limit));
    }
    received_.resize(had + wanted);
    const qint64 read = socket_.read(received_.data() + had, static_cast<qint64>(wanted));
    received_.resize(had + static_cast<std::size_t>(std::max<qint64>(read, 0)));
    return read > 0;
}

void Exchange::hung_up() {
    if (outcome_ != Outcome::pending) {
        return;
    }
    take();
    if (outcome_ == Outcome::pending) {
        // Only a reply that announced neither its length nor its chunks ends with the connection.
        end(stage_ == Stage::body && !length_ ? Outcome::replied : Outcome::broken);
    }
}

void Exchange::end(Outcome outcome) {
    if (outcome_ == Outcome::pending) {
        outcome_ = outcome;
        stage_ = Stage::done;
        loop_.quit();
    }
}

/// Redirections are followed as far as they keep the request as safe as it was, as a browser does. The time limit
/// holds for them all together.
constexpr int most_redirections = 10;

HttpReply exchange(const std::string& url, std::optional<std::string_view> body, const HttpOptions& options) {
    const ApplicationIfMissing application;
    Address address = address_of(QUrl(QString::fromStdString(url)));
    HttpOptions remaining = options;
    const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
    for (int redirections = 0;; ++redirections) {
        remaining.time_limit =
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                     std::chrono::milliseconds(1));
        Exchange exchange(address, head_of(address, body ? "POST" : "GET", body, remaining), body, remaining);
        HttpReply reply;
        const std::string host = address.url.host().toStdString();
        switch (exchange.run(reply)) {
        case Outcome::replied: break;
        case Outcome::too_large: throw Error(platform_texts::reply_too_large(host, options.size_limit));
        case Outcome::too_late: throw Error(platform_texts::no_reply_in_time(host));
        case Outcome::untrusted: throw Error(platform_texts::untrusted_server(host));
        case Outcome::pending:
        case Outcome::broken: throw Error(platform_texts::cannot_reach(host));
        }
        const std::optional<QUrl> next = exchange.redirection();
        if (!next || redirections == most_redirections || !next->isValid() ||
            (address.secure && next->scheme() != "https")) {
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
