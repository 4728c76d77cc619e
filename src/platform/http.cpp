#include "platform/http.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>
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

/// The body as it arrives, so that a reply beyond the limit ends before it fills the memory.
struct Received {
    std::string body;
    bool too_large = false;
};

Received wait_for(QNetworkReply& reply, const HttpOptions& options) {
    Received received;
    QEventLoop loop;
    const auto take = [&] {
        const QByteArray block = reply.readAll();
        if (received.body.size() + static_cast<std::size_t>(block.size()) > options.size_limit) {
            received.too_large = true;
            reply.abort();
        } else {
            received.body.append(block.constData(), static_cast<std::size_t>(block.size()));
        }
    };
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.callOnTimeout(&loop, &QEventLoop::quit);
    timer.start(options.time_limit);
    if (!reply.isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!received.too_large) {
        take();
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
