// The built-in system's rows with their shared values, over an arithmetic
// policy: a row's Jacobian and value need the same P = x2^(x3 - a) with
// ln x2, Q = (x1*x3)^(1/b), u = 1/(c*x2) with cos u and sin u.  Computing each
// once gives the callbacks' very values, since each is a deterministic
// function of the same operands; and the faults come in the same order, since
// the shared operations run in the order of their first occurrence in
// JacobianRow then EquationValue, and a recomputation there could only fault
// where the first computation already had.
//
// A row is computed in two parts: Share(i), its power or its cosine and sine,
// then Entries(i), its Jacobian row and value from them.  Evaluate runs both
// for each row in turn, in the checked order.  FastRows runs every row's
// Share first: the fast path reads its faults from the flags afterwards, so
// its order is free, and the x87 instructions behind the powers, the cosine
// and the sine then run while few other values are live, which spares the
// register stack its spills to memory.
#pragma once

#include "core/arithmetic_policies.h"
#include "core/equation_system.h"
#include "core/extended.h"

namespace newton3::detail {

template <class Arith>
struct SharedRows {
  Extended d, P, lnX2;  // row 1: d = x3 - a, P = x2^d, ln x2 when the power took it
  bool lnComputed;
  Extended Q;           // row 2
  Extended cosU, sinU;  // row 3

  [[gnu::always_inline]] void Share(int i, const Extended* x) {
    const Extended x1 = x[0], x2 = x[1], x3 = x[2];
    switch (i) {
      case 1:
        d = Arith::Sub(x3, a);
        P = Arith::PowSharingLn(x2, d, &lnX2, &lnComputed);
        return;
      case 2: {
        // Apart, since a call's arguments run in no defined order.
        const Extended product = Arith::Mul(x1, x3);
        const Extended exponent = Arith::Div(1, b);
        Q = Arith::Pow(product, exponent);
        return;
      }
      default: Arith::CosSin(Arith::Div(1, Arith::Mul(c, x2)), &cosU, &sinU);
    }
  }

  // Row i's Jacobian row and value, once Share(i) has run.
  [[gnu::always_inline]] Extended Entries(int i, const Extended* x, Extended* row) {
    const Extended x1 = x[0], x2 = x[1], x3 = x[2];
    switch (i) {
      case 1: {
        row[0] = 1;
        row[1] = Arith::Mul(-P, Arith::Div(d, x2));
        const Extended ln = lnComputed ? lnX2 : Arith::Ln(x2);
        row[2] = Arith::Mul(ln, -P);
        return Arith::Sub(x1, P);
      }
      case 2: {
        const Extended reciprocal = Arith::Div(1, Q);
        const Extended difference = Arith::Sub(x1, x3);
        const Extended Qb = Arith::Mul(Q, b);
        row[0] = Arith::Add(-reciprocal, Arith::Div(difference, Arith::Mul(Qb, x1)));
        row[1] = 1;
        row[2] = Arith::Add(reciprocal, Arith::Div(difference, Arith::Mul(Qb, x3)));
        return Arith::Sub(x2, Arith::Div(difference, Q));
      }
      default: {
        row[0] = -cosU;
        // ExtPow(x2, 2) is 1 * (x2 * x2) on its integer path, and +0, which is
        // x2 * x2 too, for a zero x2.
        const Extended s = Arith::Mul(Arith::Mul(x2, x2), c);
        row[1] = Arith::Mul(Arith::Div(sinU, s), -x1);
        row[2] = 1;
        return Arith::Sub(x3, Arith::Mul(cosU, x1));
      }
    }
  }

  [[gnu::always_inline]] Extended Evaluate(int i, int, const Extended* x, Extended* row) {
    Share(i, x);
    return Entries(i, x, row);
  }
};

// The fast path's rows (UncheckedArithmetic): every row's shared values on
// construction, then Evaluate gives the entries.  The constructor is out of
// line for the reason UnrolledNewtonStep is (unrolled_step.h).
struct FastRows : SharedRows<UncheckedArithmetic> {
  [[gnu::noinline]] explicit FastRows(const Extended* x) {
    Share(1, x);
    Share(2, x);
    Share(3, x);
  }
  [[gnu::always_inline]] Extended Evaluate(int i, int, const Extended* x, Extended* row) {
    return Entries(i, x, row);
  }
};

}  // namespace newton3::detail
