#include "basin/text_list.h"

#include <algorithm>

namespace newton3::basin {
namespace {

// Room for `more` elements, growing by doubling: an exception leaves the
// container as it was, and the appends that follow cannot raise.
template <typename Container>
void RoomFor(Container& container, std::size_t more) {
  if (container.capacity() - container.size() < more)
    container.reserve(std::max(container.size() + more, 2 * container.capacity()));
}

}  // namespace

void TextList::Add(std::string_view text) {
  RoomFor(chars_, text.size());
  RoomFor(ends_, 1);
  chars_.append(text);
  ends_.push_back(chars_.size());
}

}  // namespace newton3::basin
