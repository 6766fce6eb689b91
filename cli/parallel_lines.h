// Runs a line command over a whole input stream on several threads.
#pragma once

#include <cstdio>

#include "cli/line_commands.h"

namespace newton3::cli {

// StreamLines with the lines answered by `jobs` threads at once: the same
// output, byte for byte, in the order of the input.  The lines are taken in
// blocks of those at hand, at most a few thousand, so memory stays flat and a
// line typed at a terminal is answered at once.  `in` is read through its
// file descriptor, and nothing may have been read from it before.  One job is
// StreamLines itself.  Returns false on a read or write error (errno tells
// which).
bool StreamLinesOnWorkers(std::FILE* in, std::FILE* out, LineCommand command, int jobs);

}  // namespace newton3::cli
