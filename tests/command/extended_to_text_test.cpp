/*
 * Checks how extended reals become decimal text, at three levels: the expansion into digits and an
 * exponent, the general text built for a value, and templates that place such texts among other
 * characters. The general text and the templates write the separator held in the global
 * DecimalSeparatorChar, so tests that depend on it set it first. Inputs are mostly given as bit
 * patterns, which fixes the exact value being rounded. The tables cover rounding carries, the
 * change of notation, signed zeros, infinities, NaNs and unusual encodings.
 */
#include <gtest/gtest.h>

#include <string>

#include "command/decimal_expansion.h"
#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using testing::BitsText;
using testing::NumberTextTest;

// MakeExtended takes the sign and exponent as 16 bits, then the 64-bit significand, whose top bit
// is the explicit integer bit. For example, 0x4005 with 0xC8 in the top byte is 1.5625 times 2^6,
// or 100. The exponent 0x7FFF marks the special values: infinity has just the integer bit set.
constexpr Extended Infinity = MakeExtended(0x7FFF, 0x8000000000000000);
// The bit below the integer bit is set as well, which tells this quiet NaN from infinity.
constexpr Extended QuietNaN = MakeExtended(0x7FFF, 0xC000000000000000);

// Both texts are given in full, since the separator appears only where there is a fraction: 100,
// 1E15 and INF are the same in both. The examples also fix where the notation changes: 10^14 and
// 0.0001 are written plainly, 10^15 and 0.00001 with an exponent.
struct WriteCase {
  Extended value;
  const char* withFullStop;
  const char* withComma;
};

// Each value is the extended real nearest to the number named, or the bits
// named.
const WriteCase Examples[] = {
    {MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD), "0.1", "0,1"},
    {MakeExtended(0x4005, 0xC800000000000000), "100", "100"},
    {MakeExtended(0x402D, 0xB5E620F480000000), "100000000000000", "100000000000000"},  // 10^14
    {MakeExtended(0x4030, 0xE35FA931A0000000), "1E15", "1E15"},                        // 10^15
    {MakeExtended(0x3FEE, 0xFBA8826AA8EB4635), "1.5E-5", "1,5E-5"},
    {MakeExtended(0x3FF1, 0xD1B71758E219652C), "0.0001", "0,0001"},
    {MakeExtended(0x3FF2, 0x81725B672EE3425A), "0.00012345", "0,00012345"},
    {MakeExtended(0x3FEE, 0xA7C5AC471B478423), "1E-5", "1E-5"},
    {MakeExtended(0xC000, 0x8000000000000000), "-2", "-2"},
    {MakeExtended(0x3FFD, 0xAAAAAAAAAAAAAAAB), "0.333333333333333", "0,333333333333333"},    // 1/3
    {MakeExtended(0x3FFE, 0xAAAAAAAAAAAAAAAB), "0.666666666666667", "0,666666666666667"},    // 2/3
    {MakeExtended(0xBFFD, 0xAAAAAAAAAAAAAAAB), "-0.333333333333333", "-0,333333333333333"},  // -1/3
    {MakeExtended(0x400F, 0xF12064FDF3B645A2), "123456.789", "123456,789"},
    {MakeExtended(0x4037, 0xDB4DA5D31879A700), "1.23456789012346E17", "1,23456789012346E17"},
    {MakeExtended(0x402A, 0xB3A73CE2FF240000), "12345678901234.3", "12345678901234,3"},
    {MakeExtended(0xBFE4, 0xD41885E3D18DF7C2), "-1.23456E-8", "-1,23456E-8"},
    {MakeExtended(0x43E4, 0x8F596B3002C1A5E2), "1.5E300", "1,5E300"},
    {MakeExtended(0x3EB2, 0xDFF9772470297EBD), "1E-100", "1E-100"},
    {MakeExtended(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1.18973149535723E4932", "1,18973149535723E4932"},
    {MakeExtended(0x0001, 0x8000000000000000), "3.36210314311209E-4932", "3,36210314311209E-4932"},
    {MakeExtended(0x0000, 0x4000000000000000), "0", "0"},  // 2^-16383, subnormal
    {MakeExtended(0x8000, 0x0000000000000000), "0", "0"},  // negative zero
    {Infinity, "INF", "INF"},
    {MakeExtended(0xFFFF, 0x8000000000000000), "-INF", "-INF"},
    {QuietNaN, "NAN", "NAN"},
    {MakeExtended(0xFFFF, 0xC000000000000000), "NAN", "NAN"},  // NaNs have no sign
    // Decimal half-up on the 16th digit: half-even would give ...344.
    {MakeExtended(0x4031, 0x8C5AA7915756A000), "1.23456789012345E15", "1,23456789012345E15"},
    // The carry makes a new leading digit and changes the notation.
    {MakeExtended(0x4030, 0xE35FA9319FFFE000), "1E15", "1E15"},  // 999999999999999.5
    // 99999999999999.95: the carry adds an integer digit.
    {MakeExtended(0x402D, 0xB5E620F47FFFE666), "100000000000000", "100000000000000"},
    // The 15th digit is 0 and is removed.
    {MakeExtended(0x3FFF, 0xB504F333F9DE6484), "1.4142135623731", "1,4142135623731"},
    // 2^-681: the first digit is never 0, also for the smallest magnitudes.
    {MakeExtended(0x3D56, 0x8000000000000000), "9.96719495109757E-206", "9,96719495109757E-206"},
    {MakeExtended(0x3FFF, 0xD9CE10B891A5A0D4), "1.70160111438899", "1,70160111438899"},
};

TEST_F(NumberTextTest, WritesRealsWithEitherSeparator) {
  for (const WriteCase& c : Examples) {
    SCOPED_TRACE(BitsText(c.value));
    // Set anew for every value, because the second half of the previous turn left the comma in
    // force.
    DecimalSeparatorChar = '.';
    EXPECT_EQ(ExtendedToGeneralText(c.value), c.withFullStop);
    DecimalSeparatorChar = ',';
    EXPECT_EQ(ExtendedToGeneralText(c.value), c.withComma);
  }
}

// Compares field by field, so a failure names the part that differs.
void ExpectExpansion(const DecimalExpansion& expected, const DecimalExpansion& actual) {
  EXPECT_EQ(actual.decimalExponent, expected.decimalExponent);
  EXPECT_EQ(actual.isNegative, expected.isNegative);
  EXPECT_EQ(actual.digitText, expected.digitText);
}

// The expected digits stand after an implied leading "0.", scaled by ten to the decimalExponent:
// {2, true, "1"} is -0.1 times 10^2, or -10. Zero has no digits, exponent 0 and no sign. For
// infinities and NaNs the exponent field holds a marker instead, and only infinity keeps its sign.
struct ExpansionCase {
  Extended value;
  int precision;
  DecimalExpansion expected;
};

// The precision is limited to 2 to 18 digits, and trailing zeros are dropped, so one tenth at 18
// digits is just "1". Rounding can raise the exponent: 999999999999999.5 at 15 digits carries into
// 0.1 times 10^16, hence exponent 16.
TEST_F(NumberTextTest, ExpandsToTheDigitsAskedFor) {
  const Extended twoThirds = MakeExtended(0x3FFE, 0xAAAAAAAAAAAAAAAB);
  const Extended oneTenth = MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD);
  const ExpansionCase cases[] = {
      {twoThirds, 2, {0, false, "67"}},
      {twoThirds, 18, {0, false, "666666666666666667"}},
      {twoThirds, 0, {0, false, "67"}},                     // below 2: 2
      {twoThirds, 40, {0, false, "666666666666666667"}},    // above 18: 18
      {oneTenth, 18, {0, false, "1"}},
      {MakeExtended(0xC002, 0xA000000000000000), 15, {2, true, "1"}},  // -10
      {MakeExtended(0x4030, 0xE35FA9319FFFE000), 15, {16, false, "1"}},  // 999999999999999.5
      {MakeExtended(0x8000, 0), 15, {0, false, ""}},
      {Infinity, 15, {DecimalExpansion::Infinity, false, ""}},
      {MakeExtended(0xFFFF, 0x8000000000000000), 15, {DecimalExpansion::Infinity, true, ""}},
      {QuietNaN, 15, {DecimalExpansion::NotANumber, false, ""}},
  };
  for (const ExpansionCase& c : cases) {
    SCOPED_TRACE(BitsText(c.value) + ", precision " + std::to_string(c.precision));
    ExpectExpansion(c.expected, ToDecimalExpansion(c.value, c.precision));
  }
}

// Handed over as bits: an x87 load may change these patterns.
TEST_F(NumberTextTest, ExpandsPatternsThatNoArithmeticProducesByTheirValue) {
  // An unnormal has a nonzero exponent field but a clear integer bit. Its value is still the
  // significand times 2^(exponent - 16383 - 63): 0x3FFF with 0x4000000000000000 is 2^62 times
  // 2^-63, or 0.5. For -2^-63, about -1.0842E-19, the digits after "0." need exponent -18, and the
  // fifteenth digit is a zero that is dropped.
  const std::pair<ExtendedBits, DecimalExpansion> cases[] = {
      {{0x7FFF, 0x0000000000000000}, {DecimalExpansion::NotANumber, false, ""}},  // pseudo-infinity
      {{0xFFFF, 0x4000000000000000}, {DecimalExpansion::NotANumber, false, ""}},  // pseudo-NaN
      {{0x3FFF, 0x4000000000000000}, {0, false, "5"}},                // unnormal 0.5
      {{0xBFFF, 0x0000000000000001}, {-18, true, "10842021724855"}},  // unnormal -2^-63
      {{0x3FFF, 0x0000000000000000}, {0, false, ""}},                 // unnormal zero
      {{0x0001, 0x4000000000000000}, {0, false, ""}},  // unnormal below the normal range
      {{0x0000, 0x8000000000000000}, {0, false, ""}},  // pseudo-denormal
  };
  for (const auto& [bits, expected] : cases) {
    SCOPED_TRACE(BitsText(bits));
    // Takes the bits directly, so the pattern never passes through a floating-point register on
    // its way to the expansion.
    ExpectExpansion(expected, BitsToDecimalExpansion(bits, 15));
  }
}

TEST_F(NumberTextTest, FormatsTheResultTemplates) {
  const Extended x1 = MakeExtended(0x3FFF, 0xD9CE10B891A5A0D4);
  // The bytes of the UTF-8 letters pass through unchanged around the number.
  EXPECT_EQ(FormatTemplate("Ilość wykonanych iteracji: %d", {6}), "Ilość wykonanych iteracji: 6");
  // Values are used up from left to right: 1 goes to %d and x1 to %g.
  EXPECT_EQ(FormatTemplate("x%d=%g", {1, x1}), "x1=1.70160111438899");
  DecimalSeparatorChar = ',';
  EXPECT_EQ(FormatTemplate("x%d=%g", {3, x1}), "x3=1,70160111438899");
  // There is no escape for the percent sign: "%%" stays two characters, and a lone one at the end
  // is copied too.
  EXPECT_EQ(FormatTemplate("%d%%s 100%", {-7}), "-7%%s 100%") << "other bytes are copied";
  EXPECT_EQ(FormatTemplate("%d", {1, 2}), "1") << "values left over are ignored";
}

TEST_F(NumberTextTest, TemplateWithoutAMatchingValueIsRejected) {
  const Extended half = MakeExtended(0x3FFE, 0x8000000000000000);
  // The 1 is used up by %d, so %g finds no value left.
  EXPECT_THROW(FormatTemplate("x%d=%g", {1}), EConvertError);
  // The kind must match exactly: a real is not cut down to an integer for %d, nor is an integer
  // widened for %g in the next line.
  EXPECT_THROW(FormatTemplate("%d", {half}), EConvertError);
  EXPECT_THROW(FormatTemplate("%g", {1}), EConvertError);
}

}  // namespace
}  // namespace newton3
