// The Newton path from one start point of a map: its iterates, as the window
// draws them and as `newton3-cli solve --trace` lists them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/basin_pixel.h"
#include "map/map_view.h"

namespace newton3::map {

struct NewtonPath {
  std::vector<std::array<Extended, 3>> points;  // the start point, then each iterate
  std::vector<std::string> lines;               // one per iterate (TraceLine)
  // How the run ended, a fault deciding as in a map, and the iterations as
  // the result box counts them; the window words it (PathEndText).
  basin::PixelOutcome outcome = basin::PixelOutcome::Converged;
  std::int32_t iterations = 0;
};

// Solves from `point`'s start point with its parameters and the grid's
// limit and places on this thread, whose parameters are the point's only
// while it solves.  A fault ends the path at the last completed iterate;
// raises nothing but std::bad_alloc.  Needs the unit in its start-up state,
// and leaves it so.
NewtonPath PathFrom(const basin::BasinGrid& grid, const QuantityPoint& point);

}  // namespace newton3::map
