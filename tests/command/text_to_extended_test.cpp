/*
 * Covers the reading of real texts from three sides: the exact bits of the result, the refusal
 * with its message and its RealTextFault, and the state of the x87 unit afterwards. Expected
 * values are given as sign and exponent word plus significand, because several results differ from
 * their neighbours in the last bit only. The separator is a global that the table tests set before
 * each read, and the fixture resets it together with the unit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using namespace std::string_literals;
using testing::BitsText;
using testing::NumberTextTest;
using testing::SameBits;

constexpr Extended PositiveZero = MakeExtended(0x0000, 0);
constexpr Extended NegativeZero = MakeExtended(0x8000, 0);
constexpr Extended One = MakeExtended(0x3FFF, 0x8000000000000000);
constexpr Extended TwoAndAHalf = MakeExtended(0x4000, 0xA000000000000000);

// Digits after the separator go into the same accumulator as those before it, which therefore
// climbs towards 10^5000, past the largest extended real of about 1.19 * 10^4932.
const std::string OneDotFiveThousandZeros = "1." + std::string(5000, '0');

struct ReadCase {
  std::string text;
  char separator;
  Extended expected;
};

TEST_F(NumberTextTest, ReadsValidRealTexts) {
  // Unlike the integer reader, this one accepts trailing spaces. A lone separator counts as zero
  // and an exponent mark without digits as exponent 0, and a minus sign survives on a zero result.
  // As an example of the bits, 2.5 is 1.25 * 2^1, hence exponent word 0x4000 and significand
  // 0xA000000000000000.
  const ReadCase cases[] = {
      {" 2.5 ", '.', TwoAndAHalf},
      {"2,5", ',', TwoAndAHalf},
      {"  +2.5", '.', TwoAndAHalf},
      {"-2.5", '.', MakeExtended(0xC000, 0xA000000000000000)},
      {"0000000000000000000000000001", '.', One},
      {"25e-1", '.', TwoAndAHalf},
      {".", '.', PositiveZero},
      {".e5", '.', PositiveZero},
      {",", ',', PositiveZero},
      {"-.", '.', NegativeZero},
      {"-0", '.', NegativeZero},
      {"-0e5", '.', NegativeZero},
      {"0e4999", '.', PositiveZero},
      {"1e", '.', One},
      {"1E+", '.', One},
      {"1e-", '.', One},
      {"1e-4999", '.', PositiveZero},
      // So many fraction digits that the scaling is by 10^-5120 or less.
      {"0." + std::string(6000, '0'), '.', PositiveZero},
      {"-0." + std::string(6000, '0'), '.', NegativeZero},
      // The nearest extended real.
      {"0.1", '.', MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
      {"0,1", ',', MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
      // One unit in the last place below and above the nearest (...FC32 and
      // ...305): the scaling rounds step by step.
      {"1e-30", '.', MakeExtended(0x3F9B, 0xA2425FF75E14FC31)},
      {"1e33", '.', MakeExtended(0x406C, 0xC5371912364CE306)},
      {"1e4932", '.', MakeExtended(0x7FFE, 0xD72CB2A95C7EF6CD)},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE("text '" + c.text.substr(0, 40) + "', separator " + c.separator);
    DecimalSeparatorChar = c.separator;
    EXPECT_TRUE(SameBits(c.expected, TextToExtended(c.text)));
  }
}

// An exponent takes no further digit once it has reached 500. "4999" runs through 4, 49 and 499 to
// 4999 and is read whole, while "5000" stops at 500 with a digit left over, which makes the text
// invalid.
TEST_F(NumberTextTest, ExponentReadingStopsAtFiveHundred) {
  // Leading zeros do not count towards the stop; "1e0500" is 10^500.
  EXPECT_TRUE(SameBits(TextToExtended("1e500"), TextToExtended("1e0500")));
  EXPECT_TRUE(SameBits(TextToExtended("1e-500"), TextToExtended("1e-0500")));
}

TEST_F(NumberTextTest, ReadValuesWriteBackAsDocumented) {
  // Writing loses what the general text does not show: the sign of a negative zero, and the tiny
  // 1e-4940, which is read as a non-zero subnormal but written as "0".
  const std::pair<const char*, const char*> cases[] = {
      {"1e1000", "1E1000"},
      {"1e4932", "1E4932"},
      {"1e-4940", "0"},
      {"-0", "0"},
      {" 123456.789 ", "123456.789"},
  };
  for (const auto& [text, written] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ExtendedToGeneralText(TextToExtended(text)), written);
  }
}

TEST_F(NumberTextTest, UnderflowIsSilentAndGivesSubnormals) {
  const Extended value = TextToExtended("1e-4940");
  // A zero exponent field with a non-zero significand is what marks a subnormal, so the two checks
  // belong together.
  EXPECT_EQ(BitsOf(value).signExponent, 0) << BitsText(value);
  EXPECT_NE(BitsOf(value).significand, 0u) << BitsText(value);
}

TEST_F(NumberTextTest, RejectsInvalidRealTexts) {
  // Only spaces are skipped at the ends, not tabs. "e5" is refused because no digit or separator
  // precedes the mark, whereas ".e5" reads as zero.
  const std::pair<std::string, char> cases[] = {
      {"", '.'},
      {"   ", '.'},
      {"\t2.5", '.'},
      {"2.5\t", '.'},
      {"2,5", '.'},
      {"2.5", ','},
      {"+", '.'},
      {"-", '.'},
      {"+-1", '.'},
      {"--1", '.'},
      {"1-", '.'},
      {"e5", '.'},
      {"1 2", '.'},
      {"1e5e5", '.'},
      {"1e+-5", '.'},
      {"0x10", '.'},
      {"1\0"s, '.'},
      // The digit after the one that takes the exponent to 500 stays unread.
      {"1e5000", '.'},
      // Overflow in the scaling, and in the accumulation of the digits even
      // though the value is 1.
      {"1e4999", '.'},
      {"1.2e4932", '.'},
      {OneDotFiveThousandZeros, '.'},
  };
  for (const auto& [text, separator] : cases) {
    SCOPED_TRACE("text '" + text.substr(0, 40) + "', separator " + separator);
    DecimalSeparatorChar = separator;
    EXPECT_THROW(TextToExtended(text), EConvertError);
  }
}

// The window words a refused number by why it is refused.
TEST_F(NumberTextTest, TellsNumbersOutOfRangeFromNoNumbers) {
  // Out of range needs a text that is well formed to its end, so "1e5000" qualifies and "1e5000x"
  // does not. The sign of the exponent makes no difference to the stop at 500: "1e-5000" is
  // refused here, although "1e-4999" reads as zero.
  const std::pair<std::string, RealTextFault> cases[] = {
      {"1e5000", RealTextFault::OutOfRange},
      {" -1.5E+5000 ", RealTextFault::OutOfRange},
      {"1e-5000", RealTextFault::OutOfRange},
      {"1e4999", RealTextFault::OutOfRange},
      {"1.2e4932", RealTextFault::OutOfRange},
      {OneDotFiveThousandZeros, RealTextFault::OutOfRange},
      {"", RealTextFault::NotANumber},
      {"5x", RealTextFault::NotANumber},
      {"e5000", RealTextFault::NotANumber},
      {"1 e5000", RealTextFault::NotANumber},
      {"1e5e5000", RealTextFault::NotANumber},
      {"1e+-5000", RealTextFault::NotANumber},
      {"1e5000x", RealTextFault::NotANumber},
      {"2,5e5000", RealTextFault::NotANumber},
  };
  DecimalSeparatorChar = '.';
  for (const auto& [text, fault] : cases) {
    SCOPED_TRACE("text '" + text.substr(0, 40) + "'");
    EXPECT_THROW(TextToExtended(text), EConvertError);
    // The exception has the same type for both faults, so the reason has to be asked for
    // separately, from the text.
    EXPECT_EQ(RealTextFaultOf(text), fault);
  }
}

TEST_F(NumberTextTest, RealMessageQuotesTheWholeTextUnchanged) {
  // "1e4999" is a range fault and still gets the same wording as a text that is no number.
  const std::string cases[] = {"", "   ", " x ", "%s%n%d", "1e4999", "2\0z"s};
  for (const std::string& text : cases) {
    try {
      TextToExtended(text);
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
    }
  }
}

// The reading computes inside a masked section: whatever happens there, the
// caller's control word is back afterwards and no flag is left behind.
struct UnitState {
  std::uint16_t control, status, tag;
  bool operator==(const UnitState&) const = default;
};

// The fault flags and the register stack's top; the condition codes tell only
// about the last instruction, and the flags that never fault may stay set.
constexpr std::uint16_t StackTop = 0x3800;

// A value left on the register stack would show up in both the top field and the tag word.
UnitState CurrentState() {
  return {ReadControlWord(), static_cast<std::uint16_t>(ReadStatusWord() & (FaultFlags | StackTop)),
          ReadTagWord()};
}

// The new word governs all x87 code that follows, the test's own included, so a caller has to load
// a suitable word again afterwards.
void LoadControlWord(std::uint16_t controlWord) {
  asm volatile("fldcw %0" : : "m"(controlWord));
}

TEST_F(NumberTextTest, ReadingLeavesTheArithmeticUnitAsItFoundIt) {
  // One text for each way out: success, bad syntax, overflow in the scaling, underflow to zero,
  // and overflow while the digits accumulate.
  const std::string cases[] = {"2.5", "abc", "1e4999", "1e-4999", OneDotFiveThousandZeros};
  for (const std::string& text : cases) {
    SCOPED_TRACE("text '" + text.substr(0, 40) + "'");
    const UnitState before = CurrentState();
    // The exception is swallowed because only the state matters here, and it has to hold for
    // returning and throwing alike.
    try {
      TextToExtended(text);
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(before, CurrentState());
  }
}

TEST_F(NumberTextTest, ReadingUsesItsOwnRoundingAndRestoresTheCallers) {
  const std::uint16_t truncating = MaskedForm(TruncatingControlWord);
  LoadControlWord(truncating);
  const Extended value = TextToExtended("0.1");
  // Read before the start-up form is loaded again; the comparisons below then run under normal
  // rounding.
  const std::uint16_t after = ReadControlWord();
  LoadControlWord(MaskedForm(StartupControlWord));
  // The significand of 0.1 is an endless run of C digits, so rounding to nearest ends it in D, and
  // the caller's truncation would have ended it in C.
  EXPECT_TRUE(SameBits(MakeExtended(0x3FFB, 0xCCCCCCCCCCCCCCCD), value));
  EXPECT_EQ(after & ~0x0040, truncating) << "bit 6 is reserved";
}

TEST_F(NumberTextTest, FlagsLeftByEarlierCodeDoNotInvalidateAText) {
  // The volatile variables force the multiplication to happen at run time, where it raises the
  // flag; the compiler could otherwise work it out beforehand.
  volatile Extended largest = std::numeric_limits<Extended>::max();
  volatile Extended overflowed = largest * 2;
  (void)overflowed;
  // Without the flag set, the checks below would prove nothing.
  ASSERT_NE(ReadStatusWord() & OverflowFlag, 0);
  EXPECT_TRUE(SameBits(One, TextToExtended("1")));
  EXPECT_EQ(ReadStatusWord() & FaultFlags, 0);
}

}  // namespace
}  // namespace newton3
