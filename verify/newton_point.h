// Where Newton's iteration from the middle of a box settles, in ball
// arithmetic at the proofs' precision: the point from which a proof of a
// root near the box starts, as verify's proof starts from the solver's last
// iterate.
#pragma once

#include <optional>

#include "core/extended.h"
#include "verify/ball_types.h"
#include "verify/system_balls.h"

namespace newton3::verify {

// x1, x2, x3 as the solver holds a point.
struct NewtonPoint {
  Extended x[3];
};

// The extended reals nearest a point that Newton steps from the midpoint of
// `box` reach once a step no longer moves it past the extended reals'
// precision, or after a few steps; nothing when a step leaves the domain or
// meets a singular Jacobian.  Any point is only a start for a proof: no
// root is claimed.  Raises nothing but std::bad_alloc.
std::optional<NewtonPoint> NewtonPointOf(const SystemParameters& parameters, const BallBox& box);

}  // namespace newton3::verify
