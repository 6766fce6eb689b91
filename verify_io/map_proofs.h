// basin --verify: a proof for each root of a map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/map_tally.h"

namespace newton3::verify {

// Why a map that varies a parameter is not proven: a root's proof holds for
// one set of parameters, and a legend's root may be met with many, so no
// radius would hold for its row.
inline constexpr std::string_view VariedParametersUnproven =
    "the roots of a map that varies a parameter are not proven; map the start points of one set of parameters to "
    "prove their roots";

// For each root of a whole map of `grid`, in order, given by its first
// pixel: the radius around the legend's texts of the root (the result box's,
// of its first pixel) within which its proven enclosure lies (see
// RadiusAroundPrinted), or "unproven"; the proof starts from the last
// iterate of the root's first pixel, solved again.  Uses this thread's
// parameters and unit.
std::vector<std::string> ProveMapRoots(const basin::BasinGrid& grid, const std::vector<basin::PixelPlace>& firstPixels);

}  // namespace newton3::verify
