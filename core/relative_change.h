// How far one iterate moved from the one before, as the convergence test
// measures it.
#pragma once

#include "core/extended.h"

namespace newton3 {

// The largest over the three components of |old - next| / max(|old|, |next|),
// 0 for a component that is 0 in both.  Computed with faults masked, so a
// difference beyond the range gives INF rather than a fault, and no flag is
// left behind for the arithmetic that follows.
Extended LargestRelativeChange(const Extended (&old)[3], const Extended (&next)[3]);

}  // namespace newton3
