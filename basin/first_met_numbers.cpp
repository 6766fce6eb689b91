#include "basin/first_met_numbers.h"

namespace newton3::basin {

std::pair<std::uint32_t, bool> FirstMetNumbers::Of(std::string_view texts) {
  if (const auto found = byTexts_.find(texts); found != byTexts_.end()) return {found->second, false};
  const auto number = static_cast<std::uint32_t>(byTexts_.size());
  byTexts_.emplace(std::string(texts), number);
  return {number, true};
}

}  // namespace newton3::basin
