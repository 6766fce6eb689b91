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

}  // namespace newton3
