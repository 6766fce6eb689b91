#include "core/relative_change.h"

#include <cmath>
#include <cstdint>

#include "core/arithmetic_unit.h"

namespace newton3 {

Extended LargestRelativeChange(const Extended (&old)[3], const Extended (&next)[3]) {
  const std::uint16_t savedControlWord = EnterMaskedSection();
  // Pure arithmetic may drift across the opaque calls around it: the operands
  // are taken, and the result made to exist, inside the section.
  Extended from[3] = {old[0], old[1], old[2]};
  Extended to[3] = {next[0], next[1], next[2]};
  asm volatile("" : "+m"(from), "+m"(to));
  Extended largest = 0;
  for (int k = 0; k < 3; ++k) {
    const Extended oldMagnitude = std::fabs(from[k]), nextMagnitude = std::fabs(to[k]);
    const Extended larger = nextMagnitude > oldMagnitude ? nextMagnitude : oldMagnitude;
    if (larger == 0) continue;
    const Extended change = std::fabs(from[k] - to[k]) / larger;
    if (change > largest) largest = change;
  }
  asm volatile("" : "+m"(largest));
  LeaveMaskedSection(savedControlWord);
  return largest;
}

}  // namespace newton3
