// Not bit-exact, and not meant to be: this is only the yardstick.  Every
// operation the formulas need is here once, in the cheapest form that still
// computes the same formula (1*v is v, a pivot of exactly 1 divides nothing);
// nothing that only a fault check would need.
#include "core_floor.h"

#include <cstdint>
#include <cstring>

namespace newton3::bench {
namespace {

using Real = long double;

Real Ln(Real x) {
  asm("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(x) : "0"(x) : "st(1)");
  return x;
}

Real Exp(Real x) {
  asm("fldl2e\n\tfmulp\n\tfld %%st(0)\n\tfrndint\n\tfxch %%st(1)\n\tfsub %%st(1), %%st\n\t"
      "f2xm1\n\tfld1\n\tfaddp\n\tfscale\n\tfstp %%st(1)"
      : "=t"(x)
      : "0"(x)
      : "st(1)", "st(2)");
  return x;
}

Real Cos(Real x) {
  asm("fcos" : "=t"(x) : "0"(x));
  return x;
}

Real Sin(Real x) {
  asm("fsin" : "=t"(x) : "0"(x));
  return x;
}

Real Abs(Real x) { return __builtin_fabsl(x); }

// The power's integer path (an exponent that is a small integer), read off
// the exponent's bits.
bool SmallInteger(Real x, std::int32_t* n) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  const int e = (signExponent & 0x7FFF) - 16383;
  if (e < 0 || e > 30 || (significand << (e + 1)) != 0) return false;
  const auto magnitude = static_cast<std::int32_t>(significand >> (63 - e));
  *n = (signExponent & 0x8000) ? -magnitude : magnitude;
  return true;
}

Real IntPow(Real base, std::int32_t n) {
  Real y = 1, p = base;
  std::uint32_t k = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
  for (;;) {
    if (k & 1u) y *= p;
    k >>= 1;
    if (k == 0) break;
    p *= p;
  }
  return n < 0 ? 1 / y : y;
}

// The rows augmented by their right-hand sides J x - f: e[i][3].
using Rows = Real[3][4];

// Row 3 against the two normalised rows before it; its one free column O is
// its pivot.
template <int P1, int P2>
bool LastRow(const Rows& e, const Real (&n1)[4], const Real (&e2)[4], Real* next) {
  constexpr int O = 3 - P1 - P2;
  const Real r2 = 1 / e2[P2];
  const Real n2O = r2 * e2[O], n2R = r2 * e2[3];
  const Real g = n1[P2];
  const Real n1O = n1[O] - g * n2O, n1R = n1[3] - g * n2R;
  const Real w1 = e[2][P1], w2 = e[2][P2];
  const Real o3 = (e[2][O] - w1 * n1O) - w2 * n2O;
  if (o3 == 0) return false;
  const Real n3R = (1 / o3) * ((e[2][3] - w1 * n1R) - w2 * n2R);
  next[P1] = n1R - n1O * n3R;
  next[P2] = n2R - n2O * n3R;
  next[O] = n3R;
  return true;
}

// Row 2 against row 1, whose pivot column is P1; the pivot of row 2 is the
// larger of its free columns A < B, the lower on a tie.
template <int P1>
bool MiddleRow(const Rows& e, Real* next) {
  constexpr int A = P1 == 0 ? 1 : 0, B = P1 == 2 ? 1 : 2;
  Real n1[4];
  if constexpr (P1 == 0) {  // the pivot is the row's literal 1
    n1[A] = e[0][A], n1[B] = e[0][B], n1[3] = e[0][3];
  } else {
    const Real r1 = 1 / e[0][P1];
    n1[A] = r1 * e[0][A], n1[B] = r1 * e[0][B], n1[3] = r1 * e[0][3];
  }
  const Real w1 = e[1][P1];
  Real e2[4];
  e2[A] = e[1][A] - w1 * n1[A];
  e2[B] = e[1][B] - w1 * n1[B];
  e2[3] = e[1][3] - w1 * n1[3];
  if (Abs(e2[B]) > Abs(e2[A])) return LastRow<P1, B>(e, n1, e2, next);
  if (e2[A] != 0) return LastRow<P1, A>(e, n1, e2, next);
  return false;
}

}  // namespace

bool FloorIteration(const Real* x, Real a, Real b, Real c, Real eps, Real* next) {
  const Real x1 = x[0], x2 = x[1], x3 = x[2];
  Rows e;
  std::int32_t n;

  // The transcendental values first, while few others are live.
  const Real d = x3 - a;
  const Real lnX2 = Ln(x2);
  const Real P = SmallInteger(d, &n) ? IntPow(x2, n) : Exp(d * lnX2);
  const Real product = x1 * x3, exponent = 1 / b;
  const Real Q = SmallInteger(exponent, &n) ? IntPow(product, n) : Exp(exponent * Ln(product));
  const Real u = 1 / (c * x2);
  const Real cosU = Cos(u), sinU = Sin(u);

  // Row 1 (its Jacobian's first entry is 1): P = x2^(x3 - a).
  e[0][0] = 1;
  e[0][1] = -P * (d / x2);
  e[0][2] = lnX2 * -P;
  e[0][3] = ((x1 - (x1 - P)) + e[0][1] * x2) + e[0][2] * x3;

  // Row 2 (second entry 1): Q = (x1*x3)^(1/b).
  const Real reciprocal = 1 / Q, difference = x1 - x3, Qb = Q * b;
  e[1][0] = -reciprocal + difference / (Qb * x1);
  e[1][1] = 1;
  e[1][2] = reciprocal + difference / (Qb * x3);
  e[1][3] = ((e[1][0] * x1 - (x2 - difference / Q)) + x2) + e[1][2] * x3;

  // Row 3 (third entry 1): u = 1/(c*x2).
  e[2][0] = -cosU;
  e[2][1] = (sinU / (x2 * x2 * c)) * -x1;
  e[2][2] = 1;
  e[2][3] = ((e[2][0] * x1 - (x3 - cosU * x1)) + e[2][1] * x2) + x3;

  // Row 1's pivot: the largest of 1, |e12|, |e13|, the lowest column on a tie.
  const Real m1 = Abs(e[0][1]), m2 = Abs(e[0][2]);
  const bool solved = m2 > (m1 > 1 ? m1 : 1) ? MiddleRow<2>(e, next)
                      : m1 > 1               ? MiddleRow<1>(e, next)
                                             : MiddleRow<0>(e, next);
  if (!solved) return false;

  for (int k = 0; k < 3; ++k) {
    const Real A = Abs(x[k]), B = Abs(next[k]);
    const Real M = B > A ? B : A;
    if (M != 0 && !(eps > Abs(x[k] - next[k]) / M)) return false;
  }
  return true;
}

}  // namespace newton3::bench
