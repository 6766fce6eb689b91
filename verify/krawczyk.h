// The Krawczyk test of a box X, with m its midpoint and Y an approximate
// inverse of the Jacobian at m:
//   K(X) = m - Y f(m) + (I - Y J(X)) (X - m).
// Every root of the system in X lies in K(X).  K(X) inside the interior of X
// proves that X holds exactly one root; K(X) disjoint from X proves that it
// holds none.  Rigorous whatever Y is, so Y is computed approximately.
#pragma once

#include "verify/ball_types.h"
#include "verify/system_balls.h"

namespace newton3::verify {

enum class KrawczykOutcome {
  ProvenUnique,  // exactly one root in X, and it lies in `image`
  Empty,         // no root in X
  Undecided,     // any root of X lies in `image`, which is K(X) cut to X
};

// Why a test is undecided.
enum class UndecidedReason {
  None,
  OutsideDomain,     // X is not wholly inside the domain, or f or J over it is not
                     // finite (image = X)
  SingularJacobian,  // the Jacobian at m has no approximate inverse (image = X)
  NoContraction,     // K(X) reaches outside X
};

struct KrawczykResult {
  KrawczykOutcome outcome;
  UndecidedReason reason;
  BallBox image;
};

// The test at `prec` bits.  The box's balls must be finite.  Raises nothing
// but std::bad_alloc.
KrawczykResult KrawczykTest(const SystemParameters& parameters, const BallBox& box, long prec);

// An approximate inverse of the midpoint matrix of `matrix`, as a point
// matrix.  Returns false when that matrix is singular to working precision.
bool ApproximateInverse(const BallMatrix& matrix, BallMatrix& inverse, long prec);

}  // namespace newton3::verify
