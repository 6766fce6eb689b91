#include "app/up_down_rule.h"

#include <algorithm>

namespace newton3::app {

int ReadUpDownPosition(std::string_view text, const StepRange& range, int position) {
  if (text.empty()) return position;
  long long value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return position;
    value = value * 10 + (digit - '0');
    if (value > range.max) return position;  // also keeps long texts from overflowing
  }
  return value < range.min ? position : static_cast<int>(value);
}

int SteppedPosition(const StepRange& range, int position, int delta) {
  return std::clamp(position + delta, range.min, range.max);
}

}  // namespace newton3::app
