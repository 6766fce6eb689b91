// The roots subcommand: every root of the system in a box, proven, and the
// rest of the box proven empty or listed as undecided.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "command/input_defaults.h"

namespace newton3::cli {

// The longest --time-limit, in seconds (some 30 years): any longer is no
// limit, and would overflow the clock.
inline constexpr double LongestTimeLimit = 1e9;

// As typed; the parameters default to the window's.
struct RootsTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::vector<std::string> boxes;  // --box NAME=LO:HI, once for each of x1, x2, x3
  std::string boxFile;             // --boxes FILE ("-": standard input), in place of --box
  std::string maxBoxes = "1000000";
  std::string timeLimit;           // --time-limit SECONDS; empty: none
  int jobs = 0;                    // threads; 0: one per processor
};

// Reads the texts (the numbers as everywhere, with the decimal separator in
// force), searches the box (or the boxes of the --boxes file, each line
// read as --box reads a box, ReadBoxFile) and writes to `out`, sorted by x1, then x2, then
// x3, one line per root:
//   proven TAB x1 TAB x2 TAB x3 TAB radius
// ("proven-boundary" for a root whose enclosure is not inside the box's
// interior: it may lie just outside), the root to 30 significant digits and
// a radius within which the root lies of each of the three texts, rounded up
// as "%.3g" writes it (WriteRoot); then one line per box left undecided, its
// ends as --box reads them back:
//   undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI
// The box searched holds the real numbers that the --box texts name: each
// end is read outwards from its exact value (ExactDecimal); the parameters
// are read as everywhere.  A box partly outside the domain is searched where
// it is inside, with one note on `err` saying so.  When the time limit runs
// out, the boxes not yet decided are listed as undecided, with a note on
// `err`.  While it searches, a terminal `err` shows its progress: the share
// of the volume decided, the boxes examined and the roots proven (cleared
// before the summary).  Ends with a summary line on `err`: the roots, the undecided boxes, the boxes examined and the time of
// the whole run, the writing of the lines to `out` included (it is flushed).
// Returns ExitSuccess when the whole box was decided, ExitUnproven when some
// of it is undecided, ExitFailure when `out` could not be written (the
// summary, then the system's message on `err`), and ExitUsage for bad input
// (a text that does not read, a coordinate missing or given twice, an empty,
// reversed or too wide range, a box wholly outside the domain, b or c = 0, a
// budget below 1, a time limit not above 0 or above LongestTimeLimit, a
// --boxes file that cannot be read or a line of it that is not an undecided
// line, named by its number), with the message on `err` and nothing
// searched.  The same lines, whatever the number of threads.  Write
// errors on `err` are the caller's to see.
int RunRoots(const RootsTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
