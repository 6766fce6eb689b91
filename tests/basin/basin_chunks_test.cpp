// A map asked for in chunks, in any order, cancelled and taken up again, is
// the map of one straight run.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <stop_token>
#include <vector>

#include "basin/basin_map.h"
#include "tests/basin/wide_grid.h"

namespace newton3::basin {
namespace {

using testing::PixelText;
using testing::RootsText;
using testing::WideGrid;

// The sizes are asserted first because the loop indexes both vectors by one count. A failed ASSERT
// leaves only this helper, so the calling test goes on.
void ExpectSameMap(const BasinMap& map, const BasinMap& straight) {
  ASSERT_EQ(map.pixels.size(), straight.pixels.size());
  for (std::size_t k = 0; k < map.pixels.size(); ++k)
    ASSERT_EQ(PixelText(map.pixels[k]), PixelText(straight.pixels[k])) << "pixel " << k;
  EXPECT_EQ(RootsText(map), RootsText(straight));
}

// A preview of every 8th pixel each way, tiles of 7 x 5 that overlap it,
// and a single row across them all, shuffled.
std::vector<PixelChunk> ShuffledChunks(const BasinGrid& grid) {
  // On the 40 x 30 grid the preview takes columns 0, 8, 16, 24, 32 and rows 0, 8, 16, 24, which is
  // 20 pixels. The second chunk is the whole of row 13.
  std::vector<PixelChunk> chunks = {{0, 0, 5, 4, 8}, {0, 13, grid.width, 1, 1}};
  // Tiles are cut at the edge, as a chunk reaching past the grid is refused: the one at left 35 is
  // 5 wide. That makes 36 tiles and 38 chunks in all.
  for (std::int32_t top = 0; top < grid.height; top += 5)
    for (std::int32_t left = 0; left < grid.width; left += 7)
      chunks.push_back({left, top, std::min(7, grid.width - left), std::min(5, grid.height - top), 1});
  // The fixed seed repeats the same order from run to run, so a failure can be reproduced.
  std::shuffle(chunks.begin(), chunks.end(), std::mt19937(12));
  return chunks;
}

// The chunks ask for 1200 + 20 + 40 = 1260 pixels of a grid of 1200. If an overlapped pixel were
// counted again, Done() would pass Total().
TEST(BasinChunksTest, InAnyOrderSolveEachPixelOnceAndGiveTheStraightMap) {
  const BasinGrid grid = WideGrid();
  const BasinMap straight = ComputeBasinMap(grid, 2);
  BasinComputation computation(grid);
  for (const PixelChunk& chunk : ShuffledChunks(grid)) {
    EXPECT_TRUE(computation.Solve(chunk, 3));
    EXPECT_LE(computation.Done(), computation.Total());
  }
  EXPECT_EQ(computation.Done(), computation.Total());
  ExpectSameMap(computation.Finish(), straight);
}

TEST(BasinChunksTest, ACancelledRunTakenUpAgainGivesTheStraightMap) {
  const BasinGrid grid = WideGrid();
  const BasinMap straight = ComputeBasinMap(grid, 1);
  const std::vector<PixelChunk> chunks = ShuffledChunks(grid);
  const std::size_t half = chunks.size() / 2;
  BasinComputation computation(grid);
  std::stop_source stop;
  for (std::size_t k = 0; k < half; ++k) EXPECT_TRUE(computation.Solve(chunks[k], 2, stop.get_token()));
  const std::uint64_t done = computation.Done();
  // A stopped token makes Solve return false, and the unchanged Done() shows that the refused
  // chunk added no pixels.
  stop.request_stop();
  EXPECT_FALSE(computation.Solve(chunks[half], 2, stop.get_token()));
  EXPECT_EQ(computation.Done(), done);
  // Holds for any shuffle: 19 chunks cover at most the row of 40 and 18 tiles of 35, or 670 of the
  // 1200 pixels.
  EXPECT_LT(done, computation.Total());
  // Finish refuses a map with unsolved pixels by throwing, and the computation must remain usable
  // afterwards, as the loop below goes on with it.
  EXPECT_THROW(computation.Finish(), std::logic_error);

  // Starts at `half` itself, since that chunk was refused and still has to be solved. No token is
  // passed, because a stop request cannot be withdrawn.
  for (std::size_t k = half; k < chunks.size(); ++k) EXPECT_TRUE(computation.Solve(chunks[k], 2));
  EXPECT_EQ(computation.Done(), computation.Total());
  ExpectSameMap(computation.Finish(), straight);
}

// A front end draws map after map on the storage of the last: whatever that
// map held, more or fewer pixels and roots, finished or given up half-way,
// the new map is the straight run's.
TEST(BasinChunksTest, OnASpentMapsStorageGivesTheStraightMap) {
  const BasinGrid grid = WideGrid();
  const BasinMap straight = ComputeBasinMap(grid, 2);
  // 60 x 45 gives 2700 pixels, so this map's storage has room for the 1200 of the grid under test.
  // The small one, with 21 pixels, covers the opposite case.
  BasinGrid manyRoots = grid;  // a parameter plane: a root for nearly every pixel
  manyRoots.across = {3, -4, 8};
  manyRoots.down = {5, 0.01L, 3};
  manyRoots.x[0] = manyRoots.x[1] = manyRoots.x[2] = 1;
  manyRoots.width = 60;
  manyRoots.height = 45;
  BasinGrid small = grid;
  small.width = 7;
  small.height = 3;
  // Solves rows 0 to 14 only. Spend() then hands over the unfinished map, where Finish() would
  // throw.
  BasinComputation halfDone(grid);
  ASSERT_TRUE(halfDone.Solve({0, 0, grid.width, grid.height / 2, 1}, 2));

  struct Spent {
    const char* name;
    BasinMap map;
  };
  Spent spent[] = {{"larger, with more roots", ComputeBasinMap(manyRoots, 2)},
                   {"smaller", ComputeBasinMap(small, 1)},
                   {"given up half-way", halfDone.Spend()},
                   {"of this grid", ComputeBasinMap(grid, 3)}};
  // Guards the premise: without surplus roots in the first spent map, roots left over from it
  // could go unnoticed.
  ASSERT_GT(spent[0].map.roots.size(), straight.roots.size());
  for (Spent& one : spent) {
    SCOPED_TRACE(one.name);
    // Capacity and address are noted before the map is moved into the computation, since
    // afterwards `one.map` no longer tells them.
    const bool roomy = one.map.pixels.capacity() >= straight.pixels.size();
    const Pixel* storage = one.map.pixels.data();
    BasinComputation computation(grid, {0, grid.height}, std::move(one.map));
    for (const PixelChunk& chunk : ShuffledChunks(grid)) ASSERT_TRUE(computation.Solve(chunk, 2));
    const BasinMap map = computation.Finish();
    ExpectSameMap(map, straight);
    // The pixels must stay at the same address only where the old capacity sufficed; a smaller
    // buffer may have to be replaced.
    if (roomy) {
      EXPECT_EQ(map.pixels.data(), storage);
    }
  }
}

// What a front end shows during the run: each pixel of a coarse pass is there
// with its outcome and root texts as the finished map has them, and no other.
TEST(BasinChunksTest, PixelsCanBeReadBetweenChunks) {
  const BasinGrid grid = WideGrid();
  const BasinMap straight = ComputeBasinMap(grid, 2);
  BasinComputation computation(grid);
  const PixelChunk coarse{0, 0, 5, 4, 8};
  ASSERT_TRUE(computation.Solve(coarse, 2));
  for (std::int32_t j = 0; j < grid.height; ++j)
    for (std::int32_t i = 0; i < grid.width; ++i) {
      const Pixel& pixel = computation.PixelAt(i, j);
      // Checks both directions: the 20 pixels of the coarse pass are solved, and those between
      // them still read as unsolved.
      ASSERT_EQ(pixel.solved, i % 8 == 0 && j % 8 == 0) << i << " " << j;
      if (!pixel.solved) continue;
      // Pixels lie row by row: column 8 of row 16 is at 16 * 40 + 8 = 648.
      const Pixel& whole = straight.pixels[static_cast<std::size_t>(j * grid.width + i)];
      // The root number is set to 0 on both sides, because a run under way need not number roots
      // as the finished map does. The roots are compared by their texts instead.
      ASSERT_EQ(PixelText({pixel.iterations, 0, pixel.outcome, 0, true}),
                PixelText({whole.iterations, 0, whole.outcome, 0, true}))
          << i << " " << j;
      if (pixel.outcome == PixelOutcome::Converged) {
        EXPECT_EQ(computation.RootTextsOf(pixel), straight.roots[whole.root].texts) << i << " " << j;
      }
    }
}

TEST(BasinChunksTest, RefusesAChunkOutsideTheRowsHeld) {
  const BasinGrid grid = WideGrid();
  // The band holds rows 10 to 14. The chunks below miss it by a row above, a row below, a 41st
  // column from left 0 and from left 39, a stride of 5 that puts the second row at 15, and a
  // stride of 0.
  BasinComputation band(grid, {10, 5});
  const PixelChunk outside[] = {
      {0, 9, 1, 1, 1}, {0, 15, 1, 1, 1}, {0, 10, 41, 1, 1}, {39, 10, 2, 1, 1}, {0, 10, 2, 2, 5}, {0, 10, 1, 1, 0},
  };
  for (const PixelChunk& chunk : outside)
    EXPECT_THROW(band.Solve(chunk, 1), std::out_of_range) << chunk.left << " " << chunk.top << " " << chunk.columns
                                                          << "x" << chunk.rows << " every " << chunk.stride;
  // The refused chunks leave the computation usable: one chunk of exactly the band completes it.
  EXPECT_TRUE(band.Solve({0, 10, 40, 5, 1}, 1));
  EXPECT_EQ(band.Done(), band.Total());
}

// The bands of a map made apart are the rows of one run, with the same roots.
TEST(BasinChunksTest, BandsOfRowsCoverTheMapOnce) {
  const BasinGrid grid = WideGrid();
  const BasinMap straight = ComputeBasinMap(grid, 2);
  // 30 parts give one row for each part, and 31 exceed the rows, so some band must be empty
  // without breaking the chain.
  for (const std::int32_t parts : {1, 3, 7, 30, 31}) {
    std::int32_t next = 0;
    for (std::int32_t part = 1; part <= parts; ++part) {
      const RowBand band = BandOfRows(grid, part, parts);
      // Each band must begin where the previous one ended. With the final check against the height
      // this rules out gaps and overlaps.
      EXPECT_EQ(band.first, next) << part << "/" << parts;
      // Bounds the largest band: 7 parts of 30 rows allow at most 30 / 7 + 1 = 5 rows.
      EXPECT_LE(band.count, grid.height / parts + 1) << part << "/" << parts;
      next = band.first + band.count;
      if (parts != 3) continue;
      const BasinMap map = ComputeBasinMap(grid, band, 2);
      for (std::size_t k = 0; k < map.pixels.size(); ++k) {
        const Pixel& pixel = map.pixels[k];
        // A band's map starts at its own first row, so a band from row 10 is compared from pixel
        // 400 of the straight map.
        const Pixel& whole = straight.pixels[static_cast<std::size_t>(band.first * grid.width) + k];
        ASSERT_EQ(pixel.outcome, whole.outcome) << k;
        ASSERT_EQ(pixel.iterations, whole.iterations) << k;
        if (pixel.outcome == PixelOutcome::Converged) {
          // Compared by texts, since a band numbers the roots it meets itself and its numbers can
          // differ from the whole map's.
          ASSERT_EQ(map.roots[pixel.root].texts, straight.roots[whole.root].texts) << k;
        }
      }
    }
    EXPECT_EQ(next, grid.height) << parts;
  }
}

TEST(BasinGridTest, TellsWhatMakesNoMap) {
  constexpr std::uint64_t Unlimited = ~std::uint64_t{0};
  // Each case spoils one thing in a valid grid, so the reported part and fault belong to that
  // change. For "infinite", both ends are finite in an 80-bit long double, but their distance of
  // 2e4932 is not. For "too many", 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits.
  const struct {
    const char* name;
    void (*change)(BasinGrid&);
    std::uint64_t budget;
    GridProblem problem;
  } cases[] = {
      {"limit 0", [](BasinGrid& g) { g.maxIterations = 0; }, Unlimited, {GridPart::Limit, GridFault::LimitBelowOne}},
      {"places 19", [](BasinGrid& g) { g.places = 19; }, Unlimited, {GridPart::Places, GridFault::PlacesOutOfRange}},
      {"seventh quantity", [](BasinGrid& g) { g.across.coordinate = 6; }, Unlimited, {GridPart::Across, GridFault::NoSuchCoordinate}},
      {"empty", [](BasinGrid& g) { g.across.hi = g.across.lo; }, Unlimited, {GridPart::Across, GridFault::EmptyRange}},
      {"reversed", [](BasinGrid& g) { std::swap(g.down.lo, g.down.hi); }, Unlimited, {GridPart::Down, GridFault::ReversedRange}},
      {"infinite", [](BasinGrid& g) { g.down = {1, -1e4932L, 1e4932L}; }, Unlimited, {GridPart::Down, GridFault::InfiniteRange}},
      {"down twice", [](BasinGrid& g) { g.down.coordinate = 0; }, Unlimited, {GridPart::Down, GridFault::CoordinateTwice}},
      {"no pixels", [](BasinGrid& g) { g.height = 0; }, Unlimited, {GridPart::Size, GridFault::NoPixels}},
      {"too many", [](BasinGrid& g) { g.width = g.height = 65536; }, Unlimited, {GridPart::Size, GridFault::TooManyPixels}},
      {"memory", [](BasinGrid&) {}, 40 * 30 * sizeof(Pixel) - 1, {GridPart::Size, GridFault::OverMemoryBudget}},
  };
  for (const auto& test : cases) {
    BasinGrid grid = WideGrid();
    test.change(grid);
    const auto problem = CheckGrid(grid, test.budget);
    ASSERT_TRUE(problem) << test.name;
    EXPECT_EQ(*problem, test.problem) << test.name;
  }
  // The budget is inclusive: exactly 1200 pixels' worth passes, while the "memory" case above
  // fails by one byte.
  EXPECT_FALSE(CheckGrid(WideGrid(), 40 * 30 * sizeof(Pixel)));
  // A part holds only its band.
  EXPECT_FALSE(CheckGrid(WideGrid(), 40 * 10 * sizeof(Pixel), {0, 10}));
  EXPECT_TRUE(CheckGrid(WideGrid(), 40 * 10 * sizeof(Pixel) - 1, {0, 10}));
}

}  // namespace
}  // namespace newton3::basin
