// One iteration of a traced solve as a line of text, for every front end that
// lists a run's iterates.
#pragma once

#include <string>

#include "core/extended.h"

namespace newton3 {

// k TAB x1 TAB x2 TAB x3 TAB change, each real as the result box writes it
// (ExtendedToGeneralText), without a line end: iteration k (from 1) reached
// x, which moved by `change` (its largest relative change) from the iterate
// before.
std::string TraceLine(int k, const Extended (&x)[3], Extended change);

}  // namespace newton3
