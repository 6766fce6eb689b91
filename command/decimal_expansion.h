// The digit generation on the ten bytes of an extended real.  An x87 load
// may change a pattern that no arithmetic produces (an unnormal, a
// pseudo-NaN), so tests and the fuzzer hand such patterns over as bits.
#pragma once

#include "command/number_text.h"
#include "core/extended.h"

namespace newton3 {

// ToDecimalExpansion(x, precision) for the x with these bits.  Unnormals are
// taken by their value; pseudo-infinities and pseudo-NaNs are NaNs.
DecimalExpansion BitsToDecimalExpansion(ExtendedBits bits, int precision);

}  // namespace newton3
