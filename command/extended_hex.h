// An extended real as text: its sign-and-exponent word and its significand
// in hexadecimal, "SSSS MMMMMMMMMMMMMMMM".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace newton3 {

// Upper-case, with one space between the two fields.
std::string ExtendedToHex(Extended x);

// 20 hexadecimal digits of either case, with at most one space after the
// first 4.  Nothing for any other text, and for an unnormal encoding (a
// non-zero exponent with the integer bit clear), which the arithmetic rejects.
std::optional<Extended> ExtendedFromHex(std::string_view text);

}  // namespace newton3
