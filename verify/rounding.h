// The direction a bound is rounded in, so that it stays a bound: down for a
// lower end, up for an upper one.
#pragma once

#include <mpfr.h>

namespace newton3::verify {

enum class Rounding { Down, Up };

// MPFR's rounding mode for it.
constexpr mpfr_rnd_t MpfrRounding(Rounding rounding) { return rounding == Rounding::Up ? MPFR_RNDU : MPFR_RNDD; }

}  // namespace newton3::verify
