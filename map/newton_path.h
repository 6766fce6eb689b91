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

// A value as the window writes it for `solve` to read: the digits that
// read back as it (ExtendedToReadBackText), so that a solve from the text
// starts where the map's pixel does, and whether they do.  The reader
// makes a few extended reals from no text: those get the nearest.
struct ValueText {
  std::string text;
  bool readsBack;
};
ValueText TextOfValue(Extended value);

// Three quantities of `point` from `first` (the start point from 0, the
// parameters from 3), "v1 TAB v2 TAB v3", each as TextOfValue writes it.
std::string PointTexts(const QuantityPoint& point, std::size_t first);

// The path's start point as iteration 0, "0 TAB x1 TAB x2 TAB x3" as
// PointTexts writes it: the line before those of `solve --trace`.
std::string StartLine(const NewtonPath& path);

}  // namespace newton3::map
