// basin --verify: a proof for each root of a map.
#pragma once

#include <string>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/map_tally.h"

namespace newton3::cli {

// For each root of a whole map of `grid`, in order, given by its first
// pixel: the radius around the legend's texts of the root (the result box's,
// of its first pixel) within which its proven enclosure lies (see
// RadiusAroundPrinted), or "unproven"; the proof starts from the last
// iterate of the root's first pixel, solved again.  Uses this thread's
// parameters and unit.
std::vector<std::string> ProveMapRoots(const basin::BasinGrid& grid, const std::vector<basin::PixelPlace>& firstPixels);

}  // namespace newton3::cli
