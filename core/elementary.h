// The elementary operations on extended reals, defined by the x87
// instructions they name (FYL2X, F2XM1, FSCALE, FRNDINT, FSIN, FCOS), never by
// a C library function, whose values differ.  All raise on fault as the
// checked arithmetic does; underflow is silent throughout.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace newton3 {

// The power's integer path takes the whole exponents of fewer bits than
// this: |exponent| <= 2^31 - 1 = LargestIntegerPathExponent.
inline constexpr int IntegerPathBits = 31;
inline constexpr std::int32_t LargestIntegerPathExponent =
    static_cast<std::int32_t>((std::int64_t{1} << IntegerPathBits) - 1);

// base^exponent, tested in this order:
//   exponent = +-0                                       -> 1
//   base = +-0 and exponent > 0                          -> +0
//   exponent integral with |exponent| <= 2147483647      -> ExtIntPow
//   otherwise                                            -> ExtExp(exponent * ExtLn(base))
// So a negative base with a non-integral exponent raises EInvalidOp (in the
// logarithm), a zero base with a negative exponent EZeroDivide; overflow of a
// product, of the power, or of base^|n| before its reciprocal raises EOverflow,
// and base^|n| underflowing to zero before the reciprocal EZeroDivide.
Extended ExtPow(Extended base, Extended exponent);

// ExtPow that also hands back the ExtLn(base) its logarithm path computed:
// *lnOfBase is written exactly when that path ran.
Extended ExtPowSharingLn(Extended base, Extended exponent, Extended* lnOfBase, bool* lnComputed);

// Square-and-multiply from the lowest bit of |n|; for n < 0 the reciprocal of
// base^|n| is taken last.  Raises EOverflow / EZeroDivide as for ExtPow.
Extended ExtIntPow(Extended base, std::int32_t n);

// e^x: t = x * log2(e), m = t rounded to integral, 2^(t - m) by F2XM1, scaled
// by 2^m with FSCALE.  Raises EOverflow beyond the largest finite value; below
// the normal range the result becomes a denormal or zero silently.
Extended ExtExp(Extended x);

// ln 2 * log2(x) by one FYL2X.  Raises EZeroDivide for x = +-0, EInvalidOp
// for x < 0.
Extended ExtLn(Extended x);

// FCOS / FSIN on x; +0 when |x| >= 2^63, where the instruction refuses the
// operand.  Never raise on a finite argument.
Extended ExtCos(Extended x);
Extended ExtSin(Extended x);
inline constexpr Extended TwoTo63 = MakeExtended(0x403E, 0x8000000000000000ull);

// x - trunc(x), computed under TruncatingControlWord; exact, with the sign of
// x, 0 for integral x and for |x| >= 2^63.
Extended ExtFrac(Extended x);

// x rounded toward zero to a 64-bit integer.  Raises EInvalidOp outside the
// 64-bit range.
std::int64_t ExtTrunc(Extended x);

}  // namespace newton3
