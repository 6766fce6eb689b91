// Texts laid end to end in one buffer: a list of a million root texts is
// two allocations, not a million, to make, to copy and to free; a copy
// assigned over a list reuses its storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace newton3::basin {

class TextList {
 public:
  // Appends `text`; raises std::bad_alloc, and then appends nothing.
  void Add(std::string_view text);

  std::size_t Size() const { return ends_.size(); }
  // Text `k`, below Size(); valid until the next Add.
  std::string_view operator[](std::size_t k) const {
    const std::size_t begin = k ? ends_[k - 1] : 0;
    return std::string_view(chars_).substr(begin, ends_[k] - begin);
  }

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;  // where each text ends in chars_
};

}  // namespace newton3::basin
