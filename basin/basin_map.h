// A basin map: what became of each pixel of a grid, solved in chunks on
// several threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/basin_pixel.h"
#include "basin/pixel_chunk.h"
#include "basin/root_table.h"

namespace newton3::basin {

struct BasinRoot {
  std::string texts;  // x1 TAB x2 TAB x3 as the result box writes them
  std::uint64_t pixels;
};

struct BasinMap {
  std::int32_t width;
  RowBand rows;                  // the grid's rows that it holds
  std::vector<Pixel> pixels;     // row after row from the top, each from the left
  // Numbered in the order of their first pixel; none by a value rule,
  // whose pixels hold their values' levels instead (NumbersRoots).
  std::vector<BasinRoot> roots;
  std::array<std::uint64_t, OutcomeCount> counts;  // pixels of each outcome
};

// Pixels solved so far, of the total; called on the calling thread.
using MapProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// A map being computed: chunks asked for in any order, each pixel solved
// once however often the chunks that hold it are asked for.
class BasinComputation {
 public:
  // The grid must pass CheckGrid.  Holds the pixels of `rows` (by default
  // all); raises std::bad_alloc when memory runs out.  Given `spent`, a map
  // no longer needed, it reuses that map's storage: a front end that draws
  // map after map then neither hands its memory back nor touches fresh
  // memory for each, both dear where page faults are.
  explicit BasinComputation(const BasinGrid& grid);
  BasinComputation(const BasinGrid& grid, RowBand rows, BasinMap spent = {});

  // Solves the chunk's pixels not solved before on `jobs` threads (1 to
  // MaxJobs), each with its own parameters and arithmetic unit, taking
  // pieces of a few dozen pixels in turn, so that even a single row keeps
  // every thread busy.  Once `stop` is requested, no further piece starts:
  // returns false if a piece of the chunk was left, which a later call
  // solves.  Reports progress, if asked, a few times a second.  Raises
  // std::out_of_range for a chunk outside the rows held (ChunkFits),
  // std::system_error if the threads cannot start (nothing solved).
  bool Solve(const PixelChunk& chunk, int jobs, std::stop_token stop = {}, const MapProgress& progress = {});

  // Pixel (i, j) as it stands, for a front end that shows a map while it is
  // computed: `solved` tells whether it is yet, and a converged pixel's root
  // is numbered by the worker that met it (RootTextsOf).  Only between Solve
  // calls, before Finish; (i, j) must lie in the rows held.
  const Pixel& PixelAt(std::int32_t i, std::int32_t j) const;
  // The x1 TAB x2 TAB x3 texts of a solved, converged pixel's root, before
  // Finish; not by a value rule.
  std::string_view RootTextsOf(const Pixel& pixel) const;

  std::uint64_t Done() const { return done_.load(std::memory_order_relaxed); }
  std::uint64_t Total() const { return pixels_.size(); }

  // The map, once every pixel is solved: roots numbered by their first pixel,
  // row by row, the same whatever the chunks, their order and the threads;
  // by a value rule (the grid's colours), no roots, each converged pixel
  // its value's level.
  // Raises std::logic_error before that.  Leaves the computation empty.
  BasinMap Finish();
  // Gives the computation up, complete or not: its storage, as a spent map
  // for the next computation to reuse; what it holds means nothing.  Leaves
  // the computation empty.
  BasinMap Spend();

 private:
  BasinGrid grid_;
  RowBand rows_;
  std::vector<Pixel> pixels_;
  std::vector<BasinRoot> roots_;   // a spent map's, refilled by Finish
  std::vector<RootTable> tables_;  // one per worker
  std::atomic<std::uint64_t> done_{0};
};

// A straight run: every pixel of `rows` (by default all) in one chunk.
// Raises std::bad_alloc and std::system_error as BasinComputation does.
BasinMap ComputeBasinMap(const BasinGrid& grid, int jobs, const MapProgress& progress = {});
BasinMap ComputeBasinMap(const BasinGrid& grid, RowBand rows, int jobs, const MapProgress& progress = {});

}  // namespace newton3::basin
