#pragma once

#include <errmsg.h>
#include <mysql.h>

#include "platform/error.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"

// Shared by the files that implement mysql.h.
namespace velmar::mysql_internal {

[[noreturn]] inline void fail(unsigned code, const char* detail) {
    if (code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_SERVER_LOST_EXTENDED) {
        throw Error(platform_texts::mysql_connection_lost);
    }
    throw Error(platform_texts::mysql_statement_failed(code, from_thai_code_page(detail)));
}

}  // namespace velmar::mysql_internal
