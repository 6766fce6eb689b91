/*
 * Runs the shared paths of elementary_paths.h with a policy that throws at the first fault, so the
 * logarithm, exponential, truncation and powers either return a finished value or leave by
 * exception. Cosine, sine and fraction issue their instructions directly and test no flags.
 */
#include "core/elementary.h"

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary_paths.h"

namespace newton3 {
namespace {

// A fault raises at once.
struct Raising {
  // Constant false: Report throws, so no path ever continues past a fault and has to return early.
  static constexpr bool Stopped() { return false; }
  [[noreturn]] static void Report(std::uint16_t statusWord) { RaiseFault(statusWord); }
  static Extended Mul(Extended x, Extended y) { return newton3::Mul(x, y); }
  static Extended Div(Extended x, Extended y) { return newton3::Div(x, y); }
};

using Paths = detail::ElementaryPaths<Raising>;

}  // namespace

Extended ExtLn(Extended x) {
  // Paths::Ln and Paths::Exp test the flags without clearing them first, unlike Trunc, IntPow and
  // PowSharingLn, so the clearing is done here.
  BeginCheckedComputation();
  return Paths::Ln(x);
}

Extended ExtExp(Extended x) {
  BeginCheckedComputation();
  return Paths::Exp(x);
}

// FCOS and FSIN refuse |x| >= 2^63 (C2 set, operand left unchanged).
Extended ExtCos(Extended x) {
  // Written as a negated comparison so that a NaN also returns 0.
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
  // Rounds a copy of x toward zero and subtracts it: -2.75 gives r = -2 and returns -0.75.
  asm volatile(
      "fnstcw %1\n\t"
      "fld %%st(0)\n\t"
      "fldcw %2\n\t"
      "frndint\n\t"
      "fldcw %1\n\t"
      "fsubr %%st(1), %%st\n\t"  // x - r; x and r are finite, nothing faults
      "fstp %%st(1)"
      : "=t"(x), "=m"(saved)
      : "m"(detail::TruncatingWord), "0"(x)
      : "st(1)");
  return x;
}

std::int64_t ExtTrunc(Extended x) { return Paths::Trunc(x); }

Extended ExtIntPow(Extended base, std::int32_t n) { return Paths::IntPow(base, n); }

Extended ExtPowSharingLn(Extended base, Extended exponent, Extended* lnOfBase,
                         bool* lnComputed) {
  return Paths::PowSharingLn(base, exponent, lnOfBase, lnComputed);
}

Extended ExtPow(Extended base, Extended exponent) {
  Extended ln;
  bool lnComputed;
  return ExtPowSharingLn(base, exponent, &ln, &lnComputed);
}

}  // namespace newton3
