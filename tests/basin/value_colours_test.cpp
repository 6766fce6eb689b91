// The value rules: a root's coordinate on the log scale, read alike from its
// bits and from its text, and a map that numbers no roots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin/map_in_bands.h"
#include "basin/value_scale.h"
#include "command/number_text.h"
#include "tests/basin/wide_grid.h"

namespace newton3::basin {
namespace {

// The scale's ends, its decades, the steps within one (10^(1/32) =
// 1.07460782832131748), and what lies beyond the ends.
TEST(ValueScaleTest, PlacesAValueByItsDecadeAndItsStepWithin) {
  const struct {
    const char* text;
    std::uint32_t level;
  } cases[] = {
      {"0.001", 0},          {"0.00099999999999999", 0},   {"1E-300", 0},      {"0", 0},
      {"-5", 0},             {"-0.002", 0},                {"1", 96},          {"0.999999999999999", 95},
      {"1.07460782832131", 96}, {"1.07460782832132", 97},  {"9.99999999999999", 127}, {"10", 128},
      {"123.456", 162},      {"999.999999999999", 191},    {"1000", 191},      {"1E+15", 191},
      {"5E300", 191},        {"0,5", 86},                  {"3.16227766016838", 112}, {"INF", 0},
      {"NAN", 0},
  };
  for (const auto& test : cases) EXPECT_EQ(ValueLevelOfText(test.text), test.level) << test.text;
  EXPECT_EQ(ValueLevelOfRoot("1\t10\t0.001", 0), 96u);
  EXPECT_EQ(ValueLevelOfRoot("1\t10\t0.001", 1), 128u);
  EXPECT_EQ(ValueLevelOfRoot("1\t10\t0.001", 2), 0u);
  EXPECT_EQ(ValueTicks[0].level, 0u);
  EXPECT_EQ(std::size(ValueTicks), static_cast<std::size_t>(HighestDecade - LowestDecade + 1));
}

// The level of an extended real is that of its text as the result box
// writes it, so that a part that gives only the texts merges alike.
TEST(ValueScaleTest, AValueAndItsTextAreAtOneLevel) {
  testing::WideGrid();  // the unit's start-up state
  for (Extended x = 1e-5L; x < 1e5L; x *= 1.0123456789L)
    for (const Extended value : {x, -x, std::nextafter(x, 0.0L), std::nextafter(x, 1e6L)}) {
      const std::string text = ExtendedToGeneralText(value);
      ASSERT_EQ(ValueLevelOf(value), ValueLevelOfText(text)) << text;
    }
}

// The colour map runs from dark violet to yellow through distinct colours,
// shaded by the iterations as a root's hue is.
TEST(ValueScaleTest, ColoursRunFromVioletToYellowAndDarkenWithIterations) {
  EXPECT_EQ(ColourText(ValueColour(0, 1)), "#440154");
  EXPECT_EQ(ColourText(ValueColour(ValueLevels - 1, 1)), "#FDE725");
  EXPECT_EQ(ValueColour(ValueLevels + 7, 1), ValueColour(ValueLevels - 1, 1));
  std::set<std::string> levels;
  for (std::uint32_t level = 0; level < ValueLevels; ++level) levels.insert(ColourText(ValueColour(level, 1)));
  EXPECT_GE(levels.size(), ValueLevels - 8);
  EXPECT_EQ(ValueColour(100, 0), ValueColour(100, 1));
  EXPECT_NE(ValueColour(100, 2), ValueColour(100, 1));
  EXPECT_EQ(ValueColour(100, 17), ValueColour(100, 1000));
  EXPECT_EQ(ValueColour(100, INT32_MIN), ValueColour(100, 1));
}

// A map by a value rule numbers no roots: each converged pixel holds the
// level of its root's coordinate, whatever the jobs and the bands.
TEST(ValueScaleTest, AMapByValueHoldsLevelsInPlaceOfRoots) {
  const BasinGrid numbered = testing::WideGrid();
  const BasinMap roots = ComputeBasinMap(numbered, 2);
  for (const ColourRule rule : {ColourRule::ValueX1, ColourRule::ValueX2, ColourRule::ValueX3}) {
    BasinGrid grid = numbered;
    grid.colours = rule;
    const BasinMap values = ComputeBasinMap(grid, 3);
    EXPECT_TRUE(values.roots.empty());
    EXPECT_EQ(values.counts, roots.counts);
    ASSERT_EQ(values.pixels.size(), roots.pixels.size());
    MapInBands bands(grid, {0, grid.height}, 2, {}, 7);
    for (std::int32_t j = 0; j < grid.height; ++j) {
      const Pixel* row = bands.Row(j);
      for (std::int32_t i = 0; i < grid.width; ++i) {
        const std::size_t k = static_cast<std::size_t>(j * grid.width + i);
        const Pixel& pixel = values.pixels[k];
        ASSERT_EQ(testing::PixelText(row[i]), testing::PixelText(pixel)) << i << ", " << j;
        ASSERT_EQ(pixel.outcome, roots.pixels[k].outcome);
        if (pixel.outcome != PixelOutcome::Converged) continue;
        const std::string& texts = roots.roots[roots.pixels[k].root].texts;
        ASSERT_EQ(pixel.root, ValueLevelOfRoot(texts, ValueCoordinate(rule))) << texts;
        ASSERT_EQ(SolvedRootTexts(grid, i, j), texts);
      }
    }
    EXPECT_TRUE(bands.Tally().Summary().roots.empty());
    EXPECT_EQ(bands.Tally().Summary().counts, roots.counts);
  }
}

}  // namespace
}  // namespace newton3::basin
