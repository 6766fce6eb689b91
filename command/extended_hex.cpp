/*
 * Writes an extended real as the hex digits of its bits and reads such text back. The sign and
 * exponent come first as four digits, then the significand as sixteen, so 1.0 is "3FFF
 * 8000000000000000". Reading also takes the text without the space.
 */
#include "command/extended_hex.h"

#include <cstdint>

#include "command/whole_number.h"

namespace newton3 {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr int ExponentDigits = 4;
constexpr int SignificandDigits = 16;

void AppendHex(std::string& text, std::uint64_t value, int digits) {
  // The highest digit comes first: four digits start at shift 12, and leading zeros are kept.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += HexDigits[(value >> shift) & 0xF];
}

constexpr int HexBase = 16;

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
  const auto signExponent = WholeNumberFromText(text.substr(0, ExponentDigits), HexBase);
  const auto significand = WholeNumberFromText(significandText, HexBase);
  if (!signExponent || !significand) return std::nullopt;
  // A nonzero exponent needs the integer bit, so unnormals and pseudo-infinities are refused,
  // while zeros and subnormals, with exponent 0, pass.
  if ((*signExponent & ExponentMask) != 0 && (*significand & IntegerBit) == 0) return std::nullopt;
  return MakeExtended(static_cast<std::uint16_t>(*signExponent), *significand);
}

}  // namespace newton3
