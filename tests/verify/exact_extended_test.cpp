#include "verify/exact_extended.h"

#include <gtest/gtest.h>

#include <limits>

namespace newton3::verify {
namespace {

struct ExactCase {
  Extended x;
  std::uint64_t mantissa;  // x = mantissa * 2^exponent
  long exponent;
  bool negative;
  long binaryExponent;
  long lastPlaceExponent;
};

// Normal, negative, the extremes and the subnormals, whose exponent field is
// 0 but which scale as if it were 1: their last place is that of the
// smallest normal.
const ExactCase ExactCases[] = {
    {1.0L, 1, 0, false, 0, -63},
    {-2.5L, 5, -1, true, 1, -62},
    {0x1.fffffffffffffffep16383L, 0xFFFFFFFFFFFFFFFFu, 16384 - 64, false, 16383, 16320},
    {0x1p-16382L, 1, -16382, false, -16382, -16445},
    {std::numeric_limits<Extended>::denorm_min(), 1, -16445, false, -16445, -16445},
    {-0x1.8p-16440L, 3, -16441, true, -16440, -16445},
};

TEST(ExactExtended, EntersBitForBit) {
  for (const ExactCase& c : ExactCases) {
    arf_t got, want;
    arf_init(got);
    arf_init(want);
    SetExactExtended(got, c.x);
    arf_set_ui_2exp_si(want, c.mantissa, c.exponent);
    if (c.negative) arf_neg(want, want);
    EXPECT_TRUE(arf_equal(got, want)) << static_cast<double>(c.x);
    EXPECT_EQ(BinaryExponent(c.x), c.binaryExponent);
    EXPECT_EQ(LastPlaceExponent(c.x), c.lastPlaceExponent);
    arf_clear(got);
    arf_clear(want);
  }
}

TEST(ExactExtended, ZeroAndNonFinite) {
  arf_t value;
  arf_init(value);
  SetExactExtended(value, -0.0L);
  EXPECT_TRUE(arf_is_zero(value));
  SetExactExtended(value, std::numeric_limits<Extended>::infinity());
  EXPECT_FALSE(arf_is_finite(value));
  SetExactExtended(value, std::numeric_limits<Extended>::quiet_NaN());
  EXPECT_TRUE(arf_is_nan(value));
  arf_clear(value);
}

}  // namespace
}  // namespace newton3::verify
