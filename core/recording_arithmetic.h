// The arithmetic of a computation that must find its first fault without
// raising it.  It runs CheckedArithmetic's instructions, the elementary
// functions' included (elementary_paths.h), testing the flags right after
// each operation as it does, but records the first fault; from then on
// every operation returns 0 at once, so the computation ends soon and nothing
// later can overwrite what was recorded.  The fault
// flags must be clear, and firstFault 0, when a computation starts.
#pragma once

#include <cstdint>

#include "core/arithmetic_policies.h"
#include "core/arithmetic_unit.h"
#include "core/elementary_paths.h"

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
      Report(sw);                                                \
    return x;                                                    \
  }
  NEWTON3_RECORDING_BINARY(Add, "fadd")
  NEWTON3_RECORDING_BINARY(Sub, "fsub")
  NEWTON3_RECORDING_BINARY(Mul, "fmul")
  NEWTON3_RECORDING_BINARY(Div, "fdiv")
#undef NEWTON3_RECORDING_BINARY

  // The deciding flag of the faulting operation's status word.
  static void Report(std::uint16_t sw) { firstFault = DecidingFaultFlag(sw); }

  // ExtLn: the unit's entry test, then the logarithm.
  static Extended Ln(Extended x) {
    if (Stopped()) return 0;
    BeginCheckedComputation();
    return detail::ElementaryPaths<RecordingArithmetic>::Ln(x);
  }

  // FCOS and FSIN do not fault on the finite arguments they accept.
  static void CosSin(Extended x, Extended* cos, Extended* sin) {
    if (Stopped()) {
      *cos = *sin = 0;
      return;
    }
    UncheckedArithmetic::CosSin(x, cos, sin);
  }

  // ExtPow's very instructions.
  static Extended PowSharingLn(Extended base, Extended exponent, Extended* ln, bool* lnComputed) {
    return detail::ElementaryPaths<RecordingArithmetic>::PowSharingLn(base, exponent, ln, lnComputed);
  }

  static Extended Pow(Extended base, Extended exponent) {
    Extended ln;
    bool lnComputed;
    return PowSharingLn(base, exponent, &ln, &lnComputed);
  }
};

}  // namespace newton3
