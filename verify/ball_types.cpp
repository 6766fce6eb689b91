#include "verify/ball_types.h"

namespace newton3::verify {

void PowerOfWhole(arb_t out, const arb_t base, long n, long prec) {
  fmpz_t exponent;
  fmpz_init_set_si(exponent, n);
  arb_pow_fmpz(out, base, exponent, prec);
  fmpz_clear(exponent);
}

bool IsFinite(const BallBox& box) {
  for (const Ball& ball : box)
    if (!arb_is_finite(ball.get())) return false;
  return true;
}

}  // namespace newton3::verify
