/*
 * Turns an extended real into the text of its bits and back: four hexadecimal digits of sign and
 * exponent, then sixteen of significand. Writing puts a space between the two parts; reading also
 * takes the twenty digits run together, tells the two forms apart by length, and refuses an
 * exponent and significand that do not fit each other.
 */
#include "cli/extended_hex.h"

#include <cstdint>

namespace newton3::cli {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr int ExponentDigits = 4;
constexpr int SignificandDigits = 16;
constexpr std::uint16_t ExponentMask = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

// Highest digit first, with leading zeros: 4 digits start at shift 12, so 0x3F comes out as 003F.
// Bits above the requested digits are dropped.
void AppendHex(std::string& text, std::uint64_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += HexDigits[(value >> shift) & 0xF];
}

// The value of a run of hexadecimal digits, or nothing if any is not one.
std::optional<std::uint64_t> HexValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char ch : digits) {
    int digit;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else return std::nullopt;
    // Sixteen digits fill the value exactly; a longer run would push its first digits out
    // unnoticed, so callers check the length first.
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

std::string ExtendedToHex(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  std::string text;
  text.reserve(ExponentDigits + 1 + SignificandDigits);
  AppendHex(text, bits.signExponent, ExponentDigits);
  text += ' ';
  AppendHex(text, bits.significand, SignificandDigits);
  return text;
}

std::optional<Extended> ExtendedFromHex(std::string_view text) {
  std::string_view significandText;
  if (text.size() == ExponentDigits + SignificandDigits)
    significandText = text.substr(ExponentDigits);
  else if (text.size() == ExponentDigits + 1 + SignificandDigits && text[ExponentDigits] == ' ')
    significandText = text.substr(ExponentDigits + 1);
  else
    return std::nullopt;
  const auto signExponent = HexValue(text.substr(0, ExponentDigits));
  const auto significand = HexValue(significandText);
  if (!signExponent || !significand) return std::nullopt;
  // A nonzero exponent needs the integer bit: 3FFF 8000000000000000 is 1.0, while 3FFF
  // 0000000000000000 is refused. With exponent zero either setting passes, which lets zero and
  // denormals through.
  if ((*signExponent & ExponentMask) != 0 && (*significand & IntegerBit) == 0) return std::nullopt;
  return MakeExtended(static_cast<std::uint16_t>(*signExponent), *significand);
}

}  // namespace newton3::cli
