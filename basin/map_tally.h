// What a map's legend and proofs need of it, gathered as its pixels go by
// row by row, so that they need not all be held: the roots numbered by
// their first pixel, each root's first pixel, and the pixels of each outcome.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "basin/basin_map.h"
#include "basin/first_met_numbers.h"

namespace newton3::basin {

// Pixel (i, j) of a grid.
struct PixelPlace {
  std::int32_t i, j;
};

// Each root's first pixel in a map held whole, in the order of the roots.
// Raises std::bad_alloc.
std::vector<PixelPlace> FirstPixelsOf(const BasinMap& map);

class MapTally {
 public:
  explicit MapTally(std::int32_t width, RowBand rows) : summary_{width, rows, {}, {}, {}} {}

  // The number of the root whose texts are `texts`, met at (i, j), and
  // whether it is met here first (then numbered as the next root).  Raises
  // only std::bad_alloc.
  std::pair<std::uint32_t, bool> RootOf(std::string_view texts, PixelPlace at);

  // Counts a pixel whose root, if converged, RootOf numbered.
  void Count(const Pixel& pixel) {
    ++summary_.counts[static_cast<std::size_t>(pixel.outcome)];
    if (pixel.outcome == PixelOutcome::Converged) ++summary_.roots[pixel.root].pixels;
  }

  // The map without its pixels: what the legend is written from.
  const BasinMap& Summary() const { return summary_; }
  const std::vector<PixelPlace>& FirstPixels() const { return firstPixels_; }

 private:
  BasinMap summary_;
  FirstMetNumbers numbers_;
  std::vector<PixelPlace> firstPixels_;  // by root
};

}  // namespace newton3::basin
