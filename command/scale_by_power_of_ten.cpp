// ScaleByPowerOfTen: at most three rounded operations, low powers first.  The
// order and the rounded constants are part of the result, which is in general
// not the correctly rounded value of v * 10^n.
#include <limits>

#include "command/number_text.h"
#include "command/powers_of_ten.h"

namespace newton3 {

Extended ScaleByPowerOfTen(Extended value, int n) {
  if (n == 0) return value;
  if (n >= ScaleLimit) return std::numeric_limits<Extended>::infinity();
  if (n <= -ScaleLimit) return 0.0L;

  const unsigned m = n > 0 ? static_cast<unsigned>(n) : static_cast<unsigned>(-n);
  const unsigned mid = m / 32 % 16;
  const unsigned high = m / 512;
  if (n > 0) {
    value = value * PowersLow[m % 32];
    if (mid != 0) value = value * PowersMid[mid];
    if (high != 0) value = value * PowersHigh[high];
  } else {
    value = value / PowersLow[m % 32];
    if (mid != 0) value = value / PowersMid[mid];
    if (high != 0) value = value / PowersHigh[high];
  }
  return value;
}

}  // namespace newton3
