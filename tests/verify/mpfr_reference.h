// An independent reference for the proofs: the system's root by Newton's
// method in GNU MPFR at 256 bits, written afresh from the formulas, and the
// numbers printed beside a proven root checked against it.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

#include "core/extended.h"

namespace newton3::verify::testing {

inline constexpr mpfr_prec_t ReferenceBits = 256;

struct Mp {
  Mp() { mpfr_init2(v, ReferenceBits); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp&) = delete;
  Mp& operator=(const Mp&) = delete;
  mpfr_t v;
};

// Exactly, and without the unit: its start-up state traps what MPFR's own
// conversion of a long double may raise.
void SetExact(Mp& out, Extended x);

// A text as the program writes numbers (separator ".", exponent "E" or
// "e"), to 256 bits.
void SetText(Mp& out, const std::string& text);

// Newton's method from x, in place, with a, b, c exact and 1/b to 256 bits.
// False when a step is not finite.
bool MpfrNewton(Extended a, Extended b, Extended c, Mp (&x)[3]);
// The same from an extended start.
bool MpfrNewton(Extended a, Extended b, Extended c, const Extended (&start)[3], Mp (&x)[3]);

// |printed - root| <= radius, the two texts as the program writes them.
::testing::AssertionResult TextWithin(const std::string& printed, const Mp& root, const std::string& radius);

// The result box's text of `iterate` has `correctDigits` right: it lies
// within 10^(E-K)/2 of the root, 10^(E-1) <= |text| < 10^E.
::testing::AssertionResult DigitsCorrect(Extended iterate, int correctDigits, const Mp& root);

// `ulps` is the least whole n with |iterate - root| <= n * s, s the gap
// between the extended reals where the iterate lies, as nextafter finds it.
::testing::AssertionResult UlpsCount(Extended iterate, const std::string& ulps, const Mp& root);

}  // namespace newton3::verify::testing
