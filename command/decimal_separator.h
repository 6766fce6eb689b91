// The decimal separator: the one locale setting that number texts depend on.
#pragma once

namespace newton3 {

// Read by every conversion, written by LoadDecimalSeparator (and by tests).
inline char DecimalSeparatorChar = '.';

// The separator for a locale's radix text: its byte if it is exactly one
// byte long, else ".".  A missing text (no such locale) also gives ".".
char SeparatorFromRadixText(const char* radixText);

// Sets DecimalSeparatorChar from the user's numeric locale as the environment
// selects it (LC_ALL, then LC_NUMERIC, then LANG, skipping unset or empty
// variables), without touching the process locale.
void LoadDecimalSeparator();

}  // namespace newton3
