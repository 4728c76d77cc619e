#pragma once

#include "core/context.h"
#include "platform/mysql.h"

// A made-up provincial data centre, on a server of the caller's.
namespace velmar::samples {

/// The provincial office, which is in the starter list of units.
inline constexpr const char* sample_office = "99000";

/// Creates `chospital`, `campur` and an empty table for each of the 43 files, with the server's own types for dates,
/// amounts and long texts, and with two further columns. The office has no level of service, and so is not listed.
void create_data_centre(Context& context, MysqlConnection& server);

/// Lists a hospital under this code, and gives it the rows of a 43-file sample. An empty value becomes null.
void add_hospital(MysqlConnection& server, const std::string& code, const Path& f43);

}  // namespace velmar::samples
