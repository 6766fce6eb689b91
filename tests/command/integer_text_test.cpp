/*
 * Pins down which texts TextToInteger accepts, what its EConvertError says, and how IntegerToText
 * writes 32-bit values back. The fixture's SetUp puts the full stop back as separator before each
 * test, so a test may change DecimalSeparatorChar and leave it changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using namespace std::string_literals;
using testing::NumberTextTest;

TEST_F(NumberTextTest, ReadsValidIntegerTexts) {
  // Hexadecimal texts fill the 32 bits as they stand, so "$FFFFFFFF" gives -1, while the decimal
  // text 2147483648 is refused. Leading zeros do not count towards the range in either notation.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"100", 100},
      {" 100", 100},
      {"+100", 100},
      {"0100", 100},
      {"-0", 0},
      {"000000000000000000002147483647", 2147483647},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1f", 31},
      {"0X1F", 31},
      {"x10", 16},
      {"X10", 16},
      {"  $10", 16},
      {"$0FFFFFFF", 0x0FFFFFFF},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"$00000000FFFFFFFF", -1},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE("text '" + text + "'");
    EXPECT_EQ(TextToInteger(text), expected);
  }
}

TEST_F(NumberTextTest, RejectsInvalidIntegerTexts) {
  // A sign goes with decimal digits only, and trailing spaces are refused although leading ones
  // are skipped. The s suffix keeps the NUL as part of the string.
  const std::string cases[] = {
      "", " ", "100 ", "+", "-", "--1", "+-1", "1-",
      "2147483648", "-2147483649", "99999999999999999999999",
      "$100000000", "$FFFFFFFF0", "-$10", "+$10", "$", "0x", "x", "$G", "0x1g", "$-1",
      "1 000", "1,000", "1.000", "1e3", "12.0", "\t1", "1\0"s,
  };
  for (const char separator : {'.', ','}) {
    DecimalSeparatorChar = separator;
    for (const std::string& text : cases) {
      SCOPED_TRACE("text '" + text + "', separator " + separator);
      EXPECT_THROW(TextToInteger(text), EConvertError);
    }
  }
}

TEST_F(NumberTextTest, IntegerMessageQuotesTheWholeTextUnchanged) {
  // "%s%n" would come out changed if the text were ever used as a format.
  const std::string cases[] = {"", " ", "12.0", "%s%n", "1\0z"s};
  for (const std::string& text : cases) {
    try {
      TextToInteger(text);
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
    }
  }
}

TEST_F(NumberTextTest, WritesIntegers) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {0, "0"},
      {7, "7"},
      {-5, "-5"},
      {1000000, "1000000"},
      {2147483647, "2147483647"},
      {-2147483647 - 1, "-2147483648"},
  };
  // A comma as separator must leave no trace in integers, not even as grouping in 1000000.
  DecimalSeparatorChar = ',';
  for (const auto& [value, expected] : cases) EXPECT_EQ(IntegerToText(value), expected);
}

}  // namespace
}  // namespace newton3
