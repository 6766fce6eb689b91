#include "command/whole_number.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace newton3 {

std::optional<std::uint64_t> WholeNumberFromText(std::string_view text, int base) {
  std::uint64_t value = 0;
  const char* const end = text.data() + text.size();
  // An unsigned target takes no sign, and from_chars takes no space or
  // prefix: only the whole text must be checked to have been read.
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int> WholeNumberInRange(std::string_view text, int min, int max) {
  const std::optional<std::uint64_t> value = WholeNumberFromText(text);
  if (!value || min < 0 || *value < static_cast<std::uint64_t>(min) || *value > static_cast<std::uint64_t>(max))
    return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<std::int32_t> CountFromText(std::string_view text) {
  return WholeNumberInRange(text, 0, std::numeric_limits<std::int32_t>::max());
}

}  // namespace newton3
