#include "basin/map_in_bands.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/basin/wide_grid.h"

namespace newton3::basin {
namespace {

using testing::WideGrid;

// Computed band by band, a map is the map of one chunk: its pixels, its roots
// numbered by their first pixel across the bands, their first pixels, and
// the progress over all the rows; of a parameter plane too, whose pixels
// each solve with their own parameters.
TEST(MapInBandsTest, GivesTheMapOfOneChunkForAnyBands) {
  const BasinGrid wide = WideGrid();
  const BasinGrid plane = {5, 2, 1, {3, 0, 10}, {5, -0.5, 3}, {1, 1, 1}, 24, 13, 100, 18};
  const struct {
    const BasinGrid& grid;
    RowBand rows;
    std::int32_t rowsPerBand;
  } cases[] = {{wide, {0, 30}, 1}, {wide, {0, 30}, 7}, {wide, {0, 30}, 0}, {wide, {11, 13}, 4}, {plane, {0, 13}, 3}};
  for (const auto& test : cases) {
    const BasinGrid& grid = test.grid;
    const BasinMap whole = ComputeBasinMap(grid, test.rows, 2);
    std::uint64_t lastDone = 0;
    MapInBands bands(grid, test.rows, 2, [&](std::uint64_t done, std::uint64_t total) {
      EXPECT_EQ(total, whole.pixels.size());
      lastDone = done;
    }, test.rowsPerBand);
    std::vector<bool> seen(whole.roots.size(), false);
    for (std::int32_t j = test.rows.first; j < test.rows.first + test.rows.count; ++j) {
      const Pixel* row = bands.Row(j);
      for (std::int32_t i = 0; i < grid.width; ++i) {
        const Pixel& expected = whole.pixels[static_cast<std::size_t>((j - test.rows.first) * grid.width + i)];
        ASSERT_EQ(testing::PixelText(row[i]), testing::PixelText(expected))
            << test.rowsPerBand << " rows a band, pixel (" << i << ", " << j << ")";
        if (expected.outcome != PixelOutcome::Converged || seen[expected.root]) continue;
        seen[expected.root] = true;
        const PixelPlace first = bands.Tally().FirstPixels().at(expected.root);
        EXPECT_EQ(first.i, i);
        EXPECT_EQ(first.j, j);
      }
    }
    EXPECT_EQ(testing::RootsText(bands.Tally().Summary()), testing::RootsText(whole)) << test.rowsPerBand;
    EXPECT_EQ(lastDone, whole.pixels.size()) << test.rowsPerBand;
  }
}

TEST(MapInBandsTest, HoldsAboutAMillionPixelsABandAndAtLeastARow) {
  const struct {
    std::int32_t width, rows, expected;
  } cases[] = {{1000, 1000, 1000}, {1000, 4000, 1048}, {20000, 20000, 52}, {2000000, 3, 1}, {40, 31, 31}};
  for (const auto& test : cases)
    EXPECT_EQ(RowsPerBand(test.width, test.rows), test.expected) << test.width << "x" << test.rows;
}

}  // namespace
}  // namespace newton3::basin
