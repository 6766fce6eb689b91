#include "core/elementary.h"

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/x87_sequences.h"

namespace newton3 {
namespace {

constexpr std::uint16_t kTruncating = MaskedForm(TruncatingControlWord);
constexpr Extended kMaxInt32 = 2147483647;

Extended Ln(Extended x) {
  std::uint16_t sw;
  asm volatile(NEWTON3_X87_LN "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)");
  CheckFaults(sw);
  return x;
}

// The only faults possible from a finite x are overflows: of x * log2(e)
// (the NaN that follows from it sets the invalid flag as well) and of FSCALE.
Extended Exp(Extended x) {
  std::uint16_t sw;
  asm volatile(NEWTON3_X87_EXP "fnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x) : "st(1)", "st(2)");
  if (sw & FaultFlags) [[unlikely]]
    RaiseFault(OverflowFlag);
  return x;
}

}  // namespace

Extended ExtLn(Extended x) {
  BeginCheckedComputation();
  return Ln(x);
}

Extended ExtExp(Extended x) {
  BeginCheckedComputation();
  return Exp(x);
}

// FCOS and FSIN refuse |x| >= 2^63 (C2 set, operand left unchanged).
Extended ExtCos(Extended x) {
  if (!(Abs(x) < TwoTo63)) return 0;
  asm("fcos" : "=t"(x) : "0"(x));
  return x;
}

Extended ExtSin(Extended x) {
  if (!(Abs(x) < TwoTo63)) return 0;
  asm("fsin" : "=t"(x) : "0"(x));
  return x;
}

Extended ExtFrac(Extended x) {
  std::uint16_t saved;
  asm volatile(
      "fnstcw %1\n\t"
      "fld %%st(0)\n\t"
      "fldcw %2\n\t"
      "frndint\n\t"
      "fldcw %1\n\t"
      "fsubr %%st(1), %%st\n\t"  // x - r; x and r are finite, nothing faults
      "fstp %%st(1)"
      : "=t"(x), "=m"(saved)
      : "m"(kTruncating), "0"(x)
      : "st(1)");
  return x;
}

std::int64_t ExtTrunc(Extended x) {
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
      : "m"(kTruncating), "t"(x)
      : "st");
  CheckFaults(sw);
  return result;
}

Extended ExtIntPow(Extended base, std::int32_t n) {
  BeginCheckedComputation();
  Extended y = 1;
  if (n == 0) return y;
  std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  Extended p = base;
  for (;;) {
    const bool bit = k & 1u;
    k >>= 1;
    if (bit) y = Mul(y, p);
    if (k == 0) break;
    p = Mul(p, p);
  }
  return n < 0 ? Div(1.0L, y) : y;
}

Extended ExtPowSharingLn(Extended base, Extended exponent, Extended* lnOfBase,
                         bool* lnComputed) {
  BeginCheckedComputation();
  *lnComputed = false;
  if (exponent == 0) return 1;
  if (base == 0 && exponent > 0) return 0;
  if (ExtFrac(exponent) == 0 && Abs(exponent) <= kMaxInt32)
    return ExtIntPow(base, static_cast<std::int32_t>(ExtTrunc(exponent)));
  *lnOfBase = Ln(base);
  *lnComputed = true;
  return Exp(Mul(exponent, *lnOfBase));
}

Extended ExtPow(Extended base, Extended exponent) {
  Extended ln;
  bool lnComputed;
  return ExtPowSharingLn(base, exponent, &ln, &lnComputed);
}

}  // namespace newton3
