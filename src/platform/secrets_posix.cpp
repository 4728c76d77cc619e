#include <sodium.h>

#include "platform/error.h"
#include "platform/secrets_system.h"
#include "platform/system.h"
#include "platform/texts.h"

namespace velmar {
namespace {

constexpr std::size_t nonce_size = crypto_secretbox_NONCEBYTES;
constexpr std::size_t overhead = nonce_size + crypto_secretbox_MACBYTES;

unsigned char* raw(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* raw(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

Path key_file() {
    return system_drive() / "secret.key";
}

/// Empty when there is no sound one.
std::string stored_key() {
    if (sodium_init() < 0) {
        throw Error(platform_texts::cannot_protect);
    }
    const std::string key = file_exists(key_file()) ? read_file(key_file()) : "";
    return key.size() == crypto_secretbox_KEYBYTES ? key : "";
}

std::string new_key() {
    std::string key(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(raw(key));
    SafeFile file(key_file());
    file.write("");
    std::error_code failure;
    permissions(file.draft(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, failure);
    if (failure) {
        throw Error(platform_texts::cannot_protect);
    }
    file.write(key);
    file.commit();
    return key;
}

}  // namespace

std::string encrypt_for_user(std::string_view secret) {
    std::string key = stored_key();
    if (key.empty()) {
        key = new_key();
    }
    std::string bytes(overhead + secret.size(), '\0');
    randombytes_buf(bytes.data(), nonce_size);
    crypto_secretbox_easy(raw(bytes) + nonce_size, raw(secret), secret.size(), raw(bytes), raw(key));
    return bytes;
}

std::optional<std::string> decrypt_for_user(std::string_view bytes) {
    std::string key = stored_key();
    if (key.empty() || bytes.size() < overhead) {
        return std::nullopt;
    }
    std::string secret(bytes.size() - overhead, '\0');
    const std::string_view box = bytes.substr(nonce_size);
    if (crypto_secretbox_open_easy(raw(secret), raw(box), box.size(), raw(bytes), raw(key)) != 0) {
        return std::nullopt;
    }
    return secret;
}

}  // namespace velmar
