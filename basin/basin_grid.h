// The request for a basin map: a grid over two of the six quantities that a
// solve takes (the start point's x1, x2, x3 and the parameters a, b, c),
// every other one fixed, each pixel to be solved by the built-in system.  A
// start-point plane varies two coordinates; a parameter plane varies a
// parameter.  A plain value; CheckGrid tells whether it makes a map.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "basin/colour_rule.h"
#include "core/equation_parameters.h"
#include "core/extended.h"

namespace newton3::basin {

// The quantities by index: 0 .. 2 the coordinates x1, x2, x3, then the
// parameters a, b, c (QuantityNames).
inline constexpr int QuantityCount = 6;
inline constexpr int FirstParameter = 3;
// As the options, the part header and the window name them.
inline constexpr std::array<std::string_view, QuantityCount> QuantityNames = {"x1", "x2", "x3", "a", "b", "c"};
inline constexpr std::span<const std::string_view, 3> CoordinateNames{QuantityNames.data(), 3};
constexpr bool IsQuantity(int quantity) { return quantity >= 0 && quantity < QuantityCount; }
constexpr bool IsParameter(int quantity) { return quantity >= FirstParameter && quantity < QuantityCount; }

// One quantity varied over [lo, hi].
struct GridAxis {
  int coordinate;  // the quantity, 0 .. 5
  Extended lo, hi;
};

// The coordinate that two different coordinates leave unvaried.  Of two
// alike it is no answer: -1 .. 3, checked by the caller.
constexpr int ThirdCoordinate(int one, int other) { return 3 - one - other; }

struct BasinGrid {
  Extended a, b, c;  // the parameters; one that an axis varies is not used
  GridAxis across, down;  // i from the left, j from the top (hi at the top)
  Extended x[3];          // the start point; a coordinate that an axis varies is not used
  std::int32_t width, height;
  std::int32_t maxIterations;  // the iteration limit
  int places;          // of the required accuracy
  // How the map's pixels are coloured: no part of the solving, but of what
  // a map made in parts must agree on, and by a value rule of what a map
  // keeps of each root (its level, no texts).
  ColourRule colours = ColourRule::FirstMet;

  // a, b, c as the one value that a solve takes (ScopedParameters).
  EquationParameters Parameters() const { return {a, b, c}; }
  // Whether an axis varies a parameter: each pixel then has its own.
  bool VariesParameters() const { return IsParameter(across.coordinate) || IsParameter(down.coordinate); }
  // Whether `quantity` is held at its value by both axes.
  bool IsFixed(int quantity) const { return quantity != across.coordinate && quantity != down.coordinate; }
};

// The most pixels a map may have: root numbers are 32 bits.
inline constexpr std::uint64_t MaxPixels = 0xFFFFFFFFu;

// What makes a grid no map, and where.
enum class GridFault {
  LimitBelowOne,
  PlacesOutOfRange,  // outside PlacesRange
  NoSuchCoordinate,  // a quantity outside 0 .. 5
  EmptyRange,        // lo == hi
  ReversedRange,     // lo > hi
  InfiniteRange,     // hi - lo does not fit in an extended real (or is not a number)
  CoordinateTwice,   // varied by the other axis
  NoPixels,          // width or height below 1
  TooManyPixels,     // more than MaxPixels
  OverMemoryBudget,  // the pixels held need more than the budget
};
enum class GridPart { Limit, Places, Across, Down, Size };

struct GridProblem {
  GridPart part;
  GridFault fault;
  bool operator==(const GridProblem&) const = default;
};

// Rows [first, first + count) of a grid: the part of a map that one run holds.
struct RowBand {
  std::int32_t first, count;
};

// The bytes that the pixels of `rows` rows of `width` take in a map.
std::uint64_t PixelBytes(std::int32_t width, std::int32_t rows);

// The fault of one varied coordinate's range, in the order of GridFault
// (NoSuchCoordinate, EmptyRange, ReversedRange, InfiniteRange), or nothing.
// A range found infinite leaves the arithmetic unit's flags as a checked
// computation starts.
std::optional<GridFault> CheckRange(const GridAxis& axis);

// The first problem of the grid, in the order of GridPart and, within a part,
// of GridFault; nothing for a grid that makes a map.  The memory is that of
// the rows that a run holds (`held`, by default all) against `memoryBudget`
// bytes, which the caller measures (MemoryBudget).  A range found infinite
// leaves the arithmetic unit's flags as a checked computation starts.
std::optional<GridProblem> CheckGrid(const BasinGrid& grid, std::uint64_t memoryBudget);
std::optional<GridProblem> CheckGrid(const BasinGrid& grid, std::uint64_t memoryBudget, RowBand held);

// Band `part` (from 1) of `parts` bands of rows, as even as whole rows allow:
// rows [(part - 1) * H / parts, part * H / parts).  Needs 1 <= part <= parts.
RowBand BandOfRows(const BasinGrid& grid, std::int32_t part, std::int32_t parts);

}  // namespace newton3::basin
