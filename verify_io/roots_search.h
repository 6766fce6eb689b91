// roots' search of the boxes as given, and which roots it lists: those of
// the real numbers the texts name, not of the boxes read outwards from them.
#pragma once

#include <vector>

#include "verify/root_search.h"
#include "verify/system_balls.h"
#include "verify_io/box_texts.h"

namespace newton3::verify {

// Searches the boxes (SearchRootsInBoxes) and lists a root whose enclosure
// meets one of them as given: a typed box's ends are the exact values of its
// texts, another's are its ends.  A root is on the boundary unless its
// enclosure lies in the interior of one of them: it may then lie on a
// typed end, or just outside.  Raises what SearchRootsInBoxes raises.
SearchResult SearchGivenBoxes(const SystemParameters& parameters, const std::vector<GivenBox>& boxes,
                              const SearchLimits& limits);

}  // namespace newton3::verify
