// The Newton iteration shared by the solver's two entry points.  `Rows`
// supplies, for equation i, its Jacobian row and then its value:
//   Extended Rows::Evaluate(int i, int n, const Extended* x, Extended* row)
#pragma once

#include "core/arithmetic_unit.h"
#include "core/checked_arithmetic.h"
#include "core/solver.h"

namespace newton3::detail {

// The compact elimination store of at most (n+1)^2/4 values.
inline constexpr int StoreSize = (MaxEquations + 1) * (MaxEquations + 1) / 4;

// One iteration from x.  Returns false for a singular matrix; otherwise
// next[0..n-1] is the new iterate.
template <class Rows>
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
      s = Add(Mul(row[k], x[k]), s);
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
      for (int t = 0; t < i - 1; ++t) s = Sub(s, Mul(w[t], store[t * m + j]));
      e[j] = s;
      if (k < n && Abs(s) > best) {
        best = Abs(s);
        p = k;
        q = j;
      }
      ++j;
    }
    if (best == 0) return false;

    const Extended r = Div(1, e[q]);
    pivotStep[p] = i;
    for (int t = 0; t < m; ++t) e[t] = Mul(r, e[t]);

    // Eliminate the pivot column from the earlier rows and append this row,
    // dropping position q; the rows shrink in place.
    int out = 0;
    for (int t = 0; t < i - 1; ++t) {
      const int base = t * m;
      const Extended g = store[base + q];
      for (int u = 0; u < m; ++u)
        if (u != q) store[out++] = Sub(store[base + u], Mul(g, e[u]));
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
inline bool Converged(int n, const Extended* x, const Extended* next, Extended eps) {
  for (int k = 0; k < n; ++k) {
    const Extended A = Abs(x[k]), B = Abs(next[k]);
    const Extended M = B > A ? B : A;
    if (M != 0 && !(eps > Div(Abs(Sub(x[k], next[k])), M))) return false;
  }
  return true;
}

template <class Rows>
void Solve(int n, Extended* x, Rows& rows, int maxIterations, Extended eps, int& iterations,
           SolveStatus& status) {
  if (n < 1 || n > MaxEquations || maxIterations < 1) {
    status = SolveStatus::BadArguments;
    return;
  }
  BeginCheckedComputation();
  status = SolveStatus::Converged;
  for (iterations = 1; iterations <= maxIterations; ++iterations) {
    Extended next[MaxEquations];
    if (!NewtonStep(n, x, rows, next)) {
      status = SolveStatus::SingularMatrix;
      return;
    }
    const bool done = Converged(n, x, next, eps);
    for (int k = 0; k < n; ++k) x[k] = next[k];
    if (done) return;
  }
  iterations = maxIterations;
  status = SolveStatus::IterationLimit;
}

}  // namespace newton3::detail
