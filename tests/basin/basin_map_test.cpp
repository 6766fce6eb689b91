/*
 * Checks finished basin maps and the colours they are drawn in. The map tests compute a grid with
 * different job counts, then recount its pixels to verify root numbers and totals. The colour
 * tests first call the colour functions directly, then go through MapColours, which applies one
 * rule to a pixel. The last test joins both halves by colouring the shared roots of two
 * overlapping views.
 */
#include "basin/basin_map.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "basin/basin_colours.h"
#include "basin/value_scale.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "tests/basin/wide_grid.h"

namespace newton3::basin {
namespace {

using testing::WideGrid;

// The single-job map is the reference. Root numbers must agree too, so they may not depend on
// which job meets a root first.
TEST(BasinMapTest, GivesTheSameForAnyNumberOfJobs) {
  const BasinGrid grid = WideGrid();
  const BasinMap one = ComputeBasinMap(grid, 1);
  for (const int jobs : {2, 3, 7}) {
    const BasinMap many = ComputeBasinMap(grid, jobs);
    ASSERT_EQ(many.pixels.size(), one.pixels.size());
    for (std::size_t k = 0; k < one.pixels.size(); ++k)
      ASSERT_EQ(testing::PixelText(many.pixels[k]), testing::PixelText(one.pixels[k])) << jobs << " jobs, pixel " << k;
    EXPECT_EQ(testing::RootsText(many), testing::RootsText(one)) << jobs << " jobs";
  }
}

TEST(BasinMapTest, NumbersRootsByTheirFirstPixelAndCountsEveryPixel) {
  const BasinGrid map = WideGrid();
  const BasinMap sweep = ComputeBasinMap(map, 2);
  ASSERT_GE(sweep.roots.size(), 3u);
  // The number the next unseen root must carry, reading row by row: 0, 0, 1, 0, 2 passes, while 0,
  // 2 fails because 1 was skipped.
  std::uint32_t nextNew = 0;
  std::vector<std::uint64_t> rootPixels(sweep.roots.size());
  for (const Pixel& pixel : sweep.pixels) {
    if (pixel.outcome != PixelOutcome::Converged) continue;
    ASSERT_LE(pixel.root, nextNew);
    if (pixel.root == nextNew) ++nextNew;
    ++rootPixels[pixel.root];
  }
  EXPECT_EQ(nextNew, sweep.roots.size());
  std::set<std::string> distinct;
  for (std::size_t id = 0; id < sweep.roots.size(); ++id) {
    EXPECT_EQ(sweep.roots[id].pixels, rootPixels[id]) << id;
    distinct.insert(sweep.roots[id].texts);
  }
  // No two roots may share their texts, or one root would have been entered under two numbers.
  EXPECT_EQ(distinct.size(), sweep.roots.size());
  const std::uint64_t converged = std::accumulate(rootPixels.begin(), rootPixels.end(), std::uint64_t{0});
  // Entry 0 counts the converged pixels; together with the other outcomes the counts must give
  // width times height, so no pixel is lost or counted twice.
  EXPECT_EQ(sweep.counts[0], converged);
  EXPECT_EQ(std::accumulate(sweep.counts.begin(), sweep.counts.end(), std::uint64_t{0}),
            static_cast<std::uint64_t>(map.width) * static_cast<std::uint64_t>(map.height));
}

// A reader of the picture must tell every root shade from every fixed colour,
// and the first roots from each other.
TEST(BasinColoursTest, KeepRootsOutcomesAndShadesApart) {
  std::set<std::string> fixed;
  // Starts at 1 because outcome 0 is Converged, whose colour comes from the root and not from this
  // fixed set.
  for (int outcome = 1; outcome < OutcomeCount; ++outcome)
    fixed.insert(ColourText(OutcomeColour(static_cast<PixelOutcome>(outcome))));
  EXPECT_EQ(fixed.size(), static_cast<std::size_t>(OutcomeCount - 1));
  std::set<std::string> firstRoots;
  for (std::uint32_t root = 0; root < 64; ++root) {
    firstRoots.insert(ColourText(RootColour(root, 1)));
    for (std::int32_t iterations = 0; iterations <= 40; ++iterations)
      EXPECT_EQ(fixed.count(ColourText(RootColour(root, iterations))), 0u) << root << " " << iterations;
    EXPECT_NE(RootColour(root, 1), RootColour(root, 5)) << root;
    // The shade stops changing by 17 iterations, and counts below 1 are shaded as 1. INT32_MIN is
    // the hardest such count, as subtracting from it overflows.
    EXPECT_EQ(RootColour(root, 17), RootColour(root, 1000)) << root;
    EXPECT_EQ(RootColour(root, INT32_MIN), RootColour(root, 1)) << root;
  }
  EXPECT_EQ(firstRoots.size(), 64u);
  EXPECT_EQ(ColourText(RootColour(0, 1)), "#FF4B4B");
}

// The rules by what they promise: outcomes keep their greys under each, the
// root rule's hue depends on the root's texts alone (in either separator),
// the iterations rule on the iterations alone.
TEST(BasinColoursTest, EachRuleColoursByWhatItNames) {
  // `same` differs from `one` in the decimal separator only, `other` in the last digits of one
  // value, which must be enough to change the hue.
  const std::string one = "1.5\t-2.25\t3", same = "1,5\t-2,25\t3", other = "1.5\t-2.25\t3.0000001";
  EXPECT_EQ(RootHue(one), RootHue(same));
  EXPECT_NE(RootHue(one), RootHue(other));
  for (const ColourRuleName& entry : ColourRuleNames) {
    MapColours colours(entry.rule);
    // The order of adding matters: `one` becomes root 0 and `other` root 1, the numbers the pixels
    // below refer to.
    colours.AddRoot(one);
    colours.AddRoot(other);
    for (int outcome = 1; outcome < OutcomeCount; ++outcome) {
      const auto failure = static_cast<PixelOutcome>(outcome);
      EXPECT_EQ(colours.Of({7, 0, failure, 0, true}), OutcomeColour(failure)) << entry.name;
    }
    // A value rule's pixels hold levels: the ends of its scale.
    const std::uint32_t other = NumbersRoots(entry.rule) ? 1 : ValueLevels - 1;
    // Runs through INT32_MIN, then 0 to 39: the step jumps from the negative value straight to 0.
    for (std::int32_t iterations = INT32_MIN; iterations < 40; iterations = iterations < 0 ? 0 : iterations + 1) {
      const Rgb first = colours.Of({iterations, 0, PixelOutcome::Converged, 0, true});
      const Rgb second = colours.Of({iterations, other, PixelOutcome::Converged, 0, true});
      // Two pixels with equal iterations but different roots or levels must look alike under the
      // iterations rule and differ under the other rules.
      EXPECT_EQ(first == second, entry.rule == ColourRule::Iterations) << entry.name << " " << iterations;
      for (int outcome = 1; outcome < OutcomeCount; ++outcome)
        EXPECT_NE(first, OutcomeColour(static_cast<PixelOutcome>(outcome))) << entry.name << " " << iterations;
    }
  }
  MapColours firstMet(ColourRule::FirstMet);
  // The argument orders differ: the pixel lists iterations 3 before root 5, RootColour takes the
  // root first.
  EXPECT_EQ(firstMet.Of({3, 5, PixelOutcome::Converged, 0, true}), RootColour(5, 3));
  std::set<std::string> ramp;
  for (std::int32_t iterations = 1; iterations <= 25; ++iterations) ramp.insert(ColourText(IterationColour(iterations)));
  // The ramp has 25 distinct steps for 1 to 25 iterations; counts outside are held at its ends, as
  // the next two checks show.
  EXPECT_EQ(ramp.size(), 25u);
  EXPECT_EQ(IterationColour(0), IterationColour(1));
  EXPECT_EQ(IterationColour(1000), IterationColour(25));
}

// Two views that hold the same roots meet them in another order, which
// renumbers them: the root rule colours each as the other view does.
TEST(BasinColoursTest, TheRootRuleGivesARootOneColourInEveryView) {
  const BasinGrid wide = WideGrid();
  BasinGrid narrow = wide;
  narrow.across = {0, 0.5L, 6};
  narrow.down = {1, -1, 2};
  narrow.width = 23;
  narrow.height = 17;
  const BasinMap one = ComputeBasinMap(wide, 2), other = ComputeBasinMap(narrow, 2);
  int shared = 0, renumbered = 0;
  for (std::uint32_t id = 0; id < other.roots.size(); ++id)
    for (std::uint32_t wideId = 0; wideId < one.roots.size(); ++wideId) {
      // Texts identify a root across maps, as its number is valid only within its own map.
      if (one.roots[wideId].texts != other.roots[id].texts) continue;
      ++shared;
      if (wideId != id) ++renumbered;
      for (const std::int32_t iterations : {1, 4, 30}) {
        const Pixel inOne{iterations, wideId, PixelOutcome::Converged, 0, true};
        const Pixel inOther{iterations, id, PixelOutcome::Converged, 0, true};
        EXPECT_EQ(MapColours(ColourRule::Root, one).Of(inOne), MapColours(ColourRule::Root, other).Of(inOther))
            << other.roots[id].texts;
        // First-met colours follow the number, so they agree between the views exactly when the
        // root has the same number in both.
        EXPECT_EQ(MapColours(ColourRule::FirstMet, one).Of(inOne) == MapColours(ColourRule::FirstMet, other).Of(inOther),
                  wideId == id)
            << other.roots[id].texts;
      }
    }
  // Without shared and renumbered roots the loops would pass having checked nothing, so the two
  // grids must keep providing both.
  EXPECT_GE(shared, 2);
  EXPECT_GE(renumbered, 1);
}

}  // namespace
}  // namespace newton3::basin
