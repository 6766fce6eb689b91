/*
 * Holds the position arithmetic apart from the widget, as functions without state.
 */
#include "app/up_down_rule.h"

#include <algorithm>

#include "command/whole_number.h"

namespace newton3::app {

int ReadUpDownPosition(std::string_view text, const StepRange& range, int position) {
  return WholeNumberInRange(text, range.min, range.max).value_or(position);
}

int SteppedPosition(const StepRange& range, int position, int delta) {
  // std::clamp needs min no greater than max; with max 10, 10 + 1 comes back as 10.
  return std::clamp(position + delta, range.min, range.max);
}

}  // namespace newton3::app
