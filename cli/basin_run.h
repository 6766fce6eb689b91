// The basin subcommand from its texts to its files and legend.
#pragma once

#include <cstdio>

#include "basin_io/basin_arguments.h"

namespace newton3::cli {

// Reads the arguments and computes the map (with a progress bar on `err`
// when it is a terminal), writes the requested PNG and TSV files, each under
// a temporary name renamed when complete (OutputFile), and the legend to
// `out` unless a file went there.  With a part (--part K/N), computes only
// its band of rows and writes its header line (PartHeader) and TSV lines to
// --tsv, or to `out`, and nothing else.  With parts to merge (--merge),
// reads them (PartsMerge) instead of computing: the files and the legend
// are those of one run.  Returns the exit code, with the failure written to
// `err`: ExitUsage for bad input, before anything is written (also --png
// and --tsv naming the same file, or either naming a part to merge,
// IdentityOf, and --png with a part), or
// once the merge meets a bad line, with no file left; ExitFailure when a
// file cannot be written or memory runs out ("newton3-cli: Out of memory"),
// with no file left, neither under its name nor a temporary one.  The
// legend's own write errors are the caller's to see.
int RunBasin(const basin::BasinTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
