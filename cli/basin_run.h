// The basin subcommand from its texts to its files and legend.
#pragma once

#include <cstdio>

#include "basin_io/basin_arguments.h"

namespace newton3::cli {

// Reads the arguments and computes the map (with a progress bar on `err`
// when it is a terminal), writes the requested PNG, TSV and legend files,
// each under a temporary name renamed when complete (OutputFile), and
// without --legend the legend to `out` unless a file went there.  With a
// part (--part K/N), computes only its band of rows and writes its header
// line (PartHeader) and TSV lines to --tsv, or to `out`, and nothing else.
// With parts to merge (--merge), reads them (PartsMerge) instead of
// computing: the files and the legend are those of one run.  Returns the
// exit code, with the failure written to `err`: ExitUsage for bad input,
// before anything is written (also two of --png, --tsv and --legend naming
// the same file, or one naming a part to merge, IdentityOf, and --png or
// --legend with a part), or once the merge meets a bad line, with no file
// left; ExitFailure when a file cannot be written or memory runs out
// ("newton3-cli: Out of memory"), with no file left, neither under its name
// nor a temporary one.  The write errors of the legend on `out` are the
// caller's to see.
int RunBasin(const basin::BasinTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
