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

void wait_for(QNetworkReply& reply, std::chrono::milliseconds time_limit) {
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.callOnTimeout(&loop, &QEventLoop::quit);
    timer.start(time_limit);
    if (!reply.isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

/// Qt's own text for a failure is of no use here: it quotes the whole address.
HttpReply outcome_of(QNetworkReply& reply) {
    const std::string host = reply.request().url().host().toStdString();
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
    return {status, reply.readAll().toStdString()};
}

HttpReply exchange(const std::string& url, std::optional<std::string_view> body, const HttpOptions& options) {
    const ApplicationIfMissing application;
    const QNetworkRequest request = request_for(url, options);
    QNetworkAccessManager network;
    QNetworkReply* reply =
        body ? network.post(request, QByteArray(body->data(), std::ssize(*body))) : network.get(request);
    wait_for(*reply, options.time_limit);
    return outcome_of(*reply);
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
