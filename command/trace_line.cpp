/*
 * Joins the iteration number, the three components and the change with tabs, one before each real
 * and none at the end.
 */
#include "command/trace_line.h"

#include "command/number_text.h"

namespace newton3 {

std::string TraceLine(int k, const Extended (&x)[3], Extended change) {
  std::string line = IntegerToText(k);
  for (const Extended component : x) {
    line += '\t';
    line += ExtendedToGeneralText(component);
  }
  line += '\t';
  line += ExtendedToGeneralText(change);
  return line;
}

}  // namespace newton3
