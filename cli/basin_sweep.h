// The sweep of a basin map over all its pixels, on several threads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/basin_map.h"

namespace newton3::cli {

// Kept small: a 1000 x 1000 map holds a million of them.
struct Pixel {
  std::int32_t iterations;
  std::uint32_t root;  // converged: the root's index in BasinSweep::roots
  PixelOutcome outcome;
  std::uint8_t worker;  // only during the sweep
};

struct BasinRoot {
  std::string texts;  // x1 TAB x2 TAB x3 as the result box writes them
  std::uint64_t pixels;
};

struct BasinSweep {
  std::vector<Pixel> pixels;     // row after row from the top, each from the left
  std::vector<BasinRoot> roots;  // numbered in the order of their first pixel
  std::array<std::uint64_t, OutcomeCount> counts;  // pixels of each outcome
};

// Rows done so far, of the map's height; called on the calling thread.
using SweepProgress = std::function<void(std::int32_t rowsDone)>;

// Solves every pixel of the map on `jobs` threads (each takes the next row
// not yet taken), each with its own parameters and arithmetic unit.  The
// result is the same for any number of jobs.  Reports progress, if asked,
// a few times a second.  Raises std::bad_alloc when memory runs out.
BasinSweep SweepBasin(const BasinMap& map, int jobs, const SweepProgress& progress = {});

}  // namespace newton3::cli
