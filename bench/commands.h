#pragma once

#include "bench/bench.h"

// Each sub-command lays a fresh program folder, runs the screens' own operations in it and prints their times.
namespace velmar::bench {

void f16(const CommandLine& line);
void datacentre(const CommandLine& line);
void f12(const CommandLine& line);
void f21(const CommandLine& line);
void f43(const CommandLine& line);
void lists(const CommandLine& line);
/// Lays nothing: it reads the stores that an earlier run has left in the folder.
void reports(const CommandLine& line);

}  // namespace velmar::bench
