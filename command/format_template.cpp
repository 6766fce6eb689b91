// FormatTemplate: "%d" and "%g" take the next value; every other byte of the
// template is copied as it is.
#include <string>

#include "command/number_text.h"

namespace newton3 {
namespace {

[[noreturn]] void RaiseIncompatible(std::string_view templateText) {
  throw EConvertError("Format '" + std::string(templateText) +
                      "' invalid or incompatible with argument");
}

}  // namespace

std::string FormatTemplate(std::string_view templateText,
                           std::initializer_list<FormatValue> values) {
  std::string text;
  const FormatValue* next = values.begin();
  for (std::size_t i = 0; i < templateText.size(); ++i) {
    const char c = templateText[i];
    // A "%" at the very end gets '\0' here, which matches neither conversion, so it is copied.
    // "%%" is no escape: with the value 5, "%%d" gives "%5".
    const char conversion = i + 1 < templateText.size() ? templateText[i + 1] : '\0';
    if (c != '%' || (conversion != 'd' && conversion != 'g')) {
      text += c;
      continue;
    }
    // Must come before the reads below, since next may not be dereferenced at the end.
    if (next == values.end()) RaiseIncompatible(templateText);
    if (conversion == 'd') {
      // get_if gives null when the value holds the other kind, so an Extended is never narrowed to
      // fit a "%d".
      const auto* integer = std::get_if<std::int32_t>(next);
      if (integer == nullptr) RaiseIncompatible(templateText);
      text += IntegerToText(*integer);
    } else {
      const auto* real = std::get_if<Extended>(next);
      if (real == nullptr) RaiseIncompatible(templateText);
      text += ExtendedToGeneralText(*real);
    }
    ++next;
    // Steps onto the conversion letter; the loop's own increment then passes it.
    ++i;
  }
  return text;
}

}  // namespace newton3
