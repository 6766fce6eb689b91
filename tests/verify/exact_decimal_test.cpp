// The ends of a typed box, read outwards from the exact value of their text,
// checked against MPFR's own reading of the text at 256 bits.
#include "verify/exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

}  // namespace
}  // namespace newton3::verify
