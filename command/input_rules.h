// The rules that the places and the decimal separator must meet, wherever
// they are typed: the command line and its batch lines, the map window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace newton3 {

// The iteration limit's two option names; every front end takes both.
// solve and verify name it the first, basin and the map window the second.
inline constexpr const char* IterationsOption = "--iterations";
inline constexpr const char* LimitOption = "--limit";

// The number of places for ASCII digits only (leading zeros allowed) with a
// value in PlacesRange (1 to 18); nothing for any other text.
std::optional<int> PlacesFromText(std::string_view text);

// The rule of PlacesFromText as messages state it, built from PlacesRange
// once: "a whole number from 1 to 18".
const std::string& PlacesRule();

// "a whole number from MIN to MAX".
std::string WholeNumberRule(int min, int max);

// The separator for a text of exactly one printable ASCII byte that cannot be
// part of a number in its own right: not a digit, "+", "-", "e", "E" or space.
std::optional<char> SeparatorFromText(std::string_view text);

// The rule of SeparatorFromText as messages state it.
inline constexpr const char* SeparatorRule =
    "one printable ASCII character other than a digit, +, -, e, E or space";

}  // namespace newton3
