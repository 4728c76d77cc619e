#pragma once

#include <errmsg.h>
#include <mysql.h>

#include "platform/mysql.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"

// Shared by the files that implement mysql.h.
namespace velmar::mysql_internal {

[[noreturn]] void fail(unsigned code, const char* detail);

}  // namespace velmar::mysql_internal
