// The built-in system in double precision through GSL's Newton solver
// (gsl_multiroot_fdfsolver_newton), the usual library's answer: the
// benchmark's row of comparison, not a part of the program.
#pragma once

#include <gsl/gsl_multiroots.h>

namespace newton3::bench {

class GslNewton {
 public:
  GslNewton();
  ~GslNewton();
  GslNewton(const GslNewton&) = delete;
  GslNewton& operator=(const GslNewton&) = delete;

  // At most `iterations` Newton iterations from x under a, b, c, fewer when
  // GSL reports an error (a non-finite value, a singular matrix).  Returns
  // the iterations run.
  int Run(const double* x, double a, double b, double c, int iterations);

 private:
  gsl_multiroot_fdfsolver* solver_;
  gsl_vector* start_;
};

}  // namespace newton3::bench
