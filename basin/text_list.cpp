/*
 * Makes room in both buffers before changing either, so the two stay in step.
 */
#include "basin/text_list.h"

#include "basin/room_for.h"

namespace newton3::basin {

void TextList::Add(std::string_view text) {
  MakeRoomFor(chars_, text.size());
  MakeRoomFor(ends_, 1);
  chars_.append(text);
  ends_.push_back(chars_.size());
}

}  // namespace newton3::basin
