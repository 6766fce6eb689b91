// The basin view's options: from their texts to a grid, with messages that
// name the options.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/memory_budget.h"
#include "command/input_defaults.h"

namespace newton3::basin {

// As typed; the defaults are the window's.
struct BasinTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::string iterationLimit{DefaultInputTexts.iterationLimit};
  int places = PlacesRange.position;
  std::string colours{ColourRuleNames[0].name};  // --colours: a rule's name
  std::string across, down;  // --x, --y: NAME=LO:HI, NAME any quantity
  // --fix: NAME=VALUE each.  A coordinate that neither names is at the
  // window's start value; a parameter they name is read from here, not
  // from a, b, c.
  std::vector<std::string> fixed;
  std::string size = "800x600";
  std::string part;                // --part: K/N; empty: the whole map
  std::vector<std::string> merge;  // --merge: the parts' files; empty: solve
  std::string png, tsv;            // empty: not written
  std::string legend;              // --legend: empty: standard output
  std::string out;                 // --out: a part's binary file; empty: standard output
  int jobs = 0;                    // 0: every processor
  bool verify = false;             // --verify: prove each root of the legend
};

// Input that makes no map; the message names the option and what is wrong.
class BasinInputError : public std::runtime_error {
 public:
  explicit BasinInputError(const std::string& message) : std::runtime_error(message), message_(message) {}
  // The whole message: what() ends at a NUL byte that it may quote from a
  // file.
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Band `part` of `parts` bands of rows (BandOfRows); 1 of 1 is the map.
struct MapPart {
  std::int32_t part = 1, parts = 1;
};

// Reads the texts by the program's rules (TextToExtended, TextToInteger for
// the limit, the decimal separator in force; the sides of a size and a part
// are whole numbers, WholeNumberFromText; the colours one of
// ColourRuleNames), in the order of the fields above,
// then checks the grid (CheckGrid), with the memory of the rows held against
// `memoryBudget` bytes: all the part's rows, or, for a run that computes
// them band after band (MapInBands), the first band's.  A --fix names no
// quantity that an axis varies, and none twice.  A range LO:HI, a size WxH
// and a part K/N
// are split at the one ":" (or "x", "X"; "/") at which both sides read, so
// that neither separator nor hexadecimal gets in the way.  Raises BasinInputError for a
// text that does not read, an unknown quantity's name, a --fix of a
// quantity varied or fixed before, and each fault of
// CheckGrid, as "--x: the range '1:1' is empty" names it, and a part K/N
// of more bands than the map has rows.
enum class RowsHeld { All, InBands };
BasinGrid ReadBasinArguments(const BasinTexts& texts, std::uint64_t memoryBudget = MemoryBudget(),
                             RowsHeld held = RowsHeld::All);

// A range's text LO:HI split as ReadBasinArguments splits it: LO and HI, or
// nothing when it does not read as one range.
std::optional<std::pair<std::string, std::string>> SplitRange(std::string_view text);

// "NAME=LO:HI" as --x and --y take it: the quantity and the two ends, not
// yet checked against each other.  Raises BasinInputError, naming `option`,
// for a text that does not read and an unknown quantity's name.
GridAxis ReadCoordinateRange(std::string_view option, std::string_view text);

// TextToExtended of an option's text.  Raises BasinInputError, naming
// `option`, for a text that does not read.
Extended ReadReal(std::string_view option, std::string_view text);

// The rule that a --colours text names.  Raises BasinInputError, listing
// the names, for any other text.
ColourRule ReadColourRule(std::string_view text);

// Raises BasinInputError for the fault of a range's ends (EmptyRange,
// ReversedRange, InfiniteRange), quoting `text`: "--x: the range '1:1' is
// empty".
[[noreturn]] void FailRange(std::string_view option, std::string_view text, GridFault fault);

// The part that a --part text K/N names, 1 <= K <= N (1 of 1 when empty).  Raises
// BasinInputError for any other text.
MapPart ReadMapPart(const std::string& text);

}  // namespace newton3::basin
