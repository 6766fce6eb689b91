// The yardstick for one Newton iteration of the built-in system: the fastest
// honest computation of the same formulas in raw x87 instructions (FYL2X,
// F2XM1, FSCALE, FCOS, FSIN), each shared value computed once and these
// instructions first, the elimination for three equations unrolled, and no
// fault check at all.  It is
// not bit-exact (it rounds where the compiler likes and skips nothing that
// faults); its time is the floor that the checked solver is measured against.
#pragma once

namespace newton3::bench {

// One iteration from x: next := the new iterate.  Returns whether the
// relative-change test passed; false also for a singular matrix (next then
// undefined).
bool FloorIteration(const long double* x, long double a, long double b, long double c,
                    long double eps, long double* next);

}  // namespace newton3::bench
