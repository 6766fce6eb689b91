/*
 * Checks the decimal texts of dyadic values, which an arf holds exactly, so that each expected
 * string follows from the value alone. Rounded and directed texts are compared first, then again
 * with the separator exchanged; the last test asks when a whole ball shares one text.
 */
#include "verify/decimal_texts.h"

#include <gtest/gtest.h>

#include "command/decimal_separator.h"

namespace newton3::verify {
namespace {

struct DyadicCase {
  long mantissa, exponent;  // mantissa * 2^exponent
  const char* rounded;      // RoundedText, 30 digits
  const char* down;         // ThreeDigitText
  const char* up;
};

// A value that fits three digits gives one text both ways, as 0.75 does, while 1001 needs a fourth
// and splits into 1e+03 below and 1.01e+03 above.
const DyadicCase Cases[] = {
    {1, 0, "1.00000000000000000000000000000", "1", "1"},
    {-5, -1, "-2.50000000000000000000000000000", nullptr, nullptr},
    {1, -10, "0.000976562500000000000000000000000", "0.000976", "0.000977"},
    {1, -20, "9.53674316406250000000000000000E-7", "9.53e-07", "9.54e-07"},
    {1, 100, "1.26765060022822940149670320538E30", "1.26e+30", "1.27e+30"},
    {1000, 0, "1000.00000000000000000000000000", "1e+03", "1e+03"},
    {1001, 0, "1001.00000000000000000000000000", "1e+03", "1.01e+03"},
    {3, -2, "0.750000000000000000000000000000", "0.75", "0.75"},
};

TEST(DecimalTexts, RoundedAndDirected) {
  arf_t x;
  arf_init(x);
  for (const DyadicCase& c : Cases) {
    arf_set_si_2exp_si(x, c.mantissa, c.exponent);
    EXPECT_EQ(RoundedText(x, RootDigits), c.rounded);
    // A null down text skips both directed checks, as for -2.5.
    if (!c.down) continue;
    EXPECT_EQ(ThreeDigitText(x, Rounding::Down), c.down);
    EXPECT_EQ(ThreeDigitText(x, Rounding::Up), c.up);
  }
  arf_clear(x);
}

TEST(DecimalTexts, WrittenWithTheSeparator) {
  const char saved = DecimalSeparatorChar;
  DecimalSeparatorChar = ',';
  arf_t x;
  arf_init(x);
  arf_set_si_2exp_si(x, 3, -2);
  EXPECT_EQ(RoundedText(x, 3), "0,750");
  EXPECT_EQ(ThreeDigitText(x, Rounding::Up), "0,75");
  arf_clear(x);
  // The separator is global, so tests that run later need it back.
  DecimalSeparatorChar = saved;
}

// A ball decides only when both of its ends give the same text.
TEST(DecimalTexts, SameTextAcrossTheBall) {
  arb_t ball;
  arb_init(ball);
  // The thirtieth digit of 0.1 counts 1e-30, so 1e-40 either way rounds to the same text.
  arb_set_str(ball, "0.1 +/- 1e-40", 256);
  EXPECT_TRUE(SameRoundedText(ball, RootDigits));
  arb_set_str(ball, "0.1 +/- 1e-30", 256);  // reaches 0.0999...95 and 0.1000...05
  EXPECT_FALSE(SameRoundedText(ball, RootDigits));
  arb_indeterminate(ball);
  EXPECT_FALSE(SameRoundedText(ball, RootDigits));
  arb_clear(ball);
}

}  // namespace
}  // namespace newton3::verify
