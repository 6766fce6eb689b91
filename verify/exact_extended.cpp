#include "verify/exact_extended.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

namespace newton3::verify {
namespace {

constexpr int SignificandBits = 64;

// The exponent of the significand's last bit: a subnormal's exponent field
// is 0 but it scales as if it were 1.
long LastBitExponent(ExtendedBits bits) {
  const int biased = bits.signExponent & ExponentMask;
  return (biased == 0 ? 1 : biased) - ExponentBias - (SignificandBits - 1);
}

}  // namespace

void SetExactExtended(arf_t out, Extended x) {
  if (std::isnan(x)) {
    arf_nan(out);
    return;
  }
  if (std::isinf(x)) {
    x > 0 ? arf_pos_inf(out) : arf_neg_inf(out);
    return;
  }
  const ExtendedBits bits = BitsOf(x);
  arf_set_ui_2exp_si(out, bits.significand, LastBitExponent(bits));
  if (bits.signExponent & SignBit) arf_neg(out, out);
}

void SetExactExtended(arb_t out, Extended x) {
  SetExactExtended(arb_midref(out), x);
  mag_zero(arb_radref(out));
}

Extended ExtendedBound(const arf_t x, Rounding rounding) {
  const mpfr_rnd_t direction = MpfrRounding(rounding);
  mpfr_t value;
  mpfr_init2(value, std::numeric_limits<Extended>::digits);
  arf_get_mpfr(value, x, direction);
  const Extended result = mpfr_get_ld(value, direction);
  mpfr_clear(value);
  return result;
}

long BinaryExponent(Extended x) {
  int e = 0;
  std::frexp(x, &e);  // |x| = m * 2^e with 1/2 <= m < 1
  return e - 1;
}

long LastPlaceExponent(Extended x) { return LastBitExponent(BitsOf(x)); }

}  // namespace newton3::verify
