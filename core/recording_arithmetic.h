// The arithmetic of a computation that must find its first fault without
// raising it.  It computes as UncheckedArithmetic, but tests the flags right
// after each operation, as CheckedArithmetic does, and records the first
// fault; from then on every operation returns 0 at once, so the computation
// ends soon and nothing later can overwrite what was recorded.  The fault
// flags must be clear, and firstFault 0, when a computation starts.
#pragma once

#include <cstdint>

#include "core/arithmetic_policies.h"
#include "core/arithmetic_unit.h"
#include "core/x87_sequences.h"

namespace newton3 {

struct RecordingArithmetic {

  // The deciding flag of the first fault (DecidingFaultFlag), or 0.
  static inline thread_local std::uint16_t firstFault = 0;

  static bool Stopped() { return firstFault != 0; }

#define NEWTON3_RECORDING_BINARY(name, instruction)              \
  static Extended name(Extended x, Extended y) {                 \
    if (Stopped()) return 0;                                     \
    std::uint16_t sw;                                            \
    asm volatile(instruction " %%st(1), %%st\n\tfnstsw %%ax"     \
                 : "=t"(x), "=a"(sw)                             \
                 : "0"(x), "u"(y));                              \
    if (sw & FaultFlags) [[unlikely]]                            \
      firstFault = DecidingFaultFlag(sw);                        \
    return x;                                                    \
  }
  NEWTON3_RECORDING_BINARY(Add, "fadd")
  NEWTON3_RECORDING_BINARY(Sub, "fsub")
  NEWTON3_RECORDING_BINARY(Mul, "fmul")
  NEWTON3_RECORDING_BINARY(Div, "fdiv")
#undef NEWTON3_RECORDING_BINARY

  static Extended Ln(Extended x) {
    if (Stopped()) return 0;
    std::uint16_t sw;
    asm volatile(NEWTON3_X87_LN "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)");
    if (sw & FaultFlags) [[unlikely]]
      firstFault = DecidingFaultFlag(sw);
    return x;
  }

  // Every fault of the exponential is its overflow, as ExtExp reports it.
  static Extended Exp(Extended x) {
    if (Stopped()) return 0;
    std::uint16_t sw;
    asm volatile(NEWTON3_X87_EXP "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)", "st(2)");
    if (sw & FaultFlags) [[unlikely]]
      firstFault = OverflowFlag;
    return x;
  }

  // FCOS and FSIN do not fault on the finite arguments they accept.
  static void CosSin(Extended x, Extended* cos, Extended* sin) {
    if (Stopped()) {
      *cos = *sin = 0;
      return;
    }
    UncheckedArithmetic::CosSin(x, cos, sin);
  }

  // ExtPow's paths, in ExtPow's order.
  static Extended PowSharingLn(Extended base, Extended exponent, Extended* ln, bool* lnComputed) {
    *lnComputed = false;
    if (Stopped()) return 0;
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (std::int32_t n; UncheckedArithmetic::SmallInteger(exponent, &n)) return IntPow(base, n);
    *ln = Ln(base);
    *lnComputed = true;
    return Exp(Mul(exponent, *ln));
  }

  static Extended Pow(Extended base, Extended exponent) {
    Extended ln;
    bool lnComputed;
    return PowSharingLn(base, exponent, &ln, &lnComputed);
  }

  static Extended IntPow(Extended base, std::int32_t n) {
    Extended y = 1, p = base;
    std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    for (;;) {
      const bool bit = k & 1u;
      k >>= 1;
      if (bit) y = Mul(y, p);
      if (k == 0) break;
      p = Mul(p, p);
    }
    return n < 0 ? Div(1, y) : y;
  }
};

}  // namespace newton3
