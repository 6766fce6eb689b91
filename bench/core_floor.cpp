#include "core_floor.h"

namespace newton3::bench {
namespace {

long double Ln(long double x) {
  asm("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(x) : "0"(x) : "st(1)");
  return x;
}

long double Exp(long double x) {
  asm("fldl2e\n\tfmulp\n\tfld %%st(0)\n\tfrndint\n\tfxch %%st(1)\n\tfsub %%st(1), %%st\n\t"
      "f2xm1\n\tfld1\n\tfaddp\n\tfscale\n\tfstp %%st(1)"
      : "=t"(x)
      : "0"(x)
      : "st(1)", "st(2)");
  return x;
}

long double Cos(long double x) {
  asm("fcos" : "=t"(x) : "0"(x));
  return x;
}

long double Sin(long double x) {
  asm("fsin" : "=t"(x) : "0"(x));
  return x;
}

long double Abs(long double x) { return __builtin_fabsl(x); }

}  // namespace

void FloorIteration(const long double* x, long double a, long double b, long double c,
                    long double* next) {
  const long double x1 = x[0], x2 = x[1], x3 = x[2];
  long double m[3][4];

  const long double d = x3 - a;
  const long double lnX2 = Ln(x2);
  const long double P = Exp(d * lnX2);
  m[0][0] = 1;
  m[0][1] = -P * (d / x2);
  m[0][2] = lnX2 * -P;
  const long double f1 = x1 - P;

  const long double Q = Exp((1 / b) * Ln(x1 * x3));
  const long double reciprocal = 1 / Q, difference = x1 - x3, Qb = Q * b;
  m[1][0] = -reciprocal + difference / (Qb * x1);
  m[1][1] = 1;
  m[1][2] = reciprocal + difference / (Qb * x3);
  const long double f2 = x2 - difference / Q;

  const long double u = 1 / (c * x2);
  const long double cosU = Cos(u), sinU = Sin(u);
  m[2][0] = -cosU;
  m[2][1] = (sinU / (x2 * x2 * c)) * -x1;
  m[2][2] = 1;
  const long double f3 = x3 - cosU * x1;

  // Right-hand side J x - f, then elimination with partial pivoting.
  const long double f[3] = {f1, f2, f3};
  for (int i = 0; i < 3; ++i) m[i][3] = m[i][0] * x1 + m[i][1] * x2 + m[i][2] * x3 - f[i];
  int order[3] = {0, 1, 2};
  for (int col = 0; col < 3; ++col) {
    int best = col;
    for (int r = col + 1; r < 3; ++r)
      if (Abs(m[order[r]][col]) > Abs(m[order[best]][col])) best = r;
    const int t = order[col];
    order[col] = order[best];
    order[best] = t;
    const long double* pivotRow = m[order[col]];
    const long double inverse = 1 / pivotRow[col];
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      long double* row = m[order[r]];
      const long double factor = row[col] * inverse;
      for (int k = col; k < 4; ++k) row[k] -= factor * pivotRow[k];
    }
  }
  for (int k = 0; k < 3; ++k) next[k] = m[order[k]][3] / m[order[k]][k];
}

}  // namespace newton3::bench
