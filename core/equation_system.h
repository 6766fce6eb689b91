// The built-in system, f(x) = 0 with
//   f1 = x1 - x2^(x3 - a)
//   f2 = x2 - (x1 - x3) / (x1*x3)^(1/b)
//   f3 = x3 - x1*cos(1 / (c*x2))
// as the two callbacks the solver asks for.  Every operation rounds in the
// order written; nothing is validated, so the arithmetic's faults (a zero b,
// c*x2 or x2, the logarithm of x2 <= 0, a negative base with a non-integral
// power, overflow) leave as EZeroDivide, EInvalidOp or EOverflow.
#pragma once

#include "core/extended.h"

namespace newton3 {

// The parameters, written by the compute command as it reads them, and by
// the engines above it only for the span of a solve (ScopedParameters).
// Each thread has its own, so that threads may solve different problems at
// once; constinit: read without a call to an initialiser.
extern thread_local constinit Extended a, b, c;

// f_i(x) for i = 1, 2, 3; x points at x1, x2, x3; n is not used.
Extended EquationValue(int i, int n, const Extended* x);

// row[0..2] := df_i/dx1, df_i/dx2, df_i/dx3 at x, for i = 1, 2, 3.
void JacobianRow(int i, int n, const Extended* x, Extended* row);

}  // namespace newton3
