// The unchecked arithmetic must give the checked one's bits wherever nothing
// faults: its cosine and sine, and ExtPow's integer test done on the
// exponent's bits instead of a switch to truncation.
#include "core/arithmetic_policies.h"

#include <gtest/gtest.h>

#include <random>

#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::ArithmeticTest;
using testing::SameBits;

// Magnitudes from 2^-70 to 2^66 with random significands and signs, which
// cross the 2^63 limit of the instructions.
Extended RandomAngle(std::mt19937_64& random) {
  const auto exponent = static_cast<std::uint16_t>(0x3FFF - 70 + random() % 137);
  const auto sign = static_cast<std::uint16_t>((random() & 1) << 15);
  return MakeExtended(sign | exponent, random() | (1ull << 63));
}

TEST_F(ArithmeticTest, UncheckedCosSinGivesTheBitsOfCosAndSin) {
  std::mt19937_64 random(63);
  for (int trial = 0; trial < 200000; ++trial) {
    const Extended x = trial % 2 ? RandomAngle(random)
                                 : static_cast<Extended>(std::uniform_real_distribution<double>(-8, 8)(random));
    Extended cos, sin;
    UncheckedArithmetic::CosSin(x, &cos, &sin);
    ASSERT_TRUE(SameBits(ExtCos(x), cos)) << "cos " << x;
    ASSERT_TRUE(SameBits(ExtSin(x), sin)) << "sin " << x;
  }
  Extended cos, sin;
  UncheckedArithmetic::CosSin(TwoTo63, &cos, &sin);
  EXPECT_TRUE(SameBits(0, cos));
  EXPECT_TRUE(SameBits(0, sin));
}

TEST_F(ArithmeticTest, UncheckedPowerTakesTheSamePaths) {
  std::mt19937_64 random(2);
  const Extended exponents[] = {0, -0.0L, 1, 2, -4, 0.5L, -4.25L, 31, -31, 2147483647.0L,
                                -2147483647.0L, 2147483648.0L, -2147483648.0L, 1e30L, 1.0L / 3,
                                MakeExtended(0, 1), MakeExtended(0x4045, 1ull << 63), 1.5L, -2.5L};
  for (const Extended exponent : exponents) {
    for (int trial = 0; trial < 200; ++trial) {
      const Extended base = static_cast<Extended>(std::uniform_real_distribution<double>(0.25, 1.5)(random));
      Extended checkedLn = 0, uncheckedLn = 0;
      bool checkedComputed, uncheckedComputed;
      const Extended unchecked =
          UncheckedArithmetic::PowSharingLn(base, exponent, &uncheckedLn, &uncheckedComputed);
      if (ReadStatusWord() & FaultFlags) {  // a masked overflow of a huge power
        ResetArithmeticUnit();
        continue;
      }
      const Extended checked = ExtPowSharingLn(base, exponent, &checkedLn, &checkedComputed);
      ASSERT_TRUE(SameBits(checked, unchecked)) << base << " ^ " << exponent;
      ASSERT_EQ(checkedComputed, uncheckedComputed);
      ASSERT_TRUE(SameBits(checkedLn, uncheckedLn));
    }
  }
}

}  // namespace
}  // namespace newton3
