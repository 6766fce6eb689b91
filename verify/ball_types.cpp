/*
 * Raises a ball to a signed whole power through a FLINT integer, and tests a box's balls for
 * finiteness.
 */
#include "verify/ball_types.h"

namespace newton3::verify {

void PowerOfWhole(arb_t out, const arb_t base, long n, long prec) {
  Integer exponent;
  fmpz_set_si(exponent.get(), n);
  arb_pow_fmpz(out, base, exponent.get(), prec);
}

bool IsFinite(const BallBox& box) {
  for (const Ball& ball : box)
    if (!arb_is_finite(ball.get())) return false;
  return true;
}

}  // namespace newton3::verify
