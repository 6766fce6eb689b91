// The roots subcommand: every root of the system in a box, proven, and the
// rest of the box proven empty or listed as undecided.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "command/input_defaults.h"

namespace newton3::cli {

// As typed; the parameters default to the window's.
struct RootsTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::vector<std::string> boxes;  // --box NAME=LO:HI, once for each of x1, x2, x3
  std::string maxBoxes = "1000000";
};

// Reads the texts (the numbers as everywhere, with the decimal separator in
// force), searches the box and writes to `out`, sorted by x1, then x2, then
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
// it is inside, with one note on `err` saying so.  Ends with a summary line on
// `err`: the roots, the undecided boxes, the boxes examined and the time of
// the whole run, the writing of the lines to `out` included (it is flushed).
// Returns ExitSuccess when the whole box was decided, ExitUnproven when some
// of it is undecided, ExitFailure when `out` could not be written (the
// summary, then the system's message on `err`), and ExitUsage for bad input
// (a text that does not read, a coordinate missing or given twice, an empty,
// reversed or too wide range, a box wholly outside the domain, b or c = 0, a
// budget below 1), with the message on `err` and nothing searched.  Write
// errors on `err` are the caller's to see.
int RunRoots(const RootsTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
