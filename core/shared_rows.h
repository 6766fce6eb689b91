// The built-in system's rows with their shared values, over an arithmetic
// policy: a row's Jacobian and value need the same P = x2^(x3 - a) with
// ln x2, Q = (x1*x3)^(1/b), u = 1/(c*x2) with cos u and sin u.  Computing each
// once gives the callbacks' very values, since each is a deterministic
// function of the same operands; and the faults come in the same order, since
// the shared operations run in the order of their first occurrence in
// JacobianRow then EquationValue, and a recomputation there could only fault
// where the first computation already had.
#pragma once

#include "core/equation_system.h"
#include "core/extended.h"

namespace newton3::detail {

template <class Arith>
struct SharedRows {
  [[gnu::always_inline]] static Extended Evaluate(int i, int, const Extended* x, Extended* row) {
    const Extended x1 = x[0], x2 = x[1], x3 = x[2];
    switch (i) {
      case 1: {
        const Extended d = Arith::Sub(x3, a);
        Extended lnX2;
        bool lnComputed;
        const Extended P = Arith::PowSharingLn(x2, d, &lnX2, &lnComputed);
        row[0] = 1;
        row[1] = Arith::Mul(-P, Arith::Div(d, x2));
        if (!lnComputed) lnX2 = Arith::Ln(x2);
        row[2] = Arith::Mul(lnX2, -P);
        return Arith::Sub(x1, P);
      }
      case 2: {
        const Extended product = Arith::Mul(x1, x3);
        const Extended exponent = Arith::Div(1, b);
        const Extended Q = Arith::Pow(product, exponent);
        const Extended reciprocal = Arith::Div(1, Q);
        const Extended difference = Arith::Sub(x1, x3);
        const Extended Qb = Arith::Mul(Q, b);
        row[0] = Arith::Add(-reciprocal, Arith::Div(difference, Arith::Mul(Qb, x1)));
        row[1] = 1;
        row[2] = Arith::Add(reciprocal, Arith::Div(difference, Arith::Mul(Qb, x3)));
        return Arith::Sub(x2, Arith::Div(difference, Q));
      }
      default: {
        const Extended u = Arith::Div(1, Arith::Mul(c, x2));
        Extended cosU, sinU;
        Arith::CosSin(u, &cosU, &sinU);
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
};

}  // namespace newton3::detail
