// Texts numbered in the order first met, from 0: how a map numbers its
// roots, two converged runs being one root when their texts are alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace newton3::basin {

class FirstMetNumbers {
 public:
  // The number of `texts`, and whether they are met here for the first time
  // (then numbered Size() before the call).  Raises only std::bad_alloc.
  std::pair<std::uint32_t, bool> Of(std::string_view texts);
  std::size_t Size() const { return byTexts_.size(); }

 private:
  // Looked up without a copy: a map meets the same few texts again and again.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> byTexts_;
};

}  // namespace newton3::basin
