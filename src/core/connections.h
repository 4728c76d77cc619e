#pragma once

#include "core/context.h"
#include "platform/mysql.h"

// The report database and the MySQL server that is installed beside the program.
namespace velmar {

// Each gives whether its handle is now open. A missing settings file is told to the user and leaves the handle as it
// was; a refused connection is silent, and the handle knows why.

/// Opens `ncon` by zetnadrix.ini, always on the standard port.
bool dbconnect(Context& context);
/// Opens `ncon_local` by Velmar_local.ini.
bool dbconnect_localhost(Context& context);

// The same, unless the handle is open already; but a refused connection is an Error.
bool require_ncon(Context& context);
bool require_ncon_local(Context& context);

/// What the lines of a connection file say, with the standard port.
MysqlSettings connection_settings(const Strings& lines);
/// The standard port for an empty text; 0, on which no connection is made, for one that is no port.
int port_number(std::string_view text);

// Neither waits, and neither reports anything.
void mysql_start(const Context& context);
/// Ends only the server of this program folder.
void mysql_stop(const Context& context);

}  // namespace velmar
