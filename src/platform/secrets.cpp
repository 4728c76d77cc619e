#include "platform/secrets.h"

#include <QByteArray>

#include "platform/secrets_system.h"

namespace velmar {
namespace {

constexpr std::string_view mark = "{protected}";

}  // namespace

std::string protect(std::string_view secret) {
    return std::string(mark) + QByteArray::fromStdString(encrypt_for_user(secret)).toBase64().toStdString();
}

std::optional<std::string> reveal(std::string_view stored) {
    if (!stored.starts_with(mark)) {
        return std::string(stored);
    }
    stored.remove_prefix(mark.size());
    return decrypt_for_user(QByteArray::fromBase64(QByteArray(stored.data(), std::ssize(stored))).toStdString());
}

}  // namespace velmar
