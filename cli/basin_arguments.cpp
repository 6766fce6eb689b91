/*
 * Turns the option texts of a basin map into the numbers that describe it, and stops at the first
 * unfit text with a BasinInputError that opens with the option's name. ReadBasinArguments reads
 * the parameters, limit and tolerance, then the two axes, then the fixed coordinate, and last the
 * size. The axes must come before the fixed coordinate, which is whichever one they leave over.
 * Ranges and sizes share one splitter, which leaves it to the reader passed in to decide what
 * counts as a number.
 */
#include "cli/basin_arguments.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "cli/basin_sweep.h"
#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"

namespace newton3::cli {
namespace {

constexpr std::string_view CoordinateNames[3] = {"x1", "x2", "x3"};
constexpr std::string_view DefaultStart[3] = {DefaultInputTexts.x1, DefaultInputTexts.x2,
                                              DefaultInputTexts.x3};
constexpr std::uint64_t MaxPixels = std::numeric_limits<std::uint32_t>::max();  // root numbers

[[noreturn]] void Fail(std::string_view option, const std::string& what) {
  throw BasinInputError(std::string(option) + ": " + what);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Rethrows a conversion error as one that names the option. Fail does not return, so no value is
// needed after the catch.
Extended ReadReal(std::string_view option, std::string_view text) {
  try {
    return TextToExtended(text);
  } catch (const EConvertError& error) {
    Fail(option, error.Message());
  }
}

// "LEFT<delimiter>RIGHT" split at each delimiter in turn: the two values of
// the one split at which both sides read, if there is exactly one.
template <class Value>
struct Pair {
  int splits = 0;  // at which both sides read
  Value left{}, right{};
};

// Each character of delimiters is a separator on its own, and every place where one occurs is
// tried. A conversion error on either side only rules out that split; in "640x480" the one at
// index 3 gives 640 and 480. The first split that reads supplies the values, and later ones only
// raise the count, which RequireOneSplit then judges.
template <class Value, class Read>
Pair<Value> ReadPair(std::string_view text, std::string_view delimiters, Read read) {
  Pair<Value> pair;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (delimiters.find(text[at]) == std::string_view::npos) continue;
    try {
      const Value left = read(text.substr(0, at)), right = read(text.substr(at + 1));
      if (++pair.splits == 1) pair.left = left, pair.right = right;
    } catch (const EConvertError&) {
    }
  }
  return pair;
}

template <class Value>
void RequireOneSplit(std::string_view option, std::string_view text, const Pair<Value>& pair,
                     const char* form) {
  if (pair.splits == 0) Fail(option, Quoted(text) + " is not " + form);
  if (pair.splits > 1) Fail(option, Quoted(text) + " reads as " + form + " in more than one way");
}

// The mask drops the sign, so both infinities match; a NaN has the same exponent and matches too.
bool IsInfinite(Extended x) { return (BitsOf(x).signExponent & 0x7FFF) == 0x7FFF; }

// "NAME=REST": the coordinate's index and REST.
std::pair<int, std::string_view> ReadAssignment(std::string_view option, std::string_view text,
                                                const char* form) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) Fail(option, "expected " + std::string(form) + ", got " + Quoted(text));
  const std::string_view name = text.substr(0, equals);
  for (int k = 0; k < 3; ++k)
    if (name == CoordinateNames[k]) return {k, text.substr(equals + 1)};
  Fail(option, Quoted(name) + " is not a coordinate; one of x1, x2, x3 is");
}

MapAxis ReadAxis(std::string_view option, std::string_view text) {
  const auto [coordinate, rangeText] = ReadAssignment(option, text, "NAME=LO:HI");
  // The plain converter is passed, not ReadReal, because ReadPair relies on EConvertError to
  // reject one split and go on to the next.
  const auto range = ReadPair<Extended>(rangeText, ":", TextToExtended);
  RequireOneSplit(option, rangeText, range, "a range LO:HI of two numbers");
  const Extended lo = range.left, hi = range.right;
  if (lo == hi) Fail(option, "the range " + Quoted(rangeText) + " is empty");
  if (lo > hi) Fail(option, "the range " + Quoted(rangeText) + " is reversed: LO must be below HI");
  // Two finite bounds can still lie too far apart: from -1e4932 to 1e4932 the difference of 2e4932
  // exceeds the largest extended value and becomes infinite.
  if (IsInfinite(hi - lo)) {
    // Its overflow flag must not be taken for a fault of later arithmetic.
    BeginCheckedComputation();
    Fail(option, "the range " + Quoted(rangeText) + " is too wide to compute in");
  }
  return {coordinate, lo, hi};
}

void ReadSize(std::string_view text, std::uint64_t memoryBudget, BasinMap& map) {
  constexpr std::string_view Option = "--size";
  const auto size = ReadPair<std::int32_t>(text, "xX", TextToInteger);
  RequireOneSplit(Option, text, size, "a size WxH of two integers");
  const std::int32_t width = size.left, height = size.right;
  if (width < 1 || height < 1) Fail(Option, Quoted(text) + " has no pixels: W and H must be at least 1");
  // Both sides are at least 1 here, so the casts keep their values, and the product of two 31-bit
  // numbers fits in 64 bits. A size of 65536x65536 gives 4294967296 pixels, one more than
  // MaxPixels, and is refused.
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > MaxPixels) Fail(Option, Quoted(text) + " has more than " + std::to_string(MaxPixels) + " pixels");
  // Dividing the budget instead of multiplying the pixels gives the same answer with no product to
  // overflow. The amounts in the message are whole MiB, rounded down.
  if (pixels > memoryBudget / sizeof(Pixel)) {
    constexpr std::uint64_t MiB = 1 << 20;
    Fail(Option, Quoted(text) + " would need " + std::to_string(pixels * sizeof(Pixel) / MiB) +
                     " MiB, more than the " + std::to_string(memoryBudget / MiB) +
                     " MiB of memory that this process can still have");
  }
  map.width = width;
  map.height = height;
}

}  // namespace

BasinMap ReadBasinArguments(const BasinTexts& texts, std::uint64_t memoryBudget) {
  BasinMap map{};
  map.a = ReadReal("--a", texts.a);
  map.b = ReadReal("--b", texts.b);
  map.c = ReadReal("--c", texts.c);
  try {
    map.maxIterations = TextToInteger(texts.limit);
  } catch (const EConvertError& error) {
    Fail("--limit", error.Message());
  }
  if (map.maxIterations < 1) Fail("--limit", "the iteration limit must be at least 1");
  map.eps = ToleranceOfPlaces(texts.places);

  map.across = ReadAxis("--x", texts.across);
  map.down = ReadAxis("--y", texts.down);
  if (map.down.coordinate == map.across.coordinate)
    Fail("--y", std::string(CoordinateNames[map.down.coordinate]) + " is already varied by --x");
  // The indices 0, 1 and 2 add up to 3, so taking away the two varied ones leaves the third: x1
  // and x3 give 3 - 0 - 2 = 1, which is x2. This holds only because equal axes were refused just
  // above.
  map.fixedCoordinate = 3 - map.across.coordinate - map.down.coordinate;
  if (texts.fixed.empty()) {
    map.fixedValue = TextToExtended(DefaultStart[map.fixedCoordinate]);
  } else {
    const auto [coordinate, value] = ReadAssignment("--fix", texts.fixed, "NAME=VALUE");
    // Only the left-over coordinate may be fixed, so any other name must be one of the two axes,
    // and the message says which.
    if (coordinate != map.fixedCoordinate)
      Fail("--fix", std::string(CoordinateNames[coordinate]) + " is already varied by " +
                        (coordinate == map.across.coordinate ? "--x" : "--y"));
    map.fixedValue = ReadReal("--fix", value);
  }
  ReadSize(texts.size, memoryBudget, map);
  return map;
}

}  // namespace newton3::cli
