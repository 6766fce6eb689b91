#include "core/equation_system.h"

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/elementary.h"

namespace newton3 {

thread_local constinit Extended a = 0, b = 0, c = 0;

// Transcribed operation by operation, in the order written (function
// arguments have no order in C++, so each faulting step is a statement of its
// own): P, Q and u are recomputed wherever the formulas name them.  The
// solver's fast path shares them instead and is tested against these.
namespace {

Extended PowerP(Extended x2, Extended x3) {
  const Extended d = Sub(x3, a);
  return ExtPow(x2, d);
}

Extended PowerQ(Extended x1, Extended x3) {
  const Extended product = Mul(x1, x3);
  const Extended exponent = Div(1, b);
  return ExtPow(product, exponent);
}

Extended AngleU(Extended x2) { return Div(1, Mul(c, x2)); }

// (x1 - x3) / ((Q*b)*xk)
Extended Quotient(Extended x1, Extended x3, Extended Q, Extended xk) {
  const Extended difference = Sub(x1, x3);
  const Extended divisor = Mul(Mul(Q, b), xk);
  return Div(difference, divisor);
}

}  // namespace

Extended EquationValue(int i, int, const Extended* x) {
  BeginCheckedComputation();
  const Extended x1 = x[0], x2 = x[1], x3 = x[2];
  switch (i) {
    case 1:
      return Sub(x1, PowerP(x2, x3));
    case 2: {
      const Extended Q = PowerQ(x1, x3);
      return Sub(x2, Div(Sub(x1, x3), Q));
    }
    default: {
      const Extended u = AngleU(x2);
      return Sub(x3, Mul(ExtCos(u), x1));
    }
  }
}

void JacobianRow(int i, int, const Extended* x, Extended* row) {
  BeginCheckedComputation();
  const Extended x1 = x[0], x2 = x[1], x3 = x[2];
  switch (i) {
    case 1: {
      row[0] = 1;
      Extended P = PowerP(x2, x3);
      row[1] = Mul(-P, Div(Sub(x3, a), x2));
      P = PowerP(x2, x3);
      const Extended t = -P;
      row[2] = Mul(ExtLn(x2), t);
      return;
    }
    case 2: {
      Extended Q = PowerQ(x1, x3);
      Extended t = -Div(1, Q);
      row[0] = Add(t, Quotient(x1, x3, Q, x1));
      row[1] = 1;
      Q = PowerQ(x1, x3);
      t = Div(1, Q);
      row[2] = Add(t, Quotient(x1, x3, Q, x3));
      return;
    }
    default: {
      row[0] = -ExtCos(AngleU(x2));
      const Extended u = AngleU(x2);
      const Extended s = Mul(ExtPow(x2, 2), c);
      row[1] = Mul(Div(ExtSin(u), s), -x1);
      row[2] = 1;
      return;
    }
  }
}

}  // namespace newton3
