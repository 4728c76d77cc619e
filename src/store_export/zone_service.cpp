#include "store_export/zone_service.h"

#include "core/settings.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/tables.h"
#include "platform/digest.h"
#include "platform/http.h"
#include "platform/system.h"
#include "platform/thai_code_page.h"
#include "store_export/texts.h"

namespace velmar {
namespace {

namespace texts = store_export::texts;

constexpr std::string_view https = "https://";
/// The service lists every key of a period, which takes it a while.
constexpr std::chrono::minutes time_limit{3};

}  // namespace

std::string zone_of(Context& context, std::string_view unit) {
    if (!opf(context, "l_hospital_Tulk", folders::lookup)) {
        return "";
    }
    return trim(
        context.workspace.value("SELECT Tulk_zone FROM l_hospital_Tulk WHERE hmain = ? ORDER BY rowid", {unit}).text());
}

std::string hhhcode(const Context& context, std::string_view unit, std::string_view subject) {
    // The texts authenticate every unit's requests, so they are kept protected once written in the clear.
    const std::string first_text = secret_setting(context.dfPath, "services.ini", "HASH_TEXT1=");
    const std::string second_text = secret_setting(context.dfPath, "services.ini", "HASH_TEXT2=");
    const std::string text =
        fmt::format("{}{}{}{}{}", first_text, unit, second_text, subject, d2c(context.clock.today()));
    return upper(sha1_hex(to_thai_code_page(text)));
}

std::string https_host(const Context& context, std::string_view key) {
    std::string host = service_setting(context.dfPath, key);
    if (lower(host).starts_with(https)) {
        host.erase(0, https.size());
    }
    if (contains(host, "://")) {
        throw Error(texts::host_not_https(key));
    }
    return std::string(https) + host.substr(0, host.find_last_not_of('/') + 1);
}

std::string ask_zone_service(Context& context, const std::string& url) {
    const Path reply_file = system_drive() / "temp" / "ip_hos.txt";
    make_folder(reply_file.parent_path());
    remove_file(reply_file);

    HttpReply reply = http_get(url, {.headers = {{"Content-Type", "text/xml; charset=utf-8"}},
                                     .time_limit = time_limit,
                                     .trusted_certificate = context.trusted_certificate});
    if (!reply.succeeded()) {
        throw Error(texts::service_refused(reply.status));
    }
    write_file(reply_file, reply.body);
    // A year of a hospital's claims comes to a hundred megabytes: the text is the body itself wherever it can be.
    return decoded_text(std::move(reply.body));
}

}  // namespace velmar
