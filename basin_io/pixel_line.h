// A pixel's line of a part's TSV (WriteBasinTsv) read back by the merge and
// checked against what the pixel's line can be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "basin/basin_grid.h"
#include "basin/basin_pixel.h"

namespace newton3::basin {

// More than any pixel's line: i, j and the iterations of 10 digits, the
// pixel's six reals of 21 characters, the longest outcome, the root's three
// texts as the result box writes them (sign, 15 digits, separator, E and a
// signed exponent of 4 digits) and the tabs.
inline constexpr std::size_t LongestPixelLine = 3 * 10 + 6 * 21 + 11 + 3 * 23 + 12;

// The reals that a pixel's line gives after i and j, so that the pixel can
// be solved again from them alone: its start point x1, x2, x3 and, where
// the grid varies a parameter, its a, b, c.  Returns how many, 3 or 6.
// Needs the unit in its start-up state.
std::size_t LineReals(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&reals)[QuantityCount]);

struct PixelLine {
  std::int32_t iterations = 0;
  PixelOutcome outcome = PixelOutcome::Converged;
  std::string_view rootTexts;  // converged: x1 TAB x2 TAB x3; else empty
  std::string fault;           // empty when the line can be the pixel's
};

// `line` read as the line of pixel (i, j) of `grid`: its i and j, its start
// point (StartPoint: the unit must be in its start-up state), its
// iterations from 0 to the limit (the limit itself for the outcome limit),
// its outcome, and the root's three fields for converged alone.  The fault
// says what is wrong, in words that tell a repeated line from one out of
// order.  The root's texts are left to RootTextsFault.
PixelLine ReadPixelLine(std::string_view line, const BasinGrid& grid, std::int32_t i, std::int32_t j);

// Why `texts` are not x1 TAB x2 TAB x3, three texts that the result box
// writes, in the decimal separator in force; empty when they are.  Whether they are
// the root that the pixel reaches cannot be told without solving again.
std::string RootTextsFault(std::string_view texts);

}  // namespace newton3::basin
