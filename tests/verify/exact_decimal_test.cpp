// The ends of a typed box, read outwards from the exact value of their text,
// checked against MPFR's own reading of the text at 256 bits.
#include "verify/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "tests/verify/mpfr_reference.h"

namespace newton3::verify {
namespace {

using testing::Mp;

constexpr Extended Largest = std::numeric_limits<Extended>::max();
constexpr Extended SmallestSubnormal = std::numeric_limits<Extended>::denorm_min();

// The extended reals next to x, without the unit.
Extended Next(Extended x) { return std::nextafter(x, Largest * 2); }
Extended Previous(Extended x) { return std::nextafter(x, -Largest * 2); }

// Below() is the largest extended real not above the text, Above() the least
// not below it.
TEST(ExactDecimal, ReadsOutwardsFromTheTextsValue) {
  const char* const texts[] = {
      "1",
      "0.1",
      "-0.1",
      "1.70160111438898917917",  // read to nearest, past 19 digits, below the text
      "1.70160111438898917916512172712576",
      "  -2.5e-3 ",
      "123456789012345678901234567890",
      "1e-4940",  // among the subnormals
      "3.6451995318824746025e-4951",
      ".5",
      "5.",
      "+7E+2",
      "1.18973149535723176502e4932",  // just below the largest finite value
      "1.1897314953572317650e4932",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const ExactDecimal read(text);
    const Extended below = read.Below(), above = read.Above();
    Mp exact, end;
    testing::SetText(exact, text);
    testing::SetExact(end, below);
    EXPECT_TRUE(mpfr_lessequal_p(end.v, exact.v));
    testing::SetExact(end, Next(below));
    EXPECT_TRUE(mpfr_greater_p(end.v, exact.v));
    testing::SetExact(end, above);
    EXPECT_TRUE(mpfr_greaterequal_p(end.v, exact.v));
    testing::SetExact(end, Previous(above));
    EXPECT_TRUE(mpfr_less_p(end.v, exact.v));
  }
}

TEST(ExactDecimal, EndsAtTheEdgesOfTheFormat) {
  const struct {
    const char* text;
    Extended below, above;
  } cases[] = {
      {"1", 1, 1},
      {"-0", 0, 0},
      {".", 0, 0},
      {"1e-4999", 0, SmallestSubnormal},
      {"-1e-4999", -SmallestSubnormal, 0},
      // Read by the window as the largest finite value, though above it.
      {"1.1897314953572317651e4932", Largest, std::numeric_limits<Extended>::infinity()},
      {"-1.1897314953572317651e4932", -std::numeric_limits<Extended>::infinity(), -Largest},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    const ExactDecimal read(test.text);
    EXPECT_EQ(read.Below(), test.below);
    EXPECT_EQ(read.Above(), test.above);
  }
}

TEST(ExactDecimal, ReadsAsTheWindowDoes) {
  const char saved = DecimalSeparatorChar;
  DecimalSeparatorChar = ',';
  EXPECT_EQ(ExactDecimal("2,5").Below(), 2.5L);
  EXPECT_THROW(ExactDecimal("2.5"), EConvertError);
  DecimalSeparatorChar = saved;
  for (const char* text : {"", "x", "1e4933", "1..2", "0x10", "inf", "1e5000"}) {
    EXPECT_THROW(ExactDecimal{text}, EConvertError) << text;
  }
}

TEST(ExactDecimal, ComparesExactly) {
  EXPECT_EQ(Compare(ExactDecimal("0.1"), ExactDecimal("1e-1")), 0);
  EXPECT_LT(Compare(ExactDecimal("1.00000000000000000000001"), ExactDecimal("1.00000000000000000000002")), 0);
  EXPECT_GT(Compare(ExactDecimal("-1"), ExactDecimal("-2")), 0);
}

// A box's ends are written so that they read back as they are, with as few
// digits as that takes.
TEST(ExactDecimal, EndTextsReadBackAsTheEnd) {
  const struct {
    Extended end;
    Rounding outwards;
    const char* text;  // null: only read back
  } cases[] = {
      {ExactDecimal("0.1").Below(), Rounding::Down, "0.1"},
      {ExactDecimal("0.1").Above(), Rounding::Up, "0.1"},
      {ExactDecimal("0.1").Above(), Rounding::Down, "0.100000000000000000002"},
      {ExactDecimal("0.1").Below(), Rounding::Up, "0.09999999999999999999"},
      {2.5L, Rounding::Down, "2.5"},
      {-6, Rounding::Up, "-6"},
      {0, Rounding::Down, "0"},
      {Largest, Rounding::Up, nullptr},
      {-Largest, Rounding::Down, nullptr},
      {SmallestSubnormal, Rounding::Down, nullptr},
      {SmallestSubnormal, Rounding::Up, nullptr},
      {std::numeric_limits<Extended>::min(), Rounding::Up, nullptr},
  };
  for (const auto& test : cases) {
    const std::string text = EndText(test.end, test.outwards);
    SCOPED_TRACE(text);
    if (test.text) {
      EXPECT_EQ(text, test.text);
    }
    const ExactDecimal read(text);
    EXPECT_EQ(test.outwards == Rounding::Down ? read.Below() : read.Above(), test.end);
  }
  // Any bits at all, of either sign and any exponent.
  std::mt19937_64 random(7);
  for (int n = 0; n < 2000; ++n) {
    const auto exponent = static_cast<std::uint16_t>(random() % 0x7FFF);
    const std::uint64_t significand = random() | (exponent ? 1ull << 63 : 0);
    const Extended end = MakeExtended(static_cast<std::uint16_t>(exponent | (random() & 0x8000)), significand);
    for (const Rounding outwards : {Rounding::Down, Rounding::Up}) {
      const std::string text = EndText(end, outwards);
      const ExactDecimal read(text);
      EXPECT_EQ(outwards == Rounding::Down ? read.Below() : read.Above(), end) << text;
    }
  }
}

}  // namespace
}  // namespace newton3::verify
