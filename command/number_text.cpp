// The messages of the readers' errors.
#include "command/number_text.h"

#include <string>

namespace newton3 {

EConvertError InvalidRealText(std::string_view text) {
  return EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

EConvertError InvalidIntegerText(std::string_view text) {
  return EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace newton3
