// Texts numbered in the order first met, from 0: how a map numbers its
// roots, two converged runs being one root when their texts are alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "basin/text_list.h"

namespace newton3::basin {

class FirstMetNumbers {
 public:
  // The number of `texts`, and whether they are met here for the first time
  // (then numbered Size() before the call).  Raises only std::bad_alloc,
  // and then numbers nothing.
  std::pair<std::uint32_t, bool> Of(std::string_view texts);
  std::size_t Size() const { return texts_.Size(); }
  // The texts numbered `number`, below Size(); valid until the next Of.
  std::string_view Texts(std::uint32_t number) const { return texts_[number]; }

 private:
  // A map of a parameter plane meets a new root at nearly every pixel: the
  // texts are found by open addressing, with no allocation of their own.
  struct Slot {
    std::uint32_t numberPlusOne;  // 0: empty
    std::uint32_t hash;           // the hash's high half, to skip most compares
  };

  void Grow();

  TextList texts_;           // by number
  std::vector<Slot> slots_;  // a power of two, at most half full
};

}  // namespace newton3::basin
