#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

namespace velmar::test {

/// Runs a program, named first, to its end and gives what it printed. Throws, with its complaints, when it fails.
std::string run_command(const Strings& command, std::string_view input = {});

/// Runs a script with the system's Python, which has the independent readers and writers.
std::string run_python(const std::string& script, const Strings& arguments = {}, std::string_view input = {});

/// The lines of a text in which each ends in a line feed.
Strings lines_of(std::string_view output);

}  // namespace velmar::test
