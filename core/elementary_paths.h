// The logarithm, exponential and powers of elementary.h, written once over
// what a fault does, so that the raising functions (elementary.cpp) and the
// arithmetic that records its first fault (recording_arithmetic.h) run the
// very same instructions in the same order, and find the same first fault.
//
// `Faults` supplies:
//   static bool Stopped()              a fault was recorded: return 0 at once
//   static void Report(std::uint16_t)  the status word of a faulting operation
//   static Extended Mul(x, y), Div(x, y)  the checked or recording operations
#pragma once

#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/extended.h"
#include "core/x87_sequences.h"

namespace newton3 {

Extended ExtFrac(Extended x);

namespace detail {

inline constexpr std::uint16_t TruncatingWord = MaskedForm(TruncatingControlWord);

template <class Faults>
struct ElementaryPaths {
  static Extended Ln(Extended x) {
    if (Faults::Stopped()) return 0;
    std::uint16_t sw;
    asm volatile(NEWTON3_X87_LN "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)");
    if (sw & FaultFlags) [[unlikely]]
      Faults::Report(sw);
    return x;
  }

  // The only faults possible from a finite x are overflows: of x * log2(e)
  // (the NaN that follows from it sets the invalid flag as well) and of
  // FSCALE; every one is reported as the overflow.
  static Extended Exp(Extended x) {
    if (Faults::Stopped()) return 0;
    std::uint16_t sw;
    asm volatile(NEWTON3_X87_EXP "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)", "st(2)");
    if (sw & FaultFlags) [[unlikely]]
      Faults::Report(OverflowFlag);
    return x;
  }

  static std::int64_t Trunc(Extended x) {
    if (Faults::Stopped()) return 0;
    BeginCheckedComputation();
    std::uint16_t saved, sw;
    std::int64_t result;
    asm volatile(
        "fnstcw %1\n\t"
        "fldcw %3\n\t"
        "fistpll %2\n\t"  // pops x
        "fldcw %1\n\t"
        "fnstsw %%ax"
        : "=a"(sw), "=m"(saved), "=m"(result)
        : "m"(TruncatingWord), "t"(x)
        : "st");
    if (sw & FaultFlags) [[unlikely]]
      Faults::Report(sw);
    return result;
  }

  static Extended IntPow(Extended base, std::int32_t n) {
    if (Faults::Stopped()) return 0;
    BeginCheckedComputation();
    Extended y = 1;
    if (n == 0) return y;
    std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    Extended p = base;
    for (;;) {
      const bool bit = k & 1u;
      k >>= 1;
      if (bit) y = Faults::Mul(y, p);
      if (k == 0) break;
      p = Faults::Mul(p, p);
    }
    return n < 0 ? Faults::Div(1.0L, y) : y;
  }

  // ExtFrac leaves the invalid flag of an infinite exponent for the
  // logarithm's test to find, as it always has.
  static Extended PowSharingLn(Extended base, Extended exponent, Extended* lnOfBase, bool* lnComputed) {
    *lnComputed = false;
    if (Faults::Stopped()) return 0;
    BeginCheckedComputation();
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (ExtFrac(exponent) == 0 && Abs(exponent) <= LargestIntegerPathExponent)
      return IntPow(base, static_cast<std::int32_t>(Trunc(exponent)));
    *lnOfBase = Ln(base);
    *lnComputed = true;
    return Exp(Faults::Mul(exponent, *lnOfBase));
  }
};

}  // namespace detail
}  // namespace newton3
