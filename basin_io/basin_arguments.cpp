/*
 * Turns the option texts of a basin map into a checked BasinGrid, or raises BasinInputError with a
 * message that names the option. ReadBasinArguments drives the whole: it reads the plain numbers,
 * then the axes, the fixed values, the size and the part, and hands the finished grid to
 * CheckGrid, whose verdict FailProblem puts into words. Texts with two sides go through ReadPair,
 * which looks for the one delimiter at which both sides read. The order matters, since the fixed
 * values are compared with the axes and the memory check needs the size and the part.
 */
#include "basin_io/basin_arguments.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "basin/map_in_bands.h"
#include "command/input_rules.h"
#include "command/number_text.h"
#include "command/whole_number.h"

namespace newton3::basin {
namespace {

constexpr std::string_view DefaultStart[3] = {DefaultInputTexts.x1, DefaultInputTexts.x2,
                                              DefaultInputTexts.x3};
constexpr std::uint64_t MiB = 1 << 20;

[[noreturn]] void Fail(std::string_view option, const std::string& what) {
  throw BasinInputError(std::string(option) + ": " + what);
}

// The longest text a message quotes whole: of a longer one, its start.
constexpr std::size_t LongestQuoted = 64;

std::string Quoted(std::string_view text) {
  if (text.size() <= LongestQuoted) return "'" + std::string(text) + "'";
  // text[end] is the first byte left out; while it continues a UTF-8 character, the cut moves back
  // to that character's lead byte. With a three-byte character at bytes 63 to 65, the cut moves
  // from 64 to 63.
  std::size_t end = LongestQuoted;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
  return "'" + std::string(text.substr(0, end)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

// "LEFT<delimiter>RIGHT" split at each delimiter in turn: the two values of
// the one split at which both sides read, if there is exactly one.
template <class Value>
struct Pair {
  int splits = 0;  // at which both sides read
  Value left{}, right{};
  std::size_t at = 0;  // of the first such split
};

// `read` gives a side's value, or nothing when it does not read.
template <class Value, class Read>
Pair<Value> ReadPair(std::string_view text, std::string_view delimiters, Read read) {
  Pair<Value> pair;
  // Goes on after a split that reads, so that an ambiguous text ends with splits above 1; only the
  // first such split's values and place are kept. For "-2:2" the colon at 2 gives left -2 and
  // right 2.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (delimiters.find(text[at]) == std::string_view::npos) continue;
    const std::optional<Value> left = read(text.substr(0, at)), right = read(text.substr(at + 1));
    if (left && right && ++pair.splits == 1) pair.left = *left, pair.right = *right, pair.at = at;
  }
  return pair;
}

// An unreadable side is an ordinary outcome while splits are tried, so the exception becomes an
// empty value; ReadReal, in contrast, turns it into the option's error.
std::optional<Extended> RealOf(std::string_view text) {
  try {
    return TextToExtended(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

template <class Value>
void RequireOneSplit(std::string_view option, std::string_view text, const Pair<Value>& pair,
                     const char* form) {
  if (pair.splits == 0) Fail(option, Quoted(text) + " is not " + form);
  if (pair.splits > 1) Fail(option, Quoted(text) + " reads as " + form + " in more than one way");
}

// "NAME=REST": the quantity's index and REST.
std::pair<int, std::string_view> ReadAssignment(std::string_view option, std::string_view text,
                                                const char* form) {
  // Split at the first '=', so a later one stays in REST and is left to the value's reader. The
  // name has to match exactly. The returned REST is a view into `text` and lives no longer than
  // it.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) Fail(option, "expected " + std::string(form) + ", got " + Quoted(text));
  const std::string_view name = text.substr(0, equals);
  for (int k = 0; k < QuantityCount; ++k)
    if (name == QuantityNames[static_cast<std::size_t>(k)]) return {k, text.substr(equals + 1)};
  Fail(option, Quoted(name) + " is not a coordinate or a parameter; one of x1, x2, x3, a, b, c is");
}

// The axis, and its range's text for the messages.
std::pair<GridAxis, std::string_view> ReadAxis(std::string_view option, std::string_view text) {
  // The braces evaluate from left to right: ReadCoordinateRange has already raised for a text
  // without '=', so the find here succeeds.
  return {ReadCoordinateRange(option, text), text.substr(text.find('=') + 1)};
}

std::string QuantityName(int quantity) {
  return IsQuantity(quantity) ? std::string(QuantityNames[static_cast<std::size_t>(quantity)])
                              : "quantity " + std::to_string(quantity);
}

// The texts that the messages quote.
struct QuotedTexts {
  std::string_view across, down, size;
};

// Ends in an exception on every path: the limit, places and axis cases raise inside the first
// switch, and a fault of the size falls through to the second. There the default is the memory
// fault, whose figure counts the `held` rows and not the whole map.
[[noreturn]] void FailProblem(GridProblem problem, const BasinGrid& grid, const QuotedTexts& texts,
                              std::uint64_t memoryBudget, RowBand held) {
  switch (problem.part) {
    case GridPart::Limit: Fail(LimitOption, "the iteration limit must be at least 1");
    case GridPart::Places:
      Fail("--places", std::to_string(grid.places) + " is not from " + std::to_string(PlacesRange.min) +
                           " to " + std::to_string(PlacesRange.max));
    case GridPart::Across:
    case GridPart::Down: {
      const bool across = problem.part == GridPart::Across;
      const char* option = across ? "--x" : "--y";
      // Both axes share these cases; the part picks the option's name, the axis and the quoted
      // text together, so that the message fits the axis at fault.
      const GridAxis& axis = across ? grid.across : grid.down;
      switch (problem.fault) {
        case GridFault::EmptyRange:
        case GridFault::ReversedRange:
        case GridFault::InfiniteRange: FailRange(option, across ? texts.across : texts.down, problem.fault);
        case GridFault::CoordinateTwice: Fail(option, QuantityName(axis.coordinate) + " is already varied by --x");
        default: Fail(option, QuantityName(axis.coordinate) + " is not one of x1, x2, x3, a, b, c");
      }
    }
    case GridPart::Size: break;
  }
  const std::string size = Quoted(texts.size);
  switch (problem.fault) {
    case GridFault::NoPixels: Fail("--size", size + " has no pixels: W and H must be at least 1");
    case GridFault::TooManyPixels: Fail("--size", size + " has more than " + std::to_string(MaxPixels) + " pixels");
    default:
      Fail("--size", size + " would need " + std::to_string(PixelBytes(grid.width, held.count) / MiB) +
                         " MiB, more than the " + std::to_string(memoryBudget / MiB) +
                         " MiB of memory that this process can still have");
  }
}

// The --fix values into `grid`, whose axes are read; the start point's
// coordinates that none names at the window's start values.
void ReadFixes(const std::vector<std::string>& fixes, BasinGrid& grid) {
  // Indexed by the quantity that ReadAssignment returns, so the order here must stay that of
  // QuantityNames.
  Extended* const values[QuantityCount] = {&grid.x[0], &grid.x[1], &grid.x[2], &grid.a, &grid.b, &grid.c};
  bool named[QuantityCount] = {};
  for (const std::string& fix : fixes) {
    const auto [quantity, value] = ReadAssignment("--fix", fix, "NAME=VALUE");
    const std::string name = QuantityName(quantity);
    // The conflicts are looked for before the value is read, so a --fix of a varied quantity is
    // refused for that reason even when its value would not read.
    if (quantity == grid.across.coordinate) Fail("--fix", name + " is already varied by --x");
    if (quantity == grid.down.coordinate) Fail("--fix", name + " is already varied by --y");
    if (named[quantity]) Fail("--fix", name + " is fixed twice");
    named[quantity] = true;
    *values[quantity] = ReadReal("--fix", value);
  }
  // Only the three coordinates get a default here: an unnamed a, b or c keeps the value that was
  // read before. A coordinate that an axis varies gets one too, since no --fix can name it.
  for (int k = 0; k < 3; ++k)
    if (!named[k]) grid.x[k] = TextToExtended(DefaultStart[k]);
}

}  // namespace

Extended ReadReal(std::string_view option, std::string_view text) {
  try {
    return TextToExtended(text);
  } catch (const EConvertError& error) {
    Fail(option, error.Message());
  }
}

ColourRule ReadColourRule(std::string_view text) {
  if (const auto rule = ColourRuleOf(text)) return *rule;
  Fail("--colours", Quoted(text) + " is not a colour rule; one of " + ColourRuleList() + " is");
}

void FailRange(std::string_view option, std::string_view text, GridFault fault) {
  const std::string range = Quoted(text);
  switch (fault) {
    case GridFault::EmptyRange: Fail(option, "the range " + range + " is empty");
    case GridFault::ReversedRange: Fail(option, "the range " + range + " is reversed: LO must be below HI");
    default: Fail(option, "the range " + range + " is too wide to compute in");
  }
}

std::optional<std::pair<std::string, std::string>> SplitRange(std::string_view text) {
  const auto range = ReadPair<Extended>(text, ":", RealOf);
  // Nothing for an ambiguous text as well as for an unreadable one; the caller cannot tell them
  // apart.
  if (range.splits != 1) return std::nullopt;
  return std::pair{std::string(text.substr(0, range.at)), std::string(text.substr(range.at + 1))};
}

GridAxis ReadCoordinateRange(std::string_view option, std::string_view text) {
  const auto [coordinate, rangeText] = ReadAssignment(option, text, "NAME=LO:HI");
  // LO and HI are only read here; an empty or reversed range passes and is left to CheckGrid.
  const auto range = ReadPair<Extended>(rangeText, ":", RealOf);
  RequireOneSplit(option, rangeText, range, "a range LO:HI of two numbers");
  return {coordinate, range.left, range.right};
}

MapPart ReadMapPart(const std::string& text) {
  constexpr std::string_view Option = "--part";
  if (text.empty()) return {};
  const auto pair = ReadPair<std::int32_t>(text, "/", CountFromText);
  RequireOneSplit(Option, text, pair, "a part K/N of two whole numbers");
  // Of four parts, 1/4 to 4/4 pass, while 0/4 and 5/4 are refused. Whether the map has rows enough
  // for N parts is not known here; ReadBasinArguments compares that later.
  if (pair.right < 1 || pair.left < 1 || pair.left > pair.right)
    Fail(Option, Quoted(text) + " is no part: K must be from 1 to N");
  return {pair.left, pair.right};
}

BasinGrid ReadBasinArguments(const BasinTexts& texts, std::uint64_t memoryBudget, RowsHeld rowsHeld) {
  BasinGrid grid{};
  grid.a = ReadReal("--a", texts.a);
  grid.b = ReadReal("--b", texts.b);
  grid.c = ReadReal("--c", texts.c);
  try {
    // Only the reading can fail here; a limit below 1 is reported through FailProblem after
    // CheckGrid.
    grid.maxIterations = TextToInteger(texts.iterationLimit);
  } catch (const EConvertError& error) {
    Fail(LimitOption, error.Message());
  }
  grid.places = texts.places;
  grid.colours = ReadColourRule(texts.colours);

  // Holds views into `texts`, kept so that a fault found by CheckGrid can still quote what was
  // typed.
  QuotedTexts quoted{};
  std::tie(grid.across, quoted.across) = ReadAxis("--x", texts.across);
  std::tie(grid.down, quoted.down) = ReadAxis("--y", texts.down);
  // Needs both axes, to refuse a fixed quantity that they vary, and a, b and c already read, since
  // a --fix of a parameter overwrites them.
  ReadFixes(texts.fixed, grid);

  quoted.size = texts.size;
  const auto size = ReadPair<std::int32_t>(texts.size, "xX", CountFromText);
  RequireOneSplit("--size", texts.size, size, "a size WxH of two whole numbers");
  grid.width = size.left;
  grid.height = size.right;

  const MapPart part = ReadMapPart(texts.part);
  // A height below 1 has no rows to divide, so the band is empty and the grid still reaches
  // CheckGrid, which is to judge the size.
  RowBand held = grid.height >= 1 ? BandOfRows(grid, part.part, part.parts) : RowBand{0, 0};
  // A run in bands keeps only one band's rows at a time, so the count that is held against the
  // memory budget shrinks to that.
  if (rowsHeld == RowsHeld::InBands) held.count = RowsPerBand(grid.width, held.count);
  // Comes before the comparison of parts with rows, so a fault of the grid itself is reported
  // first. After it, a map of 3 rows with --part 1/4 is refused, as one band would have no row.
  if (const auto problem = CheckGrid(grid, memoryBudget, held))
    FailProblem(*problem, grid, quoted, memoryBudget, held);
  // As the merge requires of its parts' headers: each band holds a row.
  if (part.parts > grid.height)
    Fail("--part", Quoted(texts.part) + " has more bands than the " + std::to_string(grid.height) + " rows of the map");
  return grid;
}

}  // namespace newton3::basin
