#pragma once

#include "platform/files.h"
#include "platform/text.h"

// Outside programs. On Windows a path without an extension stands for the ".exe" of that name.
namespace velmar {

/// Starts it in its own folder and does not wait. No shell reads the arguments. A failure to start is an Error.
void start_program(const Path& program, const Strings& arguments = {});

/// Ends, without waiting, the processes that run this very file, and no others of its name. Gives their number.
int stop_program(const Path& program);

/// This running copy of the program as the names of its drafts and temporary folders carry it: the computer, the
/// process and when it started, in hexadecimal digits joined by "-".
std::string this_copy();

enum class CopyState { running, ended, unknown };
/// Of the copy that a word of `this_copy`'s form names. Unknown for a copy of another computer, for one whose start
/// the system did not tell, and for a word of another form, as names of earlier versions have.
CopyState copy_state(std::string_view copy);

}  // namespace velmar
