// The floor for one Newton iteration of the built-in system: the same
// formulas with P, ln x2, Q, u, cos u and sin u computed once each, and a
// 3x3 elimination, in raw x87 instructions without any fault check.
#pragma once

namespace newton3::bench {

void FloorIteration(const long double* x, long double a, long double b, long double c,
                    long double* next);

}  // namespace newton3::bench
