#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "command/number_text.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using testing::NumberTextTest;
using testing::SameBits;

struct ReadBackCase {
  Extended value;
  const char* text;
};

// The general text where it reads back; just enough digits where it does not.
const ReadBackCase ReadBackExamples[] = {
    {MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD), "0.1"},
    {MakeExtended(0x4001, 0xC000000000000000), "6"},
    {MakeExtended(0xC000, 0x8000000000000000), "-2"},
    {MakeExtended(0x3FFD, 0xAAAAAAAAAAAAAAAB), "0.33333333333333333334"},  // 1/3
    {MakeExtended(0x4000, 0xC000000000000001), "3.0000000000000000002"},  // 3 + 1 ulp
    {MakeExtended(0x4000, 0xBFFFFFFFFFFFFFFF), "2.9999999999999999998"},  // 3 - 1 ulp
    {MakeExtended(0x8000, 0x0000000000000000), "0"},
    {MakeExtended(0x7FFF, 0x8000000000000000), "INF"},
};

TEST_F(NumberTextTest, WritesJustTheDigitsThatReadBack) {
  for (const auto& example : ReadBackExamples) EXPECT_EQ(ExtendedToReadBackText(example.value), example.text);
}

// Values across the magnitudes a view's ends take: each text reads back bit
// for bit, or, for the few values this reader makes from no text, as a
// neighbour in the last place; and it is the general text wherever that
// reads back.
TEST_F(NumberTextTest, EveryTextReadsBackWithinTheLastPlace) {
  std::uint64_t state = 0x9E3779B97F4A7C15;
  int exact = 0;
  constexpr int Values = 20000;
  for (int k = 0; k < Values; ++k) {
    state = state * 6364136223846793005 + 1442695040888963407;
    const auto exponent = static_cast<std::uint16_t>(ExponentBias - 64 + static_cast<int>((state >> 33) % 128));
    const std::uint64_t significand = IntegerBit | (state * 0xD1B54A32D192ED03);
    const Extended x = MakeExtended(static_cast<std::uint16_t>(exponent | (k % 2 == 0 ? 0 : 0x8000)), significand);
    const std::string text = ExtendedToReadBackText(x);
    const ExtendedBits read = BitsOf(TextToExtended(text));
    ASSERT_EQ(read.signExponent, exponent | (k % 2 == 0 ? 0 : 0x8000)) << text;
    const std::uint64_t apart = read.significand > significand ? read.significand - significand : significand - read.significand;
    ASSERT_LE(apart, 1u) << text;
    if (apart == 0) ++exact;
    const std::string general = ExtendedToGeneralText(x);
    if (BitsOf(TextToExtended(general)) == BitsOf(x)) {
      EXPECT_EQ(text, general);
    }
  }
  EXPECT_GT(exact, Values * 9 / 10);
}

TEST_F(NumberTextTest, ReadBackTextsKeepTheSeparator) {
  DecimalSeparatorChar = ',';
  const Extended third = MakeExtended(0x3FFD, 0xAAAAAAAAAAAAAAAB);
  EXPECT_EQ(ExtendedToReadBackText(third), "0,33333333333333333334");
  EXPECT_TRUE(SameBits(third, TextToExtended(ExtendedToReadBackText(third))));
}

}  // namespace
}  // namespace newton3
