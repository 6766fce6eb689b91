// The roots subcommand: every root of the system in a box, proven, and the
// rest of the box proven empty or listed as undecided.
#pragma once

#include <cstdio>
#include <string>

#include "verify_io/roots_request.h"

namespace newton3::cli {

// roots' texts, and --boxes, which only the command line takes.
struct RootsTexts : verify::RootsTexts {
  std::string boxFile;  // --boxes FILE ("-": standard input), in place of --box
};

// Reads the texts (ReadRootsRequest; the boxes of a --boxes file last,
// ReadBoxFile), searches the boxes and writes to `out` the line of each root
// (RootLine), sorted by x1, then x2, then x3, then the line of each box left
// undecided (UndecidedLine).  A box partly outside the domain is searched
// where it is inside, with one note on `err` saying so (CheckDomains).  When
// the time limit runs out, the boxes not yet decided are listed as
// undecided, with a note on `err`.  While it searches, a terminal `err`
// shows its progress: the share of the volume decided, the boxes examined
// and the roots proven (cleared before the summary).  Ends with the summary
// line on `err` (SummaryNote), its time that of the whole run, the writing
// of the lines to `out` included (it is flushed).  Each note is
// "newton3-cli: roots: " and its message, escaped (EscapedText).
// Returns ExitSuccess when the whole box was decided, ExitUnproven when some
// of it is undecided, ExitFailure when `out` could not be written (the
// summary, then the system's message on `err`), and ExitUsage for bad input
// (what ReadRootsRequest and ReadBoxFile refuse, a box wholly outside the
// domain), with the message on `err` and nothing searched.  The same lines,
// whatever the number of threads.  Write errors on `err` are the caller's to
// see.
int RunRoots(const RootsTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
