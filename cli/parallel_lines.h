// Runs a line command over a whole input stream, on one thread or several.
#pragma once

#include <cstdio>
#include <system_error>

#include "cli/line_commands.h"

namespace newton3::cli {

// Feeds every line of `in`, as LineReader splits them, to `command` and
// writes its answer to `out`, each followed by LF, in the order of the input,
// with the same bytes for any number of `jobs` (threads answering at once;
// one job answers on this thread).  The lines are taken in blocks of those at
// hand, at most a few thousand, so memory stays flat and a line typed at a
// terminal is answered at once.  `in` is read through its file descriptor,
// and nothing may have been read from it before.  Returns the first read or
// write error, or no error.  Raises std::bad_alloc when a line cannot
// be held in memory, once the answers of the lines before it are written to
// `out` (not flushed); std::system_error when the threads cannot be started.
std::error_code StreamLinesOnWorkers(std::FILE* in, std::FILE* out, LineCommand command, int jobs);

}  // namespace newton3::cli
