/*
 * Checks how ReadBasinArguments turns option texts into a BasinGrid, or refuses them with a
 * BasinInputError that names the option. The tests start from two valid axes, change a few fields
 * of the texts, and compare either the resulting grid or the start of the message. Number texts
 * are read under the global DecimalSeparatorChar, so a test that changes it has to mind when it is
 * set and put back.
 */
#include "basin_io/basin_arguments.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "command/decimal_separator.h"
#include "command/extended_hex.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"

namespace newton3::basin {
namespace {


class BasinArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
  }
  // Puts the separator back even when a test leaves early or ends on another one, as the table of
  // refusals may, so that tests run later in the same process read numbers as they expect.
  void TearDown() override { DecimalSeparatorChar = '.'; }

  // Gives the two axes and leaves the other fields at their defaults, which a test then overrides
  // one at a time.
  static BasinTexts Texts(std::string across, std::string down) {
    BasinTexts texts;
    texts.across = std::move(across);
    texts.down = std::move(down);
    return texts;
  }
};

// Extended values are compared as hexadecimal texts, so that a mismatch prints digits that can be
// told apart where a rounded decimal might look the same.
std::string Hex(Extended x) { return ExtendedToHex(x); }

TEST_F(BasinArgumentsTest, TakesTheWindowsDefaultsForWhatIsNotGiven) {
  const BasinGrid map = ReadBasinArguments(Texts("x3=0:1", "x1=2:3"));
  EXPECT_EQ(Hex(map.a), Hex(5));
  EXPECT_EQ(Hex(map.b), Hex(2));
  EXPECT_EQ(Hex(map.c), Hex(1));
  EXPECT_EQ(map.maxIterations, 100);
  EXPECT_EQ(map.places, 18);
  // Coordinates count from 0, so x3 is 2 and x1 is 0. Here the across axis has the higher index,
  // which shows that the axes are not put in order.
  EXPECT_EQ(map.across.coordinate, 2);
  EXPECT_EQ(map.down.coordinate, 0);
  EXPECT_EQ(Hex(map.x[1]), Hex(1));
  EXPECT_EQ(map.width, 800);
  EXPECT_EQ(map.height, 600);
}

// A range or a size splits where both sides read, whatever the separator;
// a size's sides are whole numbers.
TEST_F(BasinArgumentsTest, SplitsWhereBothSidesRead) {
  // With ':' as the decimal separator too, a range can hold several colons, and the split is the
  // one that leaves a number on both sides. "-1:5:3:5" can split only at its second colon, into
  // -1.5 and 3.5, as the other splits leave a side with two separators. "-3:5:-1" splits at its
  // last colon, since "5:-1" is no number.
  const struct {
    char separator;
    const char *across, *size;
    const char *lo, *hi;  // as TextToExtended reads them under '.'
    std::int32_t width, height;
  } cases[] = {
      {'.', "x1=0.5:3", "800x600", "0.5", "3", 800, 600},
      {',', "x1=0,5:3,25", "16X32", "0.5", "3.25", 16, 32},
      {':', "x1=-1:5:3:5", "016x016", "-1.5", "3.5", 16, 16},
      {':', "x1=-3:5:-1", "16x7", "-3.5", "-1", 16, 7},
      {'.', "x1= -1e2 : 1e2 ", "3x4", "-100", "100", 3, 4},
  };
  for (const auto& test : cases) {
    DecimalSeparatorChar = test.separator;
    BasinTexts texts = Texts(test.across, "x2=0:1");
    texts.size = test.size;
    const BasinGrid map = ReadBasinArguments(texts);
    // The expected texts are written with '.', so the separator must be back before TextToExtended
    // reads them, and not before the arguments have been read.
    DecimalSeparatorChar = '.';
    EXPECT_EQ(Hex(map.across.lo), Hex(TextToExtended(test.lo))) << test.across;
    EXPECT_EQ(Hex(map.across.hi), Hex(TextToExtended(test.hi))) << test.across;
    EXPECT_EQ(map.width, test.width) << test.size;
    EXPECT_EQ(map.height, test.height) << test.size;
  }
}

// Each case spoils one field of otherwise valid texts, so the message can come from that field
// alone. "0:5:3" under ':' is ambiguous, as it reads as 0 to 5.3 or as 0.5 to 3. "1:1.0" is empty
// because the ends are compared as values, not as texts. The ends of "-1e4932:1e4932" both fit an
// extended real, but their distance of 2e4932 does not. "1/601" is measured against the default
// height of 600.
TEST_F(BasinArgumentsTest, RefusesWhatMakesNoMap) {
  const struct {
    const char* option;
    // A pointer to member lets one table reach any of the text fields; the loop writes the bad
    // text through it.
    std::string BasinTexts::*field;
    const char* text;
    const char* message;
    char separator = '.';
  } cases[] = {
      {"--x", &BasinTexts::across, "x1=0:5:3", "--x: '0:5:3' reads as a range LO:HI of two numbers in more than one way", ':'},
      {"--x", &BasinTexts::across, "x1=3:0.5", "--x: the range '3:0.5' is reversed"},
      {"--x", &BasinTexts::across, "x1=1:1", "--x: the range '1:1' is empty"},
      {"--x", &BasinTexts::across, "x1=1:1.0", "--x: the range '1:1.0' is empty"},
      {"--x", &BasinTexts::across, "x1=-1e4932:1e4932", "--x: the range '-1e4932:1e4932' is too wide"},
      {"--x", &BasinTexts::across, "x4=0:1", "--x: 'x4' is not a coordinate"},
      {"--x", &BasinTexts::across, "X1=0:1", "--x: 'X1' is not a coordinate"},
      {"--x", &BasinTexts::across, "0:1", "--x: expected NAME=LO:HI, got '0:1'"},
      {"--x", &BasinTexts::across, "x1=0", "--x: '0' is not a range LO:HI"},
      {"--x", &BasinTexts::across, "x1=a:1", "--x: 'a:1' is not a range LO:HI"},
      {"--x", &BasinTexts::across, "x1=", "--x: '' is not a range LO:HI"},
      {"--y", &BasinTexts::down, "x1=0:1", "--y: x1 is already varied by --x"},
      {"--y", &BasinTexts::down, "x2=1:0", "--y: the range '1:0' is reversed"},
      {"--a", &BasinTexts::a, "1,5", "--a: '1,5' is not a valid floating point value"},
      {"--c", &BasinTexts::c, "", "--c: '' is not a valid floating point value"},
      {"--limit", &BasinTexts::iterationLimit, "0", "--limit: the iteration limit must be at least 1"},
      {"--limit", &BasinTexts::iterationLimit, "1e3", "--limit: '1e3' is not a valid integer value"},
      {"--size", &BasinTexts::size, "0x600", "--size: '0x600' has no pixels"},
      {"--size", &BasinTexts::size, "800x-1", "--size: '800x-1' is not a size WxH"},
      {"--size", &BasinTexts::size, "800", "--size: '800' is not a size WxH"},
      {"--size", &BasinTexts::size, "0x20x600", "--size: '0x20x600' is not a size WxH"},
      {"--size", &BasinTexts::size, "+800x600", "--size: '+800x600' is not a size WxH"},
      {"--size", &BasinTexts::size, "800x 600", "--size: '800x 600' is not a size WxH"},
      {"--part", &BasinTexts::part, "0x1/3", "--part: '0x1/3' is not a part K/N"},
      {"--part", &BasinTexts::part, "+1/3", "--part: '+1/3' is not a part K/N"},
      {"--part", &BasinTexts::part, " 1/3", "--part: ' 1/3' is not a part K/N"},
      {"--part", &BasinTexts::part, "1/$3", "--part: '1/$3' is not a part K/N"},
      {"--part", &BasinTexts::part, "1/601", "--part: '1/601' has more bands than the 600 rows of the map"},
      {"--size", &BasinTexts::size, "800x600x", "--size: '800x600x' is not a size WxH"},
      {"--size", &BasinTexts::size, "100000x100000", "--size: '100000x100000' has more than"},
      {"--colours", &BasinTexts::colours, "", "--colours: '' is not a colour rule; one of first-met, root, iterations, value:x1, value:x2, value:x3 is"},
  };
  for (const auto& test : cases) {
    BasinTexts texts = Texts("x1=0:1", "x2=0:1");
    texts.*test.field = test.text;
    DecimalSeparatorChar = test.separator;
    try {
      ReadBasinArguments(texts);
      ADD_FAILURE() << test.option << " " << test.text << " was taken";
    } catch (const BasinInputError& error) {
      // Compares just the start of the message, so a case may leave out its end, as the one for
      // 100000x100000 does with the number of pixels allowed.
      EXPECT_TRUE(std::string(error.what()).starts_with(test.message))
          << test.option << " " << test.text << ": " << error.what();
    }
  }
}

// Over x1 across and a up: what --fix may not name, or not say.
TEST_F(BasinArgumentsTest, RefusesFixesThatMakeNoMap) {
  const struct {
    std::vector<std::string> fixes;
    const char* message;
  } cases[] = {
      {{"x1=0.7"}, "--fix: x1 is already varied by --x"},
      {{"a=0.7"}, "--fix: a is already varied by --y"},
      {{"x3=1", "b=1", "x3=2"}, "--fix: x3 is fixed twice"},
      {{"x3=abc"}, "--fix: 'abc' is not a valid floating point value"},
      {{"x3="}, "--fix: '' is not a valid floating point value"},
      {{"x3"}, "--fix: expected NAME=VALUE, got 'x3'"},
      {{"d=1"}, "--fix: 'd' is not a coordinate or a parameter"},
      {{"A=1"}, "--fix: 'A' is not a coordinate or a parameter"},
  };
  for (const auto& test : cases) {
    // The down axis varies a parameter here, so fixing a is refused just as fixing x1 is.
    BasinTexts texts = Texts("x1=0:1", "a=0:1");
    texts.fixed = test.fixes;
    try {
      ReadBasinArguments(texts);
      ADD_FAILURE() << test.message << " was taken";
    } catch (const BasinInputError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(test.message)) << error.what();
    }
  }
}

// Every quantity that no axis varies is at its --fix value, or else at the
// window's: a parameter from --a, --b, --c, a coordinate at its start value.
TEST_F(BasinArgumentsTest, FixesEveryQuantityThatNoAxisVaries) {
  // Parameters follow the coordinates in the numbering, with a, b and c at 3, 4 and 5, so c across
  // gives 5. The fixed b=1.5 wins over the window's 2, a comes from its own option, and x1,
  // neither varied nor fixed, keeps its start value of 1.
  BasinTexts texts = Texts("c=0.5:3", "x2=0:1");
  texts.a = "7";
  texts.fixed = {"b=1.5", "x3=-2"};
  const BasinGrid grid = ReadBasinArguments(texts);
  EXPECT_EQ(grid.across.coordinate, 5);
  EXPECT_EQ(grid.down.coordinate, 1);
  EXPECT_TRUE(grid.VariesParameters());
  EXPECT_EQ(Hex(grid.a), Hex(7));
  EXPECT_EQ(Hex(grid.b), Hex(1.5L));
  EXPECT_EQ(Hex(grid.x[0]), Hex(1));
  EXPECT_EQ(Hex(grid.x[2]), Hex(-2));
}

TEST_F(BasinArgumentsTest, RefusesAMapLargerThanTheMemory) {
  // The most pixels that root numbers allow, far beyond what is needed here.
  BasinTexts texts = Texts("x1=0:1", "x2=0:1");
  texts.size = "65535x65537";
  // At 12 bytes a pixel, 65535 x 65537 = 4294967295 pixels need just under 49152 MiB, which the
  // message rounds down to 49151. The products are taken in double so that they cannot overflow an
  // integer.
  const double needed = 65535.0 * 65537.0 * 12;
  const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
  // With this much physical memory the map might be accepted, so there would be no refusal to
  // check.
  if (memory >= needed) GTEST_SKIP() << "this machine has the memory for it";
  try {
    ReadBasinArguments(texts);
    ADD_FAILURE() << "taken";
  } catch (const BasinInputError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("--size: '65535x65537' would need 49151 MiB, more than"))
        << error.what();
  }
}

// Passing the budget in makes the result independent of the machine, so the whole message can be
// compared. 1000 x 1000 pixels at 12 bytes are 12000000 bytes, shown as 11 MiB and over the 4 MiB
// given; 500 x 500 need 3000000 bytes and fit within 4194304.
TEST_F(BasinArgumentsTest, RefusesAMapOverTheMemoryBudget) {
  BasinTexts texts = Texts("x1=0:1", "x2=0:1");
  texts.size = "1000x1000";
  try {
    ReadBasinArguments(texts, 4 << 20);
    ADD_FAILURE() << "taken";
  } catch (const BasinInputError& error) {
    EXPECT_STREQ(error.what(),
                 "--size: '1000x1000' would need 11 MiB, more than the 4 MiB of memory that this "
                 "process can still have");
  }
  texts.size = "500x500";
  EXPECT_EQ(ReadBasinArguments(texts, 4 << 20).width, 500);
}

}  // namespace
}  // namespace newton3::basin
