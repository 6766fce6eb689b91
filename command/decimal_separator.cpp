// LoadDecimalSeparator: the radix character of the user's numeric locale,
// looked up in a locale object of its own so that the process locale (and
// with it every C library conversion) stays as it is.
#include "command/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace newton3 {
namespace {

constexpr char FallbackSeparator = '.';

// The environment variables that name the numeric locale, strongest first.
constexpr const char* NumericLocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// The locale name that the C library would take for LC_NUMERIC.
const char* NumericLocaleName() {
  for (const char* variable : NumericLocaleVariables) {
    const char* name = std::getenv(variable);
    if (name != nullptr && *name != '\0') return name;
  }
  return "C";
}

}  // namespace

char SeparatorFromRadixText(const char* radixText) {
  if (radixText == nullptr || radixText[0] == '\0' || radixText[1] != '\0')
    return FallbackSeparator;
  return radixText[0];
}

void LoadDecimalSeparator() {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, NumericLocaleName(), locale_t{});
  if (numeric == locale_t{}) {
    DecimalSeparatorChar = FallbackSeparator;
    return;
  }
  DecimalSeparatorChar = SeparatorFromRadixText(nl_langinfo_l(RADIXCHAR, numeric));
  freelocale(numeric);
}

}  // namespace newton3
