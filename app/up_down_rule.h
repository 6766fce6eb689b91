// How an up-down control takes the text of its edit box as its position.
#pragma once

#include <string_view>

#include "command/input_defaults.h"

namespace newton3::app {

// A text of decimal digits (leading zeros allowed) whose value lies within
// the range gives that value; any other text, empty or out of range, gives
// `position`, the position held before.  Never fails.
int ReadUpDownPosition(std::string_view text, const StepRange& range, int position);

// The position one step from `position` towards max (delta +1) or min (-1),
// staying at the bound it has reached.
int SteppedPosition(const StepRange& range, int position, int delta);

}  // namespace newton3::app
