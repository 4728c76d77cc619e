#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
#include <algorithm>
#include <array>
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

QNetworkRequest request_for(const std::string& address, const HttpOptions& options) {
    const QUrl url(QString::fromStdString(address));
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https")) {
        throw Error(platform_texts::bad_web_address);
    }
    QNetworkRequest request(url);
    for (const auto& [name, value] : options.headers) {
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value).simplified());
    }
    if (!options.trusted_certificate.empty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromData(QByteArray::fromStdString(options.trusted_certificate)));
        request.setSslConfiguration(tls);
    }
    return request;
}

/// What the network holds of a reply before the body takes it.
constexpr qint64 network_buffer = 1 << 20;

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

/// The body as it arrives, so that a reply beyond the limit ends before it fills the memory. Its room is taken at
/// once when the server announces the length, and is otherwise copied once for each doubling.
struct Received {
    std::string body;
    bool too_large = false;
};

Received wait_for(QNetworkReply& reply, const HttpOptions& options) {
    Received received;
    QEventLoop loop;
    const auto stop = [&] {
        received.too_large = true;
        reply.abort();
    };
    const auto make_room = [&] {
        // Qt's network thread follows the read buffer's size only from when it has started the request, which for a
        // request with a body is later than the call below; by the time the headers are in, it has.
        reply.setReadBufferSize(network_buffer);
        const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
        if (!announced.isValid()) {
            return;
        }
        if (announced.toULongLong() > options.size_limit) {
            stop();
        } else {
            received.body.reserve(announced.toULongLong());
        }
    };
    const auto take = [&] {
        while (!received.too_large && reply.bytesAvailable() > 0) {
            const std::size_t had = received.body.size();
            const auto wanted = static_cast<std::size_t>(reply.bytesAvailable());
            if (had + wanted > options.size_limit) {
                stop();
                return;
            }
            if (had + wanted > received.body.capacity()) {
                received.body.reserve(room_for(had + wanted, options.size_limit));
            }
            // Straight into the body: a QByteArray in between would double every block.
            received.body.resize(had + wanted);
            const qint64 read = reply.read(received.body.data() + had, static_cast<qint64>(wanted));
            received.body.resize(had + static_cast<std::size_t>(std::max<qint64>(read, 0)));
        }
    };
    // The network may run ahead of the body without telling of data to read, but not without telling its progress.
    const auto watch = [&](qint64 bytes_received, qint64 /*total*/) {
        if (!received.too_large && static_cast<std::size_t>(bytes_received) > options.size_limit) {
            stop();
        }
    };
    reply.setReadBufferSize(network_buffer);
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &loop, make_room);
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &loop, watch);
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.callOnTimeout(&loop, &QEventLoop::quit);
    timer.start(options.time_limit);
    if (!reply.isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    take();
    if (received.too_large) {
        // The message follows while the room is given back.
        received.body = std::string();
    }
    return received;
}

/// Qt's own text for a failure is of no use here: it quotes the whole address.
HttpReply outcome_of(QNetworkReply& reply, Received received, const HttpOptions& options) {
    const std::string host = reply.request().url().host().toStdString();
    if (received.too_large) {
        throw Error(platform_texts::reply_too_large(host, options.size_limit));
    }
    if (!reply.isFinished()) {
        throw Error(platform_texts::no_reply_in_time(host));
    }
    if (reply.error() == QNetworkReply::SslHandshakeFailedError) {
        throw Error(platform_texts::untrusted_server(host));
    }
    // Qt calls an error status a failure too; with any other status it means that the reply broke off.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (reply.error() != QNetworkReply::NoError && status < 400)) {
        throw Error(platform_texts::cannot_reach(host));
    }
    return {status, std::move(received.body)};
}

HttpReply exchange(const std::string& url, std::optional<std::string_view> body, const HttpOptions& options) {
    const ApplicationIfMissing application;
    const QNetworkRequest request = request_for(url, options);
    QNetworkAccessManager network;
    QNetworkReply* reply =
        body ? network.post(request, QByteArray(body->data(), std::ssize(*body))) : network.get(request);
    Received received = wait_for(*reply, options);
    return outcome_of(*reply, std::move(received), options);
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
