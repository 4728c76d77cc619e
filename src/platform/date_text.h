#pragma once

#include <string>
#include <string_view>

#include "platform/date.h"

// Between dates and the texts yyyymmdd and yyyymmddhhmmss in which tables hold them.
namespace velmar {

/// Of either form; empty when the text is no day and time of the calendar.
DateTime from_table_text(std::string_view text);
/// Empty for the empty date.
std::string to_table_text(Date date);
std::string to_table_text(const DateTime& time);

}  // namespace velmar
