#include "core/relative_change.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

TEST(RelativeChangeTest, TakesTheLargestChangeRelativeToTheLargerMagnitude) {
  constexpr Extended Max = std::numeric_limits<Extended>::max();
  constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
  const struct {
    Extended old[3], next[3];
    Extended change;
  } cases[] = {
      {{1, 2, 4}, {1, 2, 4}, 0},
      {{0, -0.0L, 0}, {-0.0L, 0, 0}, 0},      // both zero: no change
      {{0, 1, 1}, {5, 1, 1}, 1},              // from zero: all of it
      {{1, 4, 2}, {1, -4, 3}, 2},             // a sign change counts twice
      {{2, 10, 1}, {1, 8, 1}, 0.5L},          // relative to the larger, old or new
      {{1, Max, 1}, {1, -Max, 1}, Infinity},  // the difference is beyond the range
  };
  for (const auto& test : cases) {
    ResetArithmeticUnit();
    EXPECT_EQ(LargestRelativeChange(test.old, test.next), test.change);
    EXPECT_EQ(ReadStatusWord() & FaultFlags, 0) << "a flag is left for the next computation";
  }
}

}  // namespace
}  // namespace newton3
