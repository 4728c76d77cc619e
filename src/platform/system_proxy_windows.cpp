#include <QNetworkProxyFactory>
#include <QUrl>
#include <array>
#include <cstdlib>

#include "platform/system_proxy.h"

namespace velmar {

std::optional<std::string> system_proxy(const std::string& url) {
    // A proxy set for the program's own environment goes before that of the whole system. The names of the
    // environment are in any case here.
    constexpr std::array names{"http_proxy", "https_proxy", "all_proxy"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return std::nullopt;
        }
    }
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(QString::fromStdString(url))));
    for (const QNetworkProxy& proxy : proxies) {
        QString host = proxy.hostName();
        if (host.contains(':')) {
            host = '[' + host + ']';
        }
        const QString port = QString::number(proxy.port());
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy: return std::string();
        case QNetworkProxy::HttpProxy: return ("http://" + host + ':' + port).toStdString();
        // The proxy resolves the names, as it does for the others.
        case QNetworkProxy::Socks5Proxy: return ("socks5h://" + host + ':' + port).toStdString();
        default: break;
        }
    }
    return std::string();
}

}  // namespace velmar
