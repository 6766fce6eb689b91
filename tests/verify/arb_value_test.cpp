#include "verify/arb_value.h"

#include <gtest/gtest.h>

#include <vector>

#include "verify/ball_types.h"

namespace newton3::verify {
namespace {

// A copy is a value of its own: changing it leaves the original, and copies
// kept in a container outlive the one they came from.
TEST(ArbValue, CopiesAreValuesOfTheirOwn) {
  Ball ball;
  arb_set_si(ball.get(), 3);
  std::vector<Ball> kept(2, ball);
  arb_set_si(kept[0].get(), 4);
  EXPECT_TRUE(arb_equal_si(ball.get(), 3));
  EXPECT_TRUE(arb_equal_si(kept[1].get(), 3));

  ExactFloat x, y;
  arf_set_si(x.get(), 5);
  y = x;
  arf_set_si(x.get(), 6);
  EXPECT_EQ(arf_cmp_si(y.get(), 5), 0);

  Magnitude m;
  EXPECT_TRUE(mag_is_zero(m.get()));  // made as zero, as a bound to take the largest from

  Integer n;
  fmpz_set_si(n.get(), 7);
  const Integer copy = n;
  fmpz_set_si(n.get(), 8);
  EXPECT_TRUE(fmpz_equal_si(copy.get(), 7));

  BallMatrix matrix;
  arb_set_si(matrix.Entry(2, 1), 9);
  const BallMatrix other = matrix;
  arb_zero(matrix.Entry(2, 1));
  EXPECT_TRUE(arb_equal_si(other.Entry(2, 1), 9));
}

}  // namespace
}  // namespace newton3::verify
