/*
 * Runs Newton's method on three equations in three unknowns through GSL, in double precision. Run
 * copies the caller's point into start_, binds a, b and c to the GSL callbacks, and steps until
 * the count is reached or GSL reports an error. The callbacks share one evaluation that fills the
 * values, the Jacobian or both. Solver and start vector live as long as the object, so repeated
 * runs reuse them.
 */
#include "gsl_newton.h"

#include <gsl/gsl_errno.h>

#include <cmath>

namespace newton3::bench {
namespace {

struct Parameters {
  double a, b, c;
};

// The values and the Jacobian together, each shared value computed once, as
// the program's own rows do.
int ValuesAndJacobian(const gsl_vector* point, void* context, gsl_vector* f, gsl_matrix* J) {
  const auto& p = *static_cast<const Parameters*>(context);
  const double x1 = gsl_vector_get(point, 0), x2 = gsl_vector_get(point, 1), x3 = gsl_vector_get(point, 2);

  const double d = x3 - p.a, lnX2 = std::log(x2), P = std::pow(x2, d);
  const double Q = std::pow(x1 * x3, 1 / p.b), difference = x1 - x3, Qb = Q * p.b;
  const double u = 1 / (p.c * x2), cosU = std::cos(u), sinU = std::sin(u);
  // Values and Jacobian pass null for the part they do not want, so each output is filled only
  // when present.
  if (f) {
    gsl_vector_set(f, 0, x1 - P);
    gsl_vector_set(f, 1, x2 - difference / Q);
    gsl_vector_set(f, 2, x3 - cosU * x1);
  }
  if (J) {
    const double row[3][3] = {
        {1, -P * (d / x2), lnX2 * -P},
        {-1 / Q + difference / (Qb * x1), 1, 1 / Q + difference / (Qb * x3)},
        {-cosU, sinU / (x2 * x2 * p.c) * -x1, 1},
    };
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) gsl_matrix_set(J, static_cast<size_t>(i), static_cast<size_t>(k), row[i][k]);
  }
  return GSL_SUCCESS;
}

int Values(const gsl_vector* point, void* context, gsl_vector* f) {
  return ValuesAndJacobian(point, context, f, nullptr);
}

int Jacobian(const gsl_vector* point, void* context, gsl_matrix* J) {
  return ValuesAndJacobian(point, context, nullptr, J);
}

}  // namespace

// Switching the handler off holds for the whole process, not just for this solver: later GSL
// errors come back as status codes.
GslNewton::GslNewton()
    : solver_(gsl_multiroot_fdfsolver_alloc(gsl_multiroot_fdfsolver_newton, 3)), start_(gsl_vector_alloc(3)) {
  // GSL's default handler aborts on a singular matrix.
  gsl_set_error_handler_off();
}

GslNewton::~GslNewton() {
  gsl_vector_free(start_);
  gsl_multiroot_fdfsolver_free(solver_);
}

int GslNewton::Run(const double* x, double a, double b, double c, int iterations) {
  Parameters parameters{a, b, c};
  // GSL keeps the address of system, and system that of parameters, so both must stay alive
  // through the last iterate; each run sets them anew.
  gsl_multiroot_function_fdf system{Values, Jacobian, ValuesAndJacobian, 3, &parameters};
  for (int k = 0; k < 3; ++k) gsl_vector_set(start_, static_cast<size_t>(k), x[k]);
  if (gsl_multiroot_fdfsolver_set(solver_, &system, start_) != GSL_SUCCESS) return 0;
  int done = 0;
  while (done < iterations && gsl_multiroot_fdfsolver_iterate(solver_) == GSL_SUCCESS) ++done;
  return done;
}

}  // namespace newton3::bench
