// Newton's method for n nonlinear equations f(x) = 0, n <= 3.
//
// Each step solves J(x) x' = J(x) x - f(x) for the new iterate x' by a
// Gauss-Jordan elimination that takes the Jacobian one row at a time, pivoting
// on the largest remaining coefficient of the incoming row.  The iteration
// stops when every component changed by less than eps relative to the larger
// of its old and new magnitudes (a component that stays 0 passes).
//
// The outcome is a status, never an exception; but the arithmetic's faults,
// in the callbacks or in the elimination (EZeroDivide, EInvalidOp,
// EOverflow), leave the solver at once.  x is written only at the end of a
// complete iteration, so it then still holds the last completed iterate.
// Nothing is allocated and nothing is kept between calls.
#pragma once

#include <functional>

#include "core/extended.h"

namespace newton3 {

enum class SolveStatus : int {
  Converged = 0,
  BadArguments = 1,    // n < 1, n > 3 or maxIterations < 1; nothing written
  SingularMatrix = 2,  // iterations = the failed iteration; x = the iterate before it
  IterationLimit = 3,  // iterations = maxIterations; x = the last iterate
};

inline constexpr int MaxEquations = 3;

// f(i, n, x): the value of equation i (1-based) at x[0..n-1].
using EquationFunc = Extended (*)(int i, int n, const Extended* x);
// df(i, n, x, row): row[0..n-1] := the partial derivatives of equation i at x.
using JacobianRowFunc = void (*)(int i, int n, const Extended* x, Extended* row);

// Per iteration the callbacks are called df(1), f(1), df(2), f(2), ...
void SolveNonlinearSystem(int n, Extended* x, EquationFunc f, JacobianRowFunc df,
                          int maxIterations, Extended eps, int& iterations,
                          SolveStatus& status);

// The same as SolveNonlinearSystem(3, x, EquationValue, JacobianRow, ...),
// bit for bit and fault for fault, but each row's power, logarithm, cosine
// and sine are computed once and shared between its Jacobian and its value.
void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status);

// The class of the arithmetic fault that ended a solve, as a value.
enum class SolveFault : int { None = 0, InvalidOperation, ZeroDivide, Overflow };

// SolveEquationSystem with its first fault returned instead of raised, for
// sweeps of many solves where a throw would cost more than the solve: the
// same x, iterations and status bit for bit, and the class of the exception
// that it would raise (EInvalidOp, EZeroDivide, EOverflow).  On a fault, x
// holds the last completed iterate, iterations the iteration that faulted,
// status is not meaningful, and the unit is reset to its start-up state.
// Raises nothing.
SolveFault TrySolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                                  SolveStatus& status) noexcept;

// Called after each completed iteration k (from 1) with the iterate it
// started from and the one it reached, x[0..2] each.
using IterationObserver = std::function<void(int k, const Extended* from, const Extended* to)>;

// SolveEquationSystem, bit for bit and fault for fault, with `observe`
// called after each completed iteration: not after one that finds the
// matrix singular or faults.  What `observe` raises ends the solve, x
// holding the iterate it was shown as `from`.
void SolveEquationSystem(Extended* x, int maxIterations, Extended eps, int& iterations,
                         SolveStatus& status, const IterationObserver& observe);

}  // namespace newton3
