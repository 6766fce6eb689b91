// The Newton path from one start point of a map: its iterates, as the window
// draws them and as `newton3-cli solve --trace` lists them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "basin/basin_grid.h"

namespace newton3::map {

struct NewtonPath {
  std::vector<std::array<Extended, 3>> points;  // the start point, then each iterate
  std::vector<std::string> lines;               // one per iterate (TraceLine)
  std::string end;  // how the run ended, as the result box words it, or the fault's message
};

// Solves from `start` with the grid's parameters, limit and places on this
// thread, whose parameters it leaves as the grid's.  A fault ends the path at
// the last completed iterate; raises nothing but std::bad_alloc.  Needs the
// unit in its start-up state, and leaves it so.
NewtonPath PathFrom(const basin::BasinGrid& grid, const Extended (&start)[3]);

}  // namespace newton3::map
