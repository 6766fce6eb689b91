// NewtonStep (newton_iteration.h) for three equations, unrolled over the six
// orders in which the columns can become pivots: every value is computed by
// the same operation on the same operands as there, so it has the same bits,
// and every operation that could fault there is computed here too, the
// pivot entries' products included.  Only for the fast path, whose faults are
// read from the flags afterwards: the operations are plain C++, free for the
// compiler to schedule, so which fault came first is the checked replay's
// business.  The three rows are evaluated before the elimination starts
// (they depend on x alone): FCOS, FSIN, FYL2X and F2XM1 then do not wait
// for the elimination's arithmetic.  Rows::Evaluate as for NewtonStep.
//
// A step that stops at a pivot test tells whether the test saw a NaN: from
// ordinary inputs that takes a fault among the operations that the checked
// elimination runs before the same test, and each of those has run by then
// (Stop takes the test's last value as an operand).
#pragma once

#include "core/checked_arithmetic.h"
#include "core/extended.h"

namespace newton3::detail {

// A product whose value is not needed, computed all the same: it raises the
// flags that the same product raises in the checked path.
inline void Compute(Extended value) { asm("" : : "f"(value)); }

enum class StepEnd {
  Solved,     // next[0..2] is the new iterate
  Singular,   // a pivot test found only zeros
  NotNumber,  // a pivot test found only zeros and NaNs, at least one NaN
};

// The end at a failed pivot test on `pivots`.  `right`, the right-hand side
// reduced with them, is the last value that the checked elimination computes
// before that test; taking it as an operand, on this cold path only, makes
// sure it and everything it depends on has run.
template <class... Pivots>
[[gnu::cold]] inline StepEnd Stop(Extended right, Pivots... pivots) {
  asm volatile("" : : "m"(right));
  return ((pivots != pivots) || ...) ? StepEnd::NotNumber : StepEnd::Singular;
}

// e[0..2] := row I, e[3] := its right-hand side.  Inlined with I a
// constant, so that the rows' literal entries fold.
template <int I, class Rows>
[[gnu::always_inline]] inline void IncomingRow(const Extended* x, Rows& rows, Extended (&e)[4]) {
  const Extended value = rows.Evaluate(I, 3, x, e);
  Extended s = -value;
  for (int k = 0; k < 3; ++k) s = e[k] * x[k] + s;
  e[3] = s;
}

// Rows 1 and 2 pivoted on columns P1 and P2; n1O, n1R and n2O, n2R are their
// entries in the free column O and the right-hand side.
template <int P1, int P2>
[[gnu::always_inline]] inline StepEnd ThirdRow(const Extended (&e)[4], Extended n1O, Extended n1R, Extended n2O, Extended n2R,
              Extended* next) {
  constexpr int O = 3 - P1 - P2;
  const Extended w1 = e[P1], w2 = e[P2];
  const Extended o = e[O] - w1 * n1O - w2 * n2O;
  const Extended right = e[3] - w1 * n1R - w2 * n2R;
  Extended best = 0;
  if (Abs(o) > best) best = Abs(o);
  if (best == 0) return Stop(right, o);
  const Extended r = 1 / o;
  Compute(r * o);
  const Extended n3R = r * right;
  next[P1] = n1R - n1O * n3R;
  next[P2] = n2R - n2O * n3R;
  next[O] = n3R;
  return StepEnd::Solved;
}

// Row 1 pivoted on column P1; n1 holds its normalised entries (P1's unused).
template <int P1>
[[gnu::always_inline]] inline StepEnd SecondRow(const Extended (&e)[4], const Extended (&e3)[4], const Extended (&n1)[4],
               Extended* next) {
  constexpr int A = P1 == 0 ? 1 : 0, B = P1 == 2 ? 1 : 2;  // the free columns, A < B
  const Extended w1 = e[P1];
  const Extended eA = e[A] - w1 * n1[A];
  const Extended eB = e[B] - w1 * n1[B];
  const Extended right = e[3] - w1 * n1[3];
  Extended best = 0;
  bool pivotB = false;
  if (Abs(eA) > best) best = Abs(eA);
  if (Abs(eB) > best) best = Abs(eB), pivotB = true;
  if (best == 0) return Stop(right, eA, eB);
  // The pivot, the other free column, and their row 1 entries.
  const Extended pivot = pivotB ? eB : eA, other = pivotB ? eA : eB;
  const Extended r = 1 / pivot;
  Compute(r * pivot);
  const Extended n2O = r * other, n2R = r * right;
  const Extended g = pivotB ? n1[B] : n1[A], n1Other = pivotB ? n1[A] : n1[B];
  const Extended n1O = n1Other - g * n2O, n1R = n1[3] - g * n2R;
  return pivotB ? ThirdRow<P1, B>(e3, n1O, n1R, n2O, n2R, next)
                : ThirdRow<P1, A>(e3, n1O, n1R, n2O, n2R, next);
}

template <int P1>
[[gnu::always_inline]] inline StepEnd AfterFirstRow(const Extended (&e)[4], const Extended (&e2)[4], const Extended (&e3)[4],
                   Extended* next) {
  const Extended r = 1 / e[P1];
  const Extended n1[4] = {r * e[0], r * e[1], r * e[2], r * e[3]};
  Compute(n1[P1]);
  return SecondRow<P1>(e2, e3, n1, next);
}

template <class Rows>
StepEnd UnrolledNewtonStep(const Extended* x, Rows& rows, Extended* next) {
  Extended e[4], e2[4], e3[4];
  IncomingRow<1>(x, rows, e);
  IncomingRow<2>(x, rows, e2);
  IncomingRow<3>(x, rows, e3);
  Extended best = 0;
  int p = 0;
  for (int k = 0; k < 3; ++k)
    if (Abs(e[k]) > best) best = Abs(e[k]), p = k;
  if (best == 0) return StepEnd::Singular;  // never: the first row's first entry is 1
  switch (p) {
    case 0: return AfterFirstRow<0>(e, e2, e3, next);
    case 1: return AfterFirstRow<1>(e, e2, e3, next);
    default: return AfterFirstRow<2>(e, e2, e3, next);
  }
}

}  // namespace newton3::detail
