// Runs a line command over a whole input stream.
#pragma once

#include <cstdio>

#include "cli/line_commands.h"

namespace newton3::cli {

// Feeds every line of `in` to `command` and writes its answer to `out`, each
// followed by LF.  A line ends at LF only (a CR stays in its text), a last
// line without LF still counts, and an empty line is an empty text.  One line
// is held at a time, so memory does not grow with the number of lines.
// Returns false on a read or write error (errno tells which).
bool StreamLines(std::FILE* in, std::FILE* out, LineCommand command);

}  // namespace newton3::cli
