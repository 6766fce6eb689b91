// An undecided line read back is the box it was written from, bit for bit:
// a search goes on where one stopped, over the same boxes.
#include "verify_io/roots_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "basin_io/basin_arguments.h"

namespace newton3::verify {
namespace {

TEST(RootsLinesTest, AnUndecidedLineReadsBackAsItsBox) {
  const Extended tenth = 0.1L, next = std::nextafter(tenth, 1.0L);
  const SearchBox boxes[] = {
      {{{1, 2}, {0.5L, 1}, {0.5L, 1}}},
      // Neighbours 1 ulp apart, whose texts need every digit.
      {{{tenth, next}, {std::nextafter(1.0L, 0.0L), 1}, {-3, std::nextafter(-3.0L, 0.0L)}}},
      {{{std::numeric_limits<Extended>::denorm_min(), 1e-4000L}, {1e4000L, 1e4001L}, {-1e-10L, 1e-10L}}},
      // Ends that need every digit and the longest exponents.
      {{{-1.2345678901234567891e-4940L, -1.2345678901234567e-4941L},
        {1.0987654321098765432e4931L, 1.1897314953572317649e4932L},
        {-1.2345678901234567891e-4000L, std::nextafter(-1.2345678901234567891e-4000L, 0.0L)}}},
  };
  for (const SearchBox& box : boxes) {
    const std::string line = UndecidedLine(box);
    EXPECT_LE(line.size(), LongestUndecidedLine) << line;
    const SearchBox back = ReadUndecidedLine("line", line);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(back[k].lo, box[k].lo) << line;
      EXPECT_EQ(back[k].hi, box[k].hi) << line;
    }
  }
}

TEST(RootsLinesTest, RefusesALineThatIsNotAnUndecidedOne) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"proven\t1\t2\t3\t1e-30", "line 7: not a line 'undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI'"},
      {"undecided\tx1=1:2\tx2=1:2", "line 7: not a line 'undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI'"},
      {"undecided\tx1=1:2\tx2=2:1\tx3=1:2", "line 7: the range 'x2=2:1' is reversed: LO must be below HI"},
  };
  for (const Case& test : cases) {
    try {
      ReadUndecidedLine("line 7", test.line);
      ADD_FAILURE() << test.line << ": read";
    } catch (const basin::BasinInputError& error) {
      EXPECT_STREQ(error.what(), test.message) << test.line;
    }
  }
}

}  // namespace
}  // namespace newton3::verify
