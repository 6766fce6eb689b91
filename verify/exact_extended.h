// Extended reals into Arb exactly, bit for bit: the 64-bit significand and
// the exponent, subnormals included, never through a decimal text; and back,
// rounded in a stated direction.
#pragma once

#include <arb.h>

#include "core/extended.h"
#include "verify/rounding.h"

namespace newton3::verify {

// out := x exactly.  An infinity or a NaN gives Arb's own (never finite).
void SetExactExtended(arf_t out, Extended x);

// out := the point ball [x, x].
void SetExactExtended(arb_t out, Extended x);

// x rounded to an extended real in the given direction.
Extended ExtendedBound(const arf_t x, Rounding rounding);

// e such that 2^e <= |x| < 2^(e+1), for a finite x other than zero.
long BinaryExponent(Extended x);

// e such that 2^e is the spacing of the extended reals at x, the unit in its
// last place: 2^(BinaryExponent(x) - 63) for a normal x, 2^-16445 for a
// subnormal or zero.  x must be finite.
long LastPlaceExponent(Extended x);

}  // namespace newton3::verify
