// The start point of each pixel against GNU MPFR: each operation of the
// documented formula rounded to 64 bits, to nearest, in the written order.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <string>

#include "basin/basin_pixel.h"
#include "command/decimal_separator.h"
#include "command/extended_hex.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"

namespace newton3::cli {
namespace {

// Owns one MPFR number with a 64-bit significand, the precision of the extended type, so each
// operation stored in it is rounded once to that width. Copying is off because two owners would
// clear the same number.
class Emulated {
 public:
  // mpfr_init2 sets the value to NaN, so a number used before it is computed shows up in the
  // result.
  Emulated() { mpfr_init2(value_, 64); }
  explicit Emulated(Extended x) : Emulated() { mpfr_set_ld(value_, x, MPFR_RNDN); }
  Emulated(const Emulated&) = delete;
  ~Emulated() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }
  Extended ToExtended() const { return mpfr_get_ld(value_, MPFR_RNDN); }

 private:
  mpfr_t value_;
};

// lo + (hi - lo) * ((2i + 1) / (2n)), or hi - ... from the top.
Extended Expected(Extended lo, Extended hi, std::int32_t index, std::int32_t count, bool fromTop) {
  Emulated low(lo), high(hi), width, fraction, offset, result, twiceIndex, twiceCount;
  // Widened before doubling: with 2147483647 cells, 2n is 4294967294, which a 32-bit integer
  // cannot hold.
  mpfr_set_si(twiceIndex.get(), 2 * static_cast<long>(index) + 1, MPFR_RNDN);
  mpfr_set_si(twiceCount.get(), 2 * static_cast<long>(count), MPFR_RNDN);
  mpfr_sub(width.get(), high.get(), low.get(), MPFR_RNDN);
  mpfr_div(fraction.get(), twiceIndex.get(), twiceCount.get(), MPFR_RNDN);
  mpfr_mul(offset.get(), width.get(), fraction.get(), MPFR_RNDN);
  if (fromTop)
    mpfr_sub(result.get(), high.get(), offset.get(), MPFR_RNDN);
  else
    mpfr_add(result.get(), low.get(), offset.get(), MPFR_RNDN);
  return result.ToExtended();
}

TEST(BasinStartPointTest, IsTheCellCentreRoundedOperationByOperation) {
  ResetArithmeticUnit();
  // The range texts below are written with a point.
  DecimalSeparatorChar = '.';
  const struct {
    const char *lo, *hi;
    std::int32_t count;
  } ranges[] = {
      {"0.1", "0.7", 3},
      {"-3.3", "1e-5", 1000},
      {"1e300", "3.000000000000000001e300", 7},
      {"-1", "1", 2147483647},
      {"0", "4", 4},
      {"-1e-4000", "1e-4000", 12345},
  };
  for (const auto& range : ranges) {
    const Extended lo = TextToExtended(range.lo), hi = TextToExtended(range.hi);
    // Across is x3, down is x1: the fixed x2 sits between them.
    basin::BasinGrid grid{};
    // Coordinates are numbered from 0 here, so 2 is x3 and 0 is x1.
    grid.across = {2, lo, hi};
    grid.down = {0, lo, hi};
    grid.x[1] = 42;
    grid.width = grid.height = range.count;
    // Both ends, their neighbours and the middle. Small counts repeat some: a count of 3 gives 0,
    // 1, 1, 1, 2.
    for (const std::int32_t index : {0, 1, range.count / 2, range.count - 2, range.count - 1}) {
      // A count of 1 would make count - 2 negative.
      if (index < 0) continue;
      Extended x[3];
      basin::StartPoint(grid, index, index, x);
      const std::string where = std::string(range.lo) + ":" + range.hi + " #" + std::to_string(index);
      // Comparing hexadecimal text makes a difference in the last bit both count and show in the
      // failure message.
      EXPECT_EQ(ExtendedToHex(x[2]), ExtendedToHex(Expected(lo, hi, index, range.count, false))) << where;
      EXPECT_EQ(ExtendedToHex(x[0]), ExtendedToHex(Expected(lo, hi, index, range.count, true))) << where;
      EXPECT_EQ(ExtendedToHex(x[1]), ExtendedToHex(42)) << where;
    }
  }
}

}  // namespace
}  // namespace newton3::cli
