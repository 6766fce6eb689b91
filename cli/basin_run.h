// The basin subcommand from its texts to its files and legend.
#pragma once

#include <cstdio>

#include "cli/basin_arguments.h"

namespace newton3::cli {

// Reads the arguments, sweeps the map (with a progress bar on `err` when it
// is a terminal), writes the requested PNG and TSV files, each under a
// temporary name renamed when complete (OutputFile), and the legend to `out`
// unless a file went there.  Returns the exit code, with the failure written
// to `err`: ExitUsage for bad input, before anything is written (also --png
// and --tsv naming the same file, IdentityOf); ExitFailure when a file cannot
// be written or memory runs out ("newton3-cli: Out of memory"), with no file
// left, neither under its name nor a temporary one.  The legend's own write
// errors are the caller's to see.
int RunBasin(const BasinTexts& texts, std::FILE* out, std::FILE* err);

}  // namespace newton3::cli
