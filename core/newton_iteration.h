// The Newton iteration shared by the solver's entry points, written once over
// an arithmetic policy (arithmetic_policies.h).  `Rows` supplies, for
// equation i, its Jacobian row and then its value:
//   Extended Rows::Evaluate(int i, int n, const Extended* x, Extended* row)
#pragma once

#include <type_traits>

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/solver.h"

namespace newton3::detail {

// The compact elimination store of at most (n+1)^2/4 values.
inline constexpr int StoreSize = (MaxEquations + 1) * (MaxEquations + 1) / 4;

// Faulted: the iteration faulted; the solver entries return the fault as a
// value, and the raising one throws it afterwards.
enum class StepOutcome { Singular, Moved, Converged, Faulted };

// One elimination from x.  Returns false for a singular matrix; otherwise
// next[0..n-1] is the new iterate.
template <class Arith, class Rows>
bool NewtonStep(int n, const Extended* x, Rows& rows, Extended* next) {
  Extended row[MaxEquations];
  Extended e[MaxEquations + 1];
  Extended w[MaxEquations];
  Extended store[StoreSize];
  int pivotStep[MaxEquations + 1] = {};  // 1-based step that pivoted on column k
  int m = n + 1;                         // free columns, right-hand side included

  for (int i = 1; i <= n; ++i) {
    const Extended value = rows.Evaluate(i, n, x, row);
    Extended s = -value;
    for (int k = 0; k < n; ++k) {
      e[k] = row[k];
      s = Arith::Add(Arith::Mul(row[k], x[k]), s);
    }
    e[n] = s;
    for (int k = 0; k < n; ++k)
      if (pivotStep[k] != 0) w[pivotStep[k] - 1] = e[k];

    // Reduce by the earlier rows, compacting the free columns into e[0..m-1],
    // and take the largest free coefficient as pivot (lowest column on ties).
    Extended best = 0;
    int p = 0, q = 0, j = 0;
    for (int k = 0; k <= n; ++k) {
      if (pivotStep[k] != 0) continue;
      s = e[k];
      for (int t = 0; t < i - 1; ++t) s = Arith::Sub(s, Arith::Mul(w[t], store[t * m + j]));
      e[j] = s;
      if (k < n && Abs(s) > best) {
        best = Abs(s);
        p = k;
        q = j;
      }
      ++j;
    }
    if (best == 0) return false;

    const Extended r = Arith::Div(1, e[q]);
    pivotStep[p] = i;
    for (int t = 0; t < m; ++t) e[t] = Arith::Mul(r, e[t]);

    // Eliminate the pivot column from the earlier rows and append this row,
    // dropping position q; the rows shrink in place.
    int out = 0;
    for (int t = 0; t < i - 1; ++t) {
      const int base = t * m;
      const Extended g = store[base + q];
      for (int u = 0; u < m; ++u)
        if (u != q) store[out++] = Arith::Sub(store[base + u], Arith::Mul(g, e[u]));
    }
    for (int u = 0; u < m; ++u)
      if (u != q) store[out++] = e[u];
    --m;
  }
  // store[t] is the unknown whose column was pivot at step t + 1.
  for (int k = 0; k < n; ++k) next[k] = store[pivotStep[k] - 1];
  return true;
}

// Every component's change below eps relative to max(|old|, |new|).
template <class Arith>
bool Converged(int n, const Extended* x, const Extended* next, Extended eps) {
  for (int k = 0; k < n; ++k) {
    const Extended A = Abs(x[k]), B = Abs(next[k]);
    const Extended M = B > A ? B : A;
    if (M != 0 && !(eps > Arith::Div(Abs(Arith::Sub(x[k], next[k])), M))) return false;
  }
  return true;
}

template <class Arith, class Rows>
StepOutcome NewtonIteration(int n, const Extended* x, Rows& rows, Extended eps, Extended* next) {
  if (!NewtonStep<Arith>(n, x, rows, next)) return StepOutcome::Singular;
  return Converged<Arith>(n, x, next, eps) ? StepOutcome::Converged : StepOutcome::Moved;
}

// Runs `action` when it goes out of scope, by a return or by an exception.
template <class Action>
struct AtScopeExit {
  Action action;
  ~AtScopeExit() { action(); }
};
template <class Action>
AtScopeExit(Action) -> AtScopeExit<Action>;

// The observer of a loop that nobody watches: it compiles away.
struct NoObserver {
  void operator()(int, const Extended*, const Extended*) const noexcept {}
};

// The iteration count, the limit and the statuses around `iterate(x, next)`,
// which performs one iteration.  x is replaced only after a whole iteration;
// an iteration that Faulted ends the loop with x and the count as they are.
// The iterates live in two buffers of the loop's own, and x is written once,
// when the loop is left, by a return or by a fault's exception: copying
// every iterate into x would cost stores and loads of ten bytes each, which
// the processor is slow to forward.  `observe(k, from, to)`, when given,
// runs after each completed iteration k (not one that is singular or
// faults), before the loop goes on; the fault flags are clear again after it.
template <class Iterate, class Observer = NoObserver>
void SolveLoop(int n, Extended* x, int maxIterations, int& iterations, SolveStatus& status,
               Iterate iterate, Observer observe = {}) {
  if (n < 1 || n > MaxEquations || maxIterations < 1) {
    status = SolveStatus::BadArguments;
    return;
  }
  BeginCheckedComputation();
  status = SolveStatus::Converged;
  Extended buffers[2][MaxEquations];
  const Extended* current = x;
  const AtScopeExit writeBack{[&] {
    if (current != x)
      for (int k = 0; k < n; ++k) x[k] = current[k];
  }};
  for (iterations = 1; iterations <= maxIterations; ++iterations) {
    Extended* next = buffers[iterations & 1];
    const StepOutcome outcome = iterate(current, next);
    if (outcome == StepOutcome::Faulted) return;
    if (outcome == StepOutcome::Singular) {
      status = SolveStatus::SingularMatrix;
      return;
    }
    if constexpr (!std::is_same_v<Observer, NoObserver>) {
      observe(iterations, current, next);
      BeginCheckedComputation();
    }
    current = next;
    if (outcome == StepOutcome::Converged) return;
  }
  iterations = maxIterations;
  status = SolveStatus::IterationLimit;
}

}  // namespace newton3::detail
