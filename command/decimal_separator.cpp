// LoadDecimalSeparator: the radix character of the user's numeric locale,
// looked up in a locale object of its own so that the process locale (and
// with it every C library conversion) stays as it is.
#include "command/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace newton3 {
namespace {

constexpr char FallbackSeparator = '.';

}  // namespace

char SeparatorFromRadixText(const char* radixText) {
  if (radixText == nullptr || radixText[0] == '\0' || radixText[1] != '\0')
    return FallbackSeparator;
  return radixText[0];
}

void LoadDecimalSeparator() {
  // "" names the user's locale as the environment gives it: LC_ALL, then
  // LC_NUMERIC, then LANG, empty values skipped.
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (numeric == locale_t{}) {
    DecimalSeparatorChar = FallbackSeparator;
    return;
  }
  DecimalSeparatorChar = SeparatorFromRadixText(nl_langinfo_l(RADIXCHAR, numeric));
  freelocale(numeric);
}

}  // namespace newton3
