/*
 * Hashes bytes with SHA-1 through Qt and gives the digest as text.
 */
#include "platform/digest.h"

#include <QCryptographicHash>

namespace velmar {

std::string sha1_hex(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes), QCryptographicHash::Sha1).toHex().toStdString();
}

}  // namespace velmar
