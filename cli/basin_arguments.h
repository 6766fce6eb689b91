// The basin subcommand's arguments: from their texts to the map.
#pragma once

#include <stdexcept>
#include <string>

#include "cli/basin_map.h"
#include "cli/memory_budget.h"
#include "command/input_defaults.h"

namespace newton3::cli {

// As typed; the defaults are the window's.
struct BasinTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::string limit{DefaultInputTexts.iterationLimit};
  int places = PlacesRange.position;
  std::string across, down;  // --x, --y: NAME=LO:HI
  std::string fixed;         // --fix: NAME=VALUE; empty: the window's start value
  std::string size = "800x600";
  std::string png, tsv;  // empty: not written
  int jobs = 0;          // 0: every processor
};

// Input that makes no map; what() names the option and what is wrong.
class BasinInputError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the texts by the program's rules (TextToExtended, TextToInteger, the
// decimal separator in force), in the order of the fields above.  A range
// LO:HI and a size WxH are split at the one ":" (or "x", "X") at which both
// sides read, so that neither separator nor hexadecimal gets in the way.
// Raises BasinInputError for a text that does not read, an unknown
// coordinate name, a coordinate given twice, an empty, reversed or infinitely
// wide range, a limit below 1, a size below 1 by 1, or a map whose pixels
// would take more than `memoryBudget` bytes.
BasinMap ReadBasinArguments(const BasinTexts& texts, std::uint64_t memoryBudget = MemoryBudget());

}  // namespace newton3::cli
