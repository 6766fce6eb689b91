/*
 * Checks typed settings, giving nothing for a text that breaks a rule; the places check and its
 * message share PlacesRange, so they cannot disagree.
 */
#include "command/input_rules.h"

#include "command/input_defaults.h"
#include "command/whole_number.h"

namespace newton3 {

std::optional<int> PlacesFromText(std::string_view text) {
  return WholeNumberInRange(text, PlacesRange.min, PlacesRange.max);
}

const std::string& PlacesRule() {
  static const std::string rule = WholeNumberRule(PlacesRange.min, PlacesRange.max);
  return rule;
}

std::string WholeNumberRule(int min, int max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::optional<char> SeparatorFromText(std::string_view text) {
  if (text.size() != 1) return std::nullopt;
  const char ch = text[0];
  // Holds for either signedness of char: bytes from 0x80 up are negative or above '~', and fail
  // both ways.
  const bool printable = ch > ' ' && ch <= '~';
  const bool partOfNumber = (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == 'e' || ch == 'E';
  if (!printable || partOfNumber) return std::nullopt;
  return ch;
}

}  // namespace newton3
