// ExtendedToGeneralText: 15 significant digits, fixed notation for decimal
// exponents -3..15 (after rounding), scientific notation otherwise.
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"

namespace newton3 {
namespace {

constexpr int GeneralPrecision = 15;
constexpr int LargestFixedExponent = 15;
constexpr int SmallestFixedExponent = -3;

// d1[.d2...]E[-]exponent, the exponent without "+" or leading zeros.
void AppendScientific(std::string& text, const std::string& digits, int decimalExponent) {
  text += digits[0];
  if (digits.size() > 1) {
    text += DecimalSeparatorChar;
    text.append(digits, 1);
  }
  text += 'E';
  text += IntegerToText(decimalExponent - 1);
}

// The first E digits (padded with "0") before the separator, the rest after.
void AppendFixedAboveOne(std::string& text, const std::string& digits, int decimalExponent) {
  const auto integerDigits = static_cast<std::size_t>(decimalExponent);
  if (digits.size() <= integerDigits) {
    text += digits;
    text.append(integerDigits - digits.size(), '0');
    return;
  }
  text.append(digits, 0, integerDigits);
  text += DecimalSeparatorChar;
  text.append(digits, integerDigits);
}

// "0", then for a non-zero value the separator, -E zeros and the digits.
void AppendFixedBelowOne(std::string& text, const std::string& digits, int decimalExponent) {
  text += '0';
  if (digits.empty()) return;
  text += DecimalSeparatorChar;
  text.append(static_cast<std::size_t>(-decimalExponent), '0');
  text += digits;
}

}  // namespace

std::string GeneralNotation(bool negative, const std::string& digits, int decimalExponent) {
  std::string text = negative ? "-" : "";
  if (decimalExponent > LargestFixedExponent || decimalExponent < SmallestFixedExponent)
    AppendScientific(text, digits, decimalExponent);
  else if (decimalExponent >= 1)
    AppendFixedAboveOne(text, digits, decimalExponent);
  else
    AppendFixedBelowOne(text, digits, decimalExponent);
  return text;
}

std::string ExtendedToGeneralText(Extended x) {
  const DecimalExpansion expansion = ToDecimalExpansion(x, GeneralPrecision);
  const int exponent = expansion.decimalExponent;
  if (exponent == DecimalExpansion::NotANumber) return "NAN";
  if (exponent == DecimalExpansion::Infinity) return expansion.isNegative ? "-INF" : "INF";
  return GeneralNotation(expansion.isNegative, expansion.digitText, exponent);
}

}  // namespace newton3
