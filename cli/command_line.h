// The command line of newton3-cli: which subcommand to run, with what.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "basin_io/basin_arguments.h"
#include "cli/line_commands.h"
#include "cli/roots_run.h"
#include "command/input_defaults.h"

namespace newton3::cli {

inline constexpr const char* ProgramName = "newton3-cli";

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // an arithmetic fault, or input/output failed
inline constexpr int ExitUsage = 2;    // bad input: a usage error, a text that does not read
inline constexpr int ExitUnproven = 3;  // verify: no root could be proven; roots: some box undecided

// The window's input boxes, as texts; their defaults are the window's.
struct SolveTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::string x1{DefaultInputTexts.x1}, x2{DefaultInputTexts.x2}, x3{DefaultInputTexts.x3};
  std::string iterationLimit{DefaultInputTexts.iterationLimit};
  int places = PlacesRange.position;
  bool trace = false;
};

// verify: the texts of solve, and whether the proof is written as TSV.
struct VerifyTexts : SolveTexts {
  bool tsv = false;
};

// A streaming subcommand: batch, read-real, read-integer or write-real.
struct LineStream {
  LineCommand command;
  int jobs = 0;  // batch --jobs; 0: one per processor
};

struct Invocation {
  std::optional<char> separator;  // --separator, else the locale's
  std::variant<SolveTexts, VerifyTexts, LineStream, basin::BasinTexts, RootsTexts> subcommand;
};

// The invocation, or the exit code once the help or the version (on `out`,
// 0) or a usage error with the usage text (on `err`, 2) has been written.
std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv, std::FILE* out,
                                               std::FILE* err);

}  // namespace newton3::cli
