// Two ways to run the same formulas, for code written once over both.
//
// CheckedArithmetic raises at the faulting operation, so the first fault in
// the order written decides the class; the elementary functions are
// elementary.h's, which raise likewise.  UncheckedArithmetic computes with the
// faults masked and leaves them in the status flags; it gives the same values
// wherever nothing faults, and its user tests the flags afterwards and, where
// they cannot tell which fault came first, recomputes with every operation
// tested (recording_arithmetic.h).
#pragma once

#include <cstdint>

#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/extended.h"
#include "core/x87_sequences.h"

namespace newton3 {

struct CheckedArithmetic {
  static Extended Add(Extended x, Extended y) { return newton3::Add(x, y); }
  static Extended Sub(Extended x, Extended y) { return newton3::Sub(x, y); }
  static Extended Mul(Extended x, Extended y) { return newton3::Mul(x, y); }
  static Extended Div(Extended x, Extended y) { return newton3::Div(x, y); }
};

struct UncheckedArithmetic {
  static Extended Add(Extended x, Extended y) { return x + y; }
  static Extended Sub(Extended x, Extended y) { return x - y; }
  static Extended Mul(Extended x, Extended y) { return x * y; }
  static Extended Div(Extended x, Extended y) { return x / y; }

  static Extended Ln(Extended x) {
    asm(NEWTON3_X87_LN : "=t"(x) : "0"(x) : "st(1)");
    return x;
  }
  static Extended Exp(Extended x) {
    asm(NEWTON3_X87_EXP : "=t"(x) : "0"(x) : "st(1)", "st(2)");
    return x;
  }
  // FCOS and FSIN themselves: FSINCOS is not a substitute, as on some
  // processors its results differ from theirs in the last bit.  Refuses the
  // same arguments.
  static void CosSin(Extended x, Extended* cos, Extended* sin) {
    if (!(Abs(x) < TwoTo63)) {
      *cos = *sin = 0;
      return;
    }
    asm("fcos" : "=t"(*cos) : "0"(x));
    asm("fsin" : "=t"(*sin) : "0"(x));
  }

  // ExtPow's tests in ExtPow's order.  Whether the exponent is zero, whether
  // it is integral, and which integer, are read off its bits: ExtFrac and
  // ExtTrunc would switch the control word, and a compare on the unit there
  // cost the iteration a per cent or two.  The exponent must be the result of
  // an operation, so in the canonical encoding, whose bits are all zero
  // exactly when it equals 0.
  static Extended PowSharingLn(Extended base, Extended exponent, Extended* ln, bool* lnComputed) {
    *lnComputed = false;
    const ExtendedBits bits = BitsOf(exponent);
    if ((bits.signExponent & ExponentMask) == 0 && bits.significand == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (std::int32_t n; SmallInteger(bits, &n)) return IntPow(base, n);
    *ln = Ln(base);
    *lnComputed = true;
    return Exp(exponent * *ln);
  }

  static Extended Pow(Extended base, Extended exponent) {
    Extended ln;
    bool lnComputed;
    return PowSharingLn(base, exponent, &ln, &lnComputed);
  }

  // Whether the value of these bits is an integer of magnitude at most
  // 2^31 - 1, and which.  It is significand * 2^(e - 63): integral when the
  // 63 - e bits below the binary point are zero.
  static bool SmallInteger(ExtendedBits bits, std::int32_t* n) {
    const int e = (bits.signExponent & ExponentMask) - ExponentBias;
    if (e < 0 || e >= IntegerPathBits || (bits.significand << (e + 1)) != 0) return false;
    const auto magnitude = static_cast<std::int32_t>(bits.significand >> (63 - e));
    *n = (bits.signExponent & SignBit) ? -magnitude : magnitude;
    return true;
  }

  static Extended IntPow(Extended base, std::int32_t n) {
    Extended y = 1, p = base;
    std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    for (;;) {
      const bool bit = k & 1u;
      k >>= 1;
      if (bit) y = y * p;
      if (k == 0) break;
      p = p * p;
    }
    return n < 0 ? 1 / y : y;
  }
};

}  // namespace newton3
