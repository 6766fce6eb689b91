/*
 * Checks ScaleByPowerOfTen directly, bit for bit, at exact, rounded, subnormal and out-of-range
 * powers. Results beyond the range come back as zero or infinity instead of an exception.
 */
#include <gtest/gtest.h>

#include "command/number_text.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using testing::NumberTextTest;
using testing::SameBits;

constexpr Extended One = MakeExtended(0x3FFF, 0x8000000000000000);

TEST_F(NumberTextTest, ScalingRoundsStepByStep) {
  // 10^27 is exact because 5^27 fits in 64 bits. The pair -5119 and -5120 straddles a table step:
  // 5119 = 9 * 512 + 15 * 32 + 31, and 5120 = 10 * 512.
  const std::pair<int, Extended> cases[] = {
      {0, One},
      {27, MakeExtended(0x4058, 0xCECB8F27F4200F3A)},  // exact
      // One unit in the last place off the nearest (...FC32, ...305).
      {-30, MakeExtended(0x3F9B, 0xA2425FF75E14FC31)},
      {33, MakeExtended(0x406C, 0xC5371912364CE306)},
      {-4940, MakeExtended(0x0000, 0x0000000663278E62)},  // subnormal
      {-5119, MakeExtended(0x0000, 0x0000000000000000)},
      {-5120, MakeExtended(0x0000, 0x0000000000000000)},
      {5120, MakeExtended(0x7FFF, 0x8000000000000000)},
  };
  for (const auto& [n, expected] : cases) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(SameBits(expected, ScaleByPowerOfTen(One, n)));
  }
}

TEST_F(NumberTextTest, ScalingByTenToTheZeroKeepsTheBits) {
  // Negative zero, the smallest subnormal and a quiet NaN; comparing bits works even for the NaN,
  // which is not equal to itself.
  for (const Extended value : {MakeExtended(0x8000, 0), MakeExtended(0x0000, 1),
                               MakeExtended(0x7FFF, 0xC000000000000000)}) {
    EXPECT_TRUE(SameBits(value, ScaleByPowerOfTen(value, 0)));
  }
}

}  // namespace
}  // namespace newton3
