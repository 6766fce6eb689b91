/*
 * Turns exact binary values into decimal texts in two steps: DigitsOf lets MPFR round to a digit
 * string with a decimal exponent, then Notation or Positional lays those out. RoundedTextWithin
 * also goes back the other way: DecimalBall encloses the decimal just printed, and
 * FarthestDistance bounds how far it lies from the points of the original ball.
 */
#include "verify/decimal_texts.h"

#include <mpfr.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "verify/ball_types.h"

namespace newton3::verify {
namespace {

constexpr int SmallestFixedExponent = -3;  // 0.0001 has decimal exponent -3
// Enough bits for a printed value and its distance from a root some 30
// digits in: the bound then exceeds the truth by a part in 2^150.
constexpr long DistancePrecision = 256;

struct Mpfr {
  explicit Mpfr(const arf_t x) {
    // Enough bits to hold x exactly.
    mpfr_init2(value, std::max<mpfr_prec_t>(2, static_cast<mpfr_prec_t>(arf_bits(x))));
    // Exact at this precision, so x is rounded just once, in mpfr_get_str; rounding twice could
    // change the last digit.
    arf_get_mpfr(value, x, MPFR_RNDN);
  }
  ~Mpfr() { mpfr_clear(value); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_t value;
};

struct Digits {
  bool negative;
  std::string digits;  // no sign, the first not "0" unless x is zero
  long exponent;       // x = 0.d1d2... * 10^exponent
};

// The exponent is the one after rounding: 9.99 to two digits gives "10" with exponent 2.
Digits DigitsOf(const arf_t x, int count, mpfr_rnd_t rounding) {
  Mpfr value(x);
  mpfr_exp_t exponent = 0;
  std::unique_ptr<char, void (*)(char*)> text(
      mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(count), value.value, rounding),
      mpfr_free_str);
  std::string digits = text.get();
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  return {negative, digits, static_cast<long>(exponent)};
}

// "12" with exponent 4 gives 1200, "1234" with exponent 2 gives 12.34, and "12" with exponent -1
// gives 0.012.
std::string Positional(const Digits& d) {
  std::string text = d.negative ? "-" : "";
  if (d.exponent >= 1) {
    const auto integerDigits = static_cast<std::size_t>(d.exponent);
    text.append(d.digits, 0, std::min(integerDigits, d.digits.size()));
    if (integerDigits > d.digits.size()) text.append(integerDigits - d.digits.size(), '0');
    if (integerDigits < d.digits.size()) {
      text += DecimalSeparatorChar;
      text.append(d.digits, integerDigits);
    }
    return text;
  }
  text += '0';
  text += DecimalSeparatorChar;
  text.append(static_cast<std::size_t>(-d.exponent), '0');
  return text + d.digits;
}

// RoundedText's notation for the digits of a value other than zero.
std::string Notation(const Digits& d, int digits) {
  if (d.exponent >= SmallestFixedExponent && d.exponent <= digits) return Positional(d);
  std::string text = d.negative ? "-" : "";
  text += d.digits[0];
  if (d.digits.size() > 1) {
    text += DecimalSeparatorChar;
    text.append(d.digits, 1);
  }
  text += 'E';
  // One less than d.exponent, because the separator stands after the first digit instead of before
  // it.
  text += IntegerToText(static_cast<std::int32_t>(d.exponent - 1));
  return text;
}

}  // namespace

std::string RoundedText(const arf_t x, int digits) {
  if (arf_is_zero(x)) return "0";
  return Notation(DigitsOf(x, digits, MPFR_RNDN), digits);
}

std::string RoundedTextWithin(const arb_t ball, int digits, arf_t distance) {
  Ball value;
  if (arf_is_zero(arb_midref(ball))) {
    // The new ball is still exactly zero, the value of the text "0", so the distance is the
    // largest absolute value in the ball.
    FarthestDistance(distance, value.get(), ball);
    return "0";
  }
  // The same digits make both the text and the ball, so the distance includes the error of
  // rounding to decimal.
  const Digits d = DigitsOf(arb_midref(ball), digits, MPFR_RNDN);
  DecimalBall(value.get(), d.negative, d.digits, d.exponent, DistancePrecision);
  FarthestDistance(distance, value.get(), ball);
  return Notation(d, digits);
}

void DecimalBall(arb_t out, bool negative, const std::string& digits, long exponent, long prec) {
  if (digits.empty()) {
    arb_zero(out);
    return;
  }
  Integer integer;
  fmpz_set_str(integer.get(), digits.c_str(), 10);
  arb_set_fmpz(out, integer.get());
  Ball scale;
  arb_set_ui(scale.get(), 10);
  // The digits are read as a whole number, so their count comes off the exponent: "15" with
  // exponent 1 is 15 * 10^-1. A negative power is inexact in binary, and the ball's radius covers
  // that.
  PowerOfWhole(scale.get(), scale.get(), exponent - static_cast<long>(digits.size()), prec);
  arb_mul(out, out, scale.get(), prec);
  if (negative) arb_neg(out, out);
}

void FarthestDistance(arf_t out, const arb_t value, const arb_t ball) {
  Ball difference;
  arb_sub(difference.get(), value, ball, DistancePrecision);
  // The subtraction's rounding error widens the ball and the bound is rounded up, so neither step
  // can lose distance.
  arb_get_abs_ubound_arf(out, difference.get(), DistancePrecision);
}

std::string ShortText(const arf_t x, int digits, std::optional<Rounding> rounding) {
  if (arf_is_zero(x)) return "0";
  Digits d = DigitsOf(x, digits, !rounding ? MPFR_RNDN : MpfrRounding(*rounding));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // Passes the digits asked for, not those left: 1200 at four digits is trimmed to "12" but stays
  // in fixed notation.
  return Notation(d, digits);
}

bool SameRoundedText(const arb_t ball, int digits) {
  if (!arb_is_finite(ball)) return false;
  // Rounding is monotonic: the two ends decide for every point between.
  ExactFloat lower, upper;
  arb_get_lbound_arf(lower.get(), ball, ARF_PREC_EXACT);  // the ends, exactly
  arb_get_ubound_arf(upper.get(), ball, ARF_PREC_EXACT);
  return RoundedText(lower.get(), digits) == RoundedText(upper.get(), digits);
}

std::string ThreeDigitText(const arf_t x, Rounding rounding) {
  if (arf_is_zero(x)) return "0";
  Digits d = DigitsOf(x, 3, MpfrRounding(rounding));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  // Taken after rounding: 999.5 rounded up has exponent 3 and becomes 1e+03.
  const long exponent = d.exponent - 1;  // x = d1.d2d3 * 10^exponent
  if (exponent >= -4 && exponent < 3) return Positional(d);
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text += DecimalSeparatorChar;
    text.append(d.digits, 1);
  }
  char tail[32];
  std::snprintf(tail, sizeof tail, "e%c%02ld", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text + tail;
}

}  // namespace newton3::verify
