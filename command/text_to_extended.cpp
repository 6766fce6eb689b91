// TextToExtended: the syntax is checked first (integers only), then the digits
// are accumulated and scaled inside a masked section, where an overflow
// leaves a flag instead of faulting.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "command/powers_of_ten.h"
#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

// Exponent digits are read until |ex| reaches this; later digits stay unread.
constexpr int ExponentDigitStop = 500;

// A text that passed the syntax check, as the arithmetic needs it.
struct RealText {
  std::string_view integerDigits;
  std::string_view fractionDigits;
  int exponent;  // ex, with its sign
  bool negative;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The end of the text matches no character that the syntax names.
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtEnd() const { return pos_ == text_.size(); }
  void Skip() { ++pos_; }
  bool SkipIf(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void SkipSpaces() {
    while (SkipIf(' ')) {
    }
  }
  std::string_view Digits() {
    const std::size_t begin = pos_;
    while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
    return text_.substr(begin, pos_ - begin);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<RealText> ParseRealText(std::string_view text, char separator) {
  Scanner scan(text);
  RealText parsed{};
  scan.SkipSpaces();
  if (!scan.SkipIf('+')) parsed.negative = scan.SkipIf('-');
  parsed.integerDigits = scan.Digits();
  const bool hasSeparator = scan.SkipIf(separator);
  if (hasSeparator) parsed.fractionDigits = scan.Digits();
  if (parsed.integerDigits.empty() && !hasSeparator) return std::nullopt;

  if (scan.SkipIf('E') || scan.SkipIf('e')) {
    bool negativeExponent = false;
    if (!scan.SkipIf('+')) negativeExponent = scan.SkipIf('-');
    while (IsDigit(scan.Peek()) && parsed.exponent < ExponentDigitStop) {
      parsed.exponent = parsed.exponent * 10 + (scan.Peek() - '0');
      scan.Skip();
    }
    if (negativeExponent) parsed.exponent = -parsed.exponent;
  }
  scan.SkipSpaces();
  if (!scan.AtEnd()) return std::nullopt;
  return parsed;
}

// acc := acc * 10, then acc := acc + digit: two roundings per digit.
Extended Accumulate(Extended acc, std::string_view digits) {
  for (const char c : digits) {
    acc = acc * 10.0L;
    acc = acc + static_cast<Extended>(c - '0');
  }
  return acc;
}

// The power of ten that scales the accumulated digits; below -ScaleLimit
// every value scales to +0, and a text may have any number of fraction digits.
int ScaleExponent(const RealText& parsed) {
  const auto n = static_cast<std::int64_t>(parsed.exponent) -
                 static_cast<std::int64_t>(parsed.fractionDigits.size());
  return static_cast<int>(std::max<std::int64_t>(n, -ScaleLimit));
}

[[noreturn]] void RaiseInvalid(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

Extended TextToExtended(std::string_view text) {
  const std::optional<RealText> parsed = ParseRealText(text, DecimalSeparatorChar);
  if (!parsed) RaiseInvalid(text);

  const std::uint16_t savedControlWord = EnterMaskedSection();
  // The digits are read from memory only after the flags were cleared.
  asm volatile("" ::: "memory");
  Extended value = Accumulate(0.0L, parsed->integerDigits);
  value = Accumulate(value, parsed->fractionDigits);
  value = ScaleByPowerOfTen(value, ScaleExponent(*parsed));
  if (parsed->negative) value = -value;
  // Every operation above must have run before the flags are read.
  asm volatile("" : "+m"(value) : : "memory");
  const bool overflowed = MaskedSectionFaults();
  LeaveMaskedSection(savedControlWord);

  if (overflowed) RaiseInvalid(text);
  return value;
}

}  // namespace newton3
