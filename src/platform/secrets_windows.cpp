#include <windows.h>
// After windows.h, which it needs.
#include <wincrypt.h>

#include "platform/error.h"
#include "platform/secrets_system.h"
#include "platform/texts.h"

namespace velmar {
namespace {

/// Both directions of the data protection take the same arguments.
std::optional<std::string> transformed(auto direction, std::string bytes) {
    DATA_BLOB input{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())};
    DATA_BLOB output{};
    if (!direction(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) {
        return std::nullopt;
    }
    std::string result(reinterpret_cast<const char*>(output.pbData), output.cbData);
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return result;
}

}  // namespace

std::string encrypt_for_user(std::string_view secret) {
    const std::optional<std::string> bytes = transformed(CryptProtectData, std::string(secret));
    if (!bytes) {
        throw Error(platform_texts::cannot_protect);
    }
    return *bytes;
}

std::optional<std::string> decrypt_for_user(std::string_view bytes) {
    return transformed(CryptUnprotectData, std::string(bytes));
}

}  // namespace velmar
