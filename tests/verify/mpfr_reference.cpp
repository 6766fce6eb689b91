/*
 * Computes reference roots in 256-bit MPFR and judges printed numbers against them. MpfrNewton
 * solves x1 = x2^(x3-a), x2 = (x1-x3)/(x1*x3)^(1/b), x3 = x1*cos(1/(c*x2)) from a start the caller
 * puts in x, overwriting it with the result. The caller then hands that root to the checks, which
 * compare a text with its radius, a count of correct digits or a count of ulps, and explain a
 * failure in their message.
 */
#include "tests/verify/mpfr_reference.h"

#include <arb.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "command/number_text.h"
#include "verify/exact_extended.h"

namespace newton3::verify::testing {
namespace {

// Forty digits, for failure messages only; no check depends on this text.
std::string Text(const Mp& x) {
  char text[128];
  mpfr_snprintf(text, sizeof text, "%.40Rg", x.v);
  return text;
}

}  // namespace

void SetExact(Mp& out, Extended x) {
  arf_t value;
  arf_init(value);
  SetExactExtended(value, x);
  // An extended real has 64 significant bits, so nothing is rounded on the way into 256.
  arf_get_mpfr(out.v, value, MPFR_RNDN);
  arf_clear(value);
}

void SetText(Mp& out, const std::string& text) { mpfr_set_str(out.v, text.c_str(), 10, MPFR_RNDN); }

bool MpfrNewton(Extended pa, Extended pb, Extended pc, Mp (&x)[3]) {
  Mp a, invB, c, f[3], j[3][3], t, u, p, q, s, co, si, det, m[3][3];
  SetExact(a, pa);
  SetExact(t, pb);
  mpfr_ui_div(invB.v, 1, t.v, MPFR_RNDN);
  SetExact(c, pc);
  // There is no test for convergence: true means only that the steps stayed finite. Near a simple
  // root the correct digits about double each step, so a start good to 2 digits passes the 77 or
  // so of 256 bits after six.
  for (int step = 0; step < 12; ++step) {
    // f1, row 1
    mpfr_sub(t.v, x[2].v, a.v, MPFR_RNDN);
    mpfr_pow(p.v, x[1].v, t.v, MPFR_RNDN);
    mpfr_sub(f[0].v, x[0].v, p.v, MPFR_RNDN);
    mpfr_set_ui(j[0][0].v, 1, MPFR_RNDN);
    // The derivative by x2 is -(x3-a)*p/x2, with p the power itself; t still holds x3-a here and
    // is overwritten in row 2.
    mpfr_mul(s.v, p.v, t.v, MPFR_RNDN);
    mpfr_div(s.v, s.v, x[1].v, MPFR_RNDN);
    mpfr_neg(j[0][1].v, s.v, MPFR_RNDN);
    mpfr_log(s.v, x[1].v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, p.v, MPFR_RNDN);
    mpfr_neg(j[0][2].v, s.v, MPFR_RNDN);
    // f2, row 2
    mpfr_mul(t.v, x[0].v, x[2].v, MPFR_RNDN);
    mpfr_pow(q.v, t.v, invB.v, MPFR_RNDN);
    mpfr_sub(t.v, x[0].v, x[2].v, MPFR_RNDN);
    mpfr_div(s.v, t.v, q.v, MPFR_RNDN);
    mpfr_sub(f[1].v, x[1].v, s.v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, invB.v, MPFR_RNDN);  // (x1 - x3)/(b Q)
    mpfr_ui_div(t.v, 1, q.v, MPFR_RNDN);
    // x1 stands in both the difference and the power Q, so its derivative has two terms,
    // (x1-x3)/(b*Q*x1) - 1/Q. For x3 the difference changes sign, hence the sum further down.
    mpfr_div(u.v, s.v, x[0].v, MPFR_RNDN);
    mpfr_sub(j[1][0].v, u.v, t.v, MPFR_RNDN);
    mpfr_set_ui(j[1][1].v, 1, MPFR_RNDN);
    mpfr_div(u.v, s.v, x[2].v, MPFR_RNDN);
    mpfr_add(j[1][2].v, u.v, t.v, MPFR_RNDN);
    // f3, row 3
    mpfr_mul(t.v, c.v, x[1].v, MPFR_RNDN);
    mpfr_ui_div(u.v, 1, t.v, MPFR_RNDN);
    mpfr_sin_cos(si.v, co.v, u.v, MPFR_RNDN);
    mpfr_mul(t.v, co.v, x[0].v, MPFR_RNDN);
    mpfr_sub(f[2].v, x[2].v, t.v, MPFR_RNDN);
    mpfr_neg(j[2][0].v, co.v, MPFR_RNDN);
    // The angle 1/(c*x2) has the derivative -1/(c*x2^2), which makes the entry -x1*sin/(c*x2^2).
    mpfr_sqr(t.v, x[1].v, MPFR_RNDN);
    mpfr_mul(t.v, t.v, c.v, MPFR_RNDN);
    mpfr_div(s.v, si.v, t.v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, x[0].v, MPFR_RNDN);
    mpfr_neg(j[2][1].v, s.v, MPFR_RNDN);
    mpfr_set_ui(j[2][2].v, 1, MPFR_RNDN);
    // x -= J^-1 f by the adjugate.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        // Taking the indices cyclically builds the cofactor's sign in. For r = 0, k = 1 the rows
        // are 2, 0 and the columns 1, 2, giving j21*j02 - j22*j01, already negated and transposed.
        const int r1 = (k + 1) % 3, r2 = (k + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
        mpfr_mul(t.v, j[r1][c1].v, j[r2][c2].v, MPFR_RNDN);
        mpfr_mul(u.v, j[r1][c2].v, j[r2][c1].v, MPFR_RNDN);
        mpfr_sub(m[r][k].v, t.v, u.v, MPFR_RNDN);
      }
    // The first row of J times the first column of the adjugate.
    mpfr_set_zero(det.v, 1);
    for (int k = 0; k < 3; ++k) {
      mpfr_mul(t.v, j[0][k].v, m[k][0].v, MPFR_RNDN);
      mpfr_add(det.v, det.v, t.v, MPFR_RNDN);
    }
    for (int r = 0; r < 3; ++r) {
      mpfr_set_zero(s.v, 1);
      for (int k = 0; k < 3; ++k) {
        mpfr_mul(t.v, m[r][k].v, f[k].v, MPFR_RNDN);
        mpfr_add(s.v, s.v, t.v, MPFR_RNDN);
      }
      mpfr_div(s.v, s.v, det.v, MPFR_RNDN);
      // f, m and det are fixed by now, so changing x[r] does not disturb the rows still to come.
      mpfr_sub(x[r].v, x[r].v, s.v, MPFR_RNDN);
      // Catches a zero determinant as well as a power or logarithm of a negative x2, which ends in
      // NaN. On false x is left partly stepped.
      if (!mpfr_number_p(x[r].v)) return false;
    }
  }
  return true;
}

bool MpfrNewton(Extended a, Extended b, Extended c, const Extended (&start)[3], Mp (&x)[3]) {
  for (int k = 0; k < 3; ++k) SetExact(x[k], start[k]);
  return MpfrNewton(a, b, c, x);
}

::testing::AssertionResult TextWithin(const std::string& printed, const Mp& root, const std::string& radius) {
  Mp value, distance, bound;
  SetText(value, printed);
  SetText(bound, radius);
  mpfr_sub(distance.v, value.v, root.v, MPFR_RNDN);
  mpfr_abs(distance.v, distance.v, MPFR_RNDN);
  if (mpfr_lessequal_p(distance.v, bound.v)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << printed << " lies " << Text(distance) << " from the root "
                                       << Text(root) << ", beyond " << radius;
}

::testing::AssertionResult DigitsCorrect(Extended iterate, int correctDigits, const Mp& root) {
  const std::string printed = ExtendedToGeneralText(iterate);
  const int exponent = ToDecimalExpansion(iterate, 15).decimalExponent;
  Mp value, distance, bound;
  // The printed text is judged, not the iterate's own bits.
  SetText(value, printed);
  mpfr_sub(distance.v, value.v, root.v, MPFR_RNDN);
  mpfr_abs(distance.v, distance.v, MPFR_RNDN);
  // Half a unit of the last correct digit: for 1.7016 the exponent is 1, so 15 digits allow
  // 10^-14/2 = 5e-15. The power is taken with a positive exponent and inverted where needed.
  mpfr_ui_pow_ui(bound.v, 10, static_cast<unsigned long>(std::abs(exponent - correctDigits)), MPFR_RNDN);
  if (exponent - correctDigits < 0) mpfr_ui_div(bound.v, 1, bound.v, MPFR_RNDN);
  mpfr_div_2ui(bound.v, bound.v, 1, MPFR_RNDN);
  if (mpfr_lessequal_p(distance.v, bound.v)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << printed << " has not " << correctDigits << " digits of the root "
                                       << Text(root) << ": it lies " << Text(distance) << " from it";
}

::testing::AssertionResult UlpsCount(Extended iterate, const std::string& ulps, const Mp& root) {
  Mp value, distance, spacing, count;
  // Here the iterate's exact value counts, not its text.
  SetExact(value, iterate);
  mpfr_sub(distance.v, value.v, root.v, MPFR_RNDN);
  mpfr_abs(distance.v, distance.v, MPFR_RNDN);
  // The gap to the next extended real away from zero: |iterate| lies below
  // the next power of two, so this is the spacing where it lies.
  const Extended magnitude = std::fabs(iterate);
  SetExact(spacing, std::nextafter(magnitude, std::numeric_limits<Extended>::infinity()));
  SetExact(value, magnitude);
  mpfr_sub(spacing.v, spacing.v, value.v, MPFR_RNDN);
  mpfr_div(count.v, distance.v, spacing.v, MPFR_RNDN);
  // Rounding up gives the least whole count: 0.3 of a gap becomes 1, and only an exact hit stays
  // 0.
  mpfr_ceil(count.v, count.v);
  char text[128];
  mpfr_snprintf(text, sizeof text, "%.0Rf", count.v);
  if (ulps == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the iterate lies " << Text(distance) << " from the root "
                                       << Text(root) << ": " << text << " ulp of " << Text(spacing)
                                       << ", not " << ulps;
}

}  // namespace newton3::verify::testing
