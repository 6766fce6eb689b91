/*
 * Checks the strict reader for unsigned numbers and the two range-limited forms of it.
 * WholeNumberFromText takes digits of the given base and nothing else, up to 64 bits;
 * WholeNumberInRange and CountFromText also limit the value. Refusal is an empty optional, not an
 * exception.
 */
#include "command/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace newton3 {
namespace {

TEST(WholeNumberTest, TakesBareDigitsOnly) {
  struct Case {
    std::string text;
    int base;
    std::optional<std::uint64_t> value;
  };
  // The limit is on the value, not the length: 38 digits that are mostly zeros give 5, while 2^64
  // is one too many. Base 16 takes letters of both cases but no "0x" prefix, since x is not a
  // digit.
  const Case cases[] = {
      {"0", 10, 0},
      {"18", 10, 18},
      {"007", 10, 7},
      {"00000000000000000000000000000000000005", 10, 5},
      {"18446744073709551615", 10, UINT64_MAX},
      {"18446744073709551616", 10, std::nullopt},
      {"99999999999999999999999999999999999999", 10, std::nullopt},
      {"", 10, std::nullopt},
      {"+1", 10, std::nullopt},
      {"-1", 10, std::nullopt},
      {"-0", 10, std::nullopt},
      {" 1", 10, std::nullopt},
      {"1 ", 10, std::nullopt},
      {"1.5", 10, std::nullopt},
      {"1e2", 10, std::nullopt},
      {"1a", 10, std::nullopt},
      {std::string("1\0", 2), 10, std::nullopt},
      {"\xD9\xA1", 10, std::nullopt},  // ARABIC-INDIC DIGIT ONE
      {"7FFF", 16, 0x7FFF},
      {"ffff", 16, 0xFFFF},
      {"FFFFFFFFFFFFFFFF", 16, UINT64_MAX},
      {"10000000000000000", 16, std::nullopt},
      {"0x10", 16, std::nullopt},
      {"G", 16, std::nullopt},
  };
  for (const Case& test : cases) EXPECT_EQ(WholeNumberFromText(test.text, test.base), test.value) << test.text;
}

TEST(WholeNumberTest, InRangeOrNothing) {
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  // Both bounds belong to the range, so 1 and 18 pass while 0 and 19 fail. A leading zero does not
  // mean octal: "018" is 18.
  const Case cases[] = {
      {"1", 1}, {"18", 18}, {"018", 18}, {"0", std::nullopt}, {"19", std::nullopt},
      {"4294967297", std::nullopt},  // 2^32 + 1: no wrap-around to 1
      {"", std::nullopt},
  };
  for (const Case& test : cases) EXPECT_EQ(WholeNumberInRange(test.text, 1, 18), test.value) << test.text;
}

// Zero is a valid count, and the largest is 2^31 - 1.
TEST(WholeNumberTest, CountsFitThirtyTwoBits) {
  EXPECT_EQ(CountFromText("0"), 0);
  EXPECT_EQ(CountFromText("2147483647"), 2147483647);
  EXPECT_EQ(CountFromText("2147483648"), std::nullopt);
  EXPECT_EQ(CountFromText("-1"), std::nullopt);
}

}  // namespace
}  // namespace newton3
