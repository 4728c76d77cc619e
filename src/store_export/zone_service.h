#pragma once

#include "core/context.h"

// What the organisation's per-zone services share: the already-received check and the claim status.
namespace velmar {

/// The zone of a unit in the zone list, which this opens; empty for a unit that the list lacks.
std::string zone_of(Context& context, std::string_view unit);

/// The request hash of today. `subject` is a table's name, or the start month of a claim-status request.
std::string hhhcode(const Context& context, std::string_view unit, std::string_view subject);

/// "https://" and the host that `key` of services.ini names.
std::string https_host(const Context& context, std::string_view key);

/// Sends the GET and gives the reply's text, which also stays in ip_hos.txt of the system drive's `temp` folder.
/// No reply, or one with an error status, is an Error.
std::string ask_zone_service(Context& context, const std::string& url);

}  // namespace velmar
