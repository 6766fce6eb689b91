// The window's input boxes at start: the texts they show and the ranges of
// the two arrow controls.  The window, the command-line front end and the
// tests all take these facts from here.
#pragma once

#include <string_view>

namespace newton3 {

struct InputTexts {
  std::string_view a, b, c;        // parameters
  std::string_view x1, x2, x3;     // start point
  std::string_view iterationLimit;
};

inline constexpr InputTexts DefaultInputTexts{"5", "2", "1", "1", "1", "1", "100"};
// The box that shows the accuracy in decimal places.
inline constexpr std::string_view DefaultPlacesText = "18";

// The arrows beside a box: the positions they step between, and the one they
// start at (shown in the box at start).
struct StepRange {
  int min, max, position;
};

// The accuracy in decimal places: eps = 10^-places.
inline constexpr StepRange PlacesRange{1, 18, 18};
// The arrows beside the iteration limit bound only their own steps; the limit
// typed into the box may be any integer.
inline constexpr StepRange IterationLimitRange{1, 1000, 100};

// The value of a text of decimal digits, for checking the texts above.
constexpr int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char digit : digits) value = value * 10 + (digit - '0');
  return value;
}
static_assert(DigitsValue(DefaultPlacesText) == PlacesRange.position);
static_assert(DigitsValue(DefaultInputTexts.iterationLimit) == IterationLimitRange.position);

}  // namespace newton3
