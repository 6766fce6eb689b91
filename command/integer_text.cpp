// TextToInteger and IntegerToText: 32-bit integers, decimal or hexadecimal in,
// decimal out.  Neither depends on the locale.
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "command/number_text.h"

namespace newton3 {
namespace {

// A hexadecimal value above this cannot take another digit.
constexpr std::uint32_t HexDigitLimit = 0x0FFFFFFF;
constexpr std::uint64_t LargestNegativeMagnitude = 2147483648;
constexpr std::uint64_t LargestPositive = 2147483647;

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The text after a hexadecimal prefix, or nothing if it has none.
std::optional<std::string_view> HexDigitsAfterPrefix(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
    return rest.substr(1);
  if (rest.starts_with("0x") || rest.starts_with("0X")) return rest.substr(2);
  return std::nullopt;
}

// Two's-complement reading of up to eight hexadecimal digits.
std::optional<std::int32_t> ReadHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || value > HexDigitLimit) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return std::bit_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadDecimal(std::string_view rest) {
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? LargestNegativeMagnitude : LargestPositive;
  std::uint64_t magnitude = 0;
  for (const char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::int32_t TextToInteger(std::string_view text) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  const std::optional<std::string_view> hexDigits = HexDigitsAfterPrefix(rest);
  const std::optional<std::int32_t> value = hexDigits ? ReadHex(*hexDigits) : ReadDecimal(rest);
  if (!value) throw InvalidIntegerText(text);
  return *value;
}

std::string IntegerToText(std::int32_t value) {
  // |value| as unsigned, so that -2147483648 has a magnitude too.
  std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  char digits[10];
  char* first = std::end(digits);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text = value < 0 ? "-" : "";
  text.append(first, std::end(digits));
  return text;
}

}  // namespace newton3
