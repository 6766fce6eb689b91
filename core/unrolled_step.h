// NewtonStep (newton_iteration.h) for three equations, unrolled over the six
// orders in which the columns can become pivots: every value is computed by
// the same operation on the same operands as there, so it has the same bits,
// and every operation that could fault there is computed here too, the
// pivot entries' products included.  Only for the fast path, whose faults are
// read from the flags afterwards: the operations are plain C++, free for the
// compiler to schedule, so which fault came first is the checked replay's
// business.  Rows::Evaluate as for NewtonStep; each row is evaluated just
// before the elimination reaches it, as there, so that its entries are used
// while they are still in registers (the rows' costly shared values come
// first, shared_rows.h).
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
  e[3] = e[2] * x[2] + (e[1] * x[1] + (e[0] * x[0] + -value));
}

// Row 3, reduced by rows 1 and 2, pivoted on columns P1 and P2; n1O, n1R and
// n2O, n2R are their entries in the free column O and the right-hand side.
template <int P1, int P2, class Rows>
[[gnu::always_inline]] inline StepEnd ThirdRow(const Extended* x, Rows& rows, Extended n1O, Extended n1R,
                                               Extended n2O, Extended n2R, Extended* next) {
  constexpr int O = 3 - P1 - P2;
  Extended e[4];
  IncomingRow<3>(x, rows, e);
  const Extended w1 = e[P1], w2 = e[P2];
  const Extended o = e[O] - w1 * n1O - w2 * n2O;
  const Extended right = e[3] - w1 * n1R - w2 * n2R;
  if (!(Abs(o) > 0)) return Stop(right, o);
  const Extended r = 1 / o;
  Compute(r * o);
  const Extended n3R = r * right;
  next[P1] = n1R - n1O * n3R;
  next[P2] = n2R - n2O * n3R;
  next[O] = n3R;
  return StepEnd::Solved;
}

// Row 2 pivoted on column P2: `pivot` and `other` are its reduced entries in
// P2 and in the free column O, `right` its reduced right-hand side.
template <int P1, int P2, class Rows>
[[gnu::always_inline]] inline StepEnd AfterSecondRow(const Extended* x, Rows& rows, const Extended (&n1)[4],
                                                     Extended pivot, Extended other, Extended right,
                                                     Extended* next) {
  constexpr int O = 3 - P1 - P2;
  const Extended r = 1 / pivot;
  Compute(r * pivot);
  const Extended n2O = r * other, n2R = r * right;
  const Extended g = n1[P2];
  const Extended n1O = n1[O] - g * n2O, n1R = n1[3] - g * n2R;
  return ThirdRow<P1, P2>(x, rows, n1O, n1R, n2O, n2R, next);
}

// Row 2, reduced by row 1 pivoted on column P1, whose normalised entries are
// n1 (P1's unused).
template <int P1, class Rows>
[[gnu::always_inline]] inline StepEnd SecondRow(const Extended* x, Rows& rows, const Extended (&n1)[4],
                                                Extended* next) {
  constexpr int A = P1 == 0 ? 1 : 0, B = P1 == 2 ? 1 : 2;  // the free columns, A < B
  Extended e[4];
  IncomingRow<2>(x, rows, e);
  const Extended w1 = e[P1];
  const Extended eA = e[A] - w1 * n1[A];
  const Extended eB = e[B] - w1 * n1[B];
  const Extended right = e[3] - w1 * n1[3];
  // The larger, the lower column on a tie; a NaN loses to any nonzero.
  const Extended mA = Abs(eA), mB = Abs(eB);
  if (mB > mA || (!(mA > 0) && mB > 0)) return AfterSecondRow<P1, B>(x, rows, n1, eB, eA, right, next);
  if (mA > 0) return AfterSecondRow<P1, A>(x, rows, n1, eA, eB, right, next);
  return Stop(right, eA, eB);
}

// Row 1 pivoted on column P1.
template <int P1, class Rows>
[[gnu::always_inline]] inline StepEnd AfterFirstRow(const Extended* x, Rows& rows, const Extended (&e)[4],
                                                    Extended* next) {
  const Extended r = 1 / e[P1];
  const Extended n1[4] = {r * e[0], r * e[1], r * e[2], r * e[3]};
  Compute(n1[P1]);
  return SecondRow<P1>(x, rows, n1, next);
}

// Out of line, as FastRows' constructor is: GCC allocates the x87 register
// stack of these smaller functions with fewer spills to memory than that of
// one large one.
template <class Rows>
[[gnu::noinline]] StepEnd UnrolledNewtonStep(const Extended* x, Rows& rows, Extended* next) {
  Extended e[4];
  IncomingRow<1>(x, rows, e);
  // The largest entry, the lowest column on a tie; the first entry is 1.
  const Extended m1 = Abs(e[1]), m2 = Abs(e[2]);
  if (m2 > (m1 > 1 ? m1 : 1)) return AfterFirstRow<2>(x, rows, e, next);
  if (m1 > 1) return AfterFirstRow<1>(x, rows, e, next);
  return AfterFirstRow<0>(x, rows, e, next);
}

}  // namespace newton3::detail
