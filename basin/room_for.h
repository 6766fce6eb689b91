// Room made ahead of an append, so that running out of memory leaves a
// container as it was and the append that follows cannot raise.
#pragma once

#include <algorithm>
#include <cstddef>

namespace newton3::basin {

// Room for `more` elements, grown by doubling as push_back grows a vector:
// a reserve of just enough each time would copy every element for each new one.
template <typename Container>
void MakeRoomFor(Container& container, std::size_t more) {
  if (container.capacity() - container.size() < more)
    container.reserve(std::max(container.size() + more, 2 * container.capacity()));
}

}  // namespace newton3::basin
