#include "core/elementary.h"

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"

namespace newton3 {
namespace {

constexpr std::uint16_t kTruncating = MaskedForm(TruncatingControlWord);
constexpr Extended kMaxInt32 = 2147483647;

Extended Ln(Extended x) {
  std::uint16_t sw;
  asm volatile(
      "fldln2\n\t"
      "fxch %%st(1)\n\t"
      "fyl2x\n\t"
      "fnstsw %%ax"
      : "=t"(x), "=a"(sw)
      : "0"(x)
      : "st(1)");
  CheckFaults(sw);
  return x;
}

// The only faults possible from a finite x are overflows: of x * log2(e)
// (the NaN that follows from it sets the invalid flag as well) and of FSCALE.
Extended Exp(Extended x) {
  std::uint16_t sw;
  asm volatile(
      "fldl2e\n\t"
      "fmulp\n\t"                // t
      "fld %%st(0)\n\t"
      "frndint\n\t"              // m, t
      "fxch %%st(1)\n\t"
      "fsub %%st(1), %%st\n\t"   // f = t - m, exact
      "f2xm1\n\t"
      "fld1\n\t"
      "faddp\n\t"                // h = (2^f - 1) + 1
      "fscale\n\t"               // h * 2^m
      "fstp %%st(1)\n\t"
      "fnstsw %%ax"
      : "=t"(x), "=a"(sw)
      : "0"(x)
      : "st(1)", "st(2)");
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

Extended ExtCos(Extended x) {
  std::uint16_t sw;
  asm volatile("fcos\n\tfnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x));
  return (sw & OutOfRangeFlag) ? 0.0L : x;
}

Extended ExtSin(Extended x) {
  std::uint16_t sw;
  asm volatile("fsin\n\tfnstsw %%ax" : "=t"(x), "=a"(sw) : "0"(x));
  return (sw & OutOfRangeFlag) ? 0.0L : x;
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
