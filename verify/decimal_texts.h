// Decimal texts of exact binary values, each rounded in a stated direction,
// with the decimal separator of every number text (DecimalSeparatorChar).
#pragma once

#include <arb.h>

#include <optional>
#include <string>

#include "verify/rounding.h"

namespace newton3::verify {

// The digits a proven root is written with.
inline constexpr int RootDigits = 30;

// x correctly rounded to `digits` significant digits, trailing zeros kept:
// fixed notation for 1e-4 <= |x| < 10^digits after rounding, else
// d.ddd...E<exponent> as the result box writes it.  x must be finite.
std::string RoundedText(const arf_t x, int digits);

// RoundedText of the ball's midpoint, and into `distance` a bound of the
// distance from the exact value of that text to every point of the ball,
// never below the truth: what the radius printed beside the text must
// cover.  The ball must be finite.
std::string RoundedTextWithin(const arb_t ball, int digits, arf_t distance);

// The exact value of a decimal, sign * 0.d1d2... * 10^exponent (ASCII
// digits; none for zero), enclosed at `prec` bits.
void DecimalBall(arb_t out, bool negative, const std::string& digits, long exponent, long prec);

// Into `out`, a bound of |v - x| for every v in `value` and x in `ball`,
// never below the truth.
void FarthestDistance(arf_t out, const arb_t value, const arb_t ball);

// True when every point of the ball has the same RoundedText; false for a
// ball that is not finite.
bool SameRoundedText(const arb_t ball, int digits);

// As printf's "%.3g" writes it (e-notation for exponents below -4 or from 3
// on), but rounded in the given direction so that a bound stays a bound, and
// with the decimal separator.  x must be finite and not negative.
std::string ThreeDigitText(const arf_t x, Rounding rounding);

// x rounded to `digits` significant digits, to nearest or in the direction
// given (towards minus or plus infinity), trailing zeros dropped, in
// RoundedText's notation.  x must be finite.
std::string ShortText(const arf_t x, int digits, std::optional<Rounding> rounding = std::nullopt);


}  // namespace newton3::verify
