#pragma once

#include "platform/files.h"
#include "platform/text.h"

// Outside programs. On Windows a path without an extension stands for the ".exe" of that name.
namespace velmar {

/// Starts it in its own folder and does not wait. No shell reads the arguments. A failure to start is an Error.
void start_program(const Path& program, const Strings& arguments = {});

/// Ends, without waiting, the processes that run this very file, and no others of its name. Gives their number.
int stop_program(const Path& program);

}  // namespace velmar
