// The built-in system's fast path.  A row's Jacobian and value need the same
// P = x2^(x3 - a) with ln x2, Q = (x1*x3)^(1/b), u = 1/(c*x2) with cos u and
// sin u; computing each once gives the very values of the callbacks, because
// each is a deterministic function of the same operands.  The faults come in
// the same order too: the shared operations run in the order of their first
// occurrence in JacobianRow then EquationValue, and a recomputation there
// could only fault where the first computation already had.
#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/equation_system.h"
#include "core/newton_iteration.h"
#include "core/solver.h"

namespace newton3 {
namespace {

struct SharedRows {
  static Extended Evaluate(int i, int, const Extended* x, Extended* row) {
    const Extended x1 = x[0], x2 = x[1], x3 = x[2];
    switch (i) {
      case 1: {
        const Extended d = Sub(x3, a);
        Extended lnX2;
        bool lnComputed;
        const Extended P = ExtPowSharingLn(x2, d, &lnX2, &lnComputed);
        row[0] = 1;
        row[1] = Mul(-P, Div(d, x2));
        if (!lnComputed) lnX2 = ExtLn(x2);
        row[2] = Mul(lnX2, -P);
        return Sub(x1, P);
      }
      case 2: {
        const Extended product = Mul(x1, x3);
        const Extended Q = ExtPow(product, Div(1, b));
        const Extended reciprocal = Div(1, Q);
        const Extended difference = Sub(x1, x3);
        const Extended Qb = Mul(Q, b);
        row[0] = Add(-reciprocal, Div(difference, Mul(Qb, x1)));
        row[1] = 1;
        row[2] = Add(reciprocal, Div(difference, Mul(Qb, x3)));
        return Sub(x2, Div(difference, Q));
      }
      default: {
        const Extended u = Div(1, Mul(c, x2));
        const Extended cosU = ExtCos(u), sinU = ExtSin(u);
        row[0] = -cosU;
        // ExtPow(x2, 2) is 1 * (x2 * x2) on its integer path, and +0 = x2 * x2
        // for a zero x2.
        const Extended s = Mul(Mul(x2, x2), c);
        row[1] = Mul(Div(sinU, s), -x1);
        row[2] = 1;
        return Sub(x3, Mul(cosU, x1));
      }
    }
  }
};

}  // namespace

void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status) {
  SharedRows rows;
  detail::Solve(MaxEquations, x, rows, maxIterations, eps, iterations, status);
}

}  // namespace newton3
