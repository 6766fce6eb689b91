// TextToExtended: the syntax is checked first (integers only), then the digits
// are accumulated and scaled inside a masked section, where an overflow
// leaves a flag instead of faulting.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "command/powers_of_ten.h"
#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

// Exponent digits are read until |ex| reaches this; later digits stay unread.
constexpr int ExponentDigitStop = 500;

// acc := acc * 10, then acc := acc + digit, two roundings per digit.  While
// acc stays below 10^19 < 2^64 neither rounds, so the first 19 digits are
// summed as an integer while the text is checked, with the same result.
constexpr int ExactDigits = 19;

// A text that passed the syntax check, as the arithmetic needs it.
struct RealText {
  std::uint64_t leadingDigits = 0;     // the first ExactDigits digits
  std::string_view laterIntegerDigits;  // the digits after those
  std::string_view laterFractionDigits;
  std::int64_t fractionDigitCount = 0;  // f
  int exponent = 0;                     // ex, with its sign
  bool negative = false;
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

  // Reads a run of digits into `parsed`; returns the number read.  Digits
  // past the first ExactDigits of the number are left to `later`.
  std::size_t Digits(RealText& parsed, int& exactDigitsLeft, std::string_view& later) {
    const std::size_t begin = pos_;
    for (; exactDigitsLeft > 0 && IsDigit(Peek()); ++pos_, --exactDigitsLeft)
      parsed.leadingDigits = parsed.leadingDigits * 10 + static_cast<std::uint64_t>(Peek() - '0');
    const std::size_t laterBegin = pos_;
    while (IsDigit(Peek())) ++pos_;
    later = text_.substr(laterBegin, pos_ - laterBegin);
    return pos_ - begin;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Fills `parsed` and tells whether the text is valid.
bool ParseRealText(std::string_view text, char separator, RealText& parsed) {
  Scanner scan(text);
  scan.SkipSpaces();
  if (!scan.SkipIf('+')) parsed.negative = scan.SkipIf('-');
  int exactDigitsLeft = ExactDigits;
  const std::size_t integerDigitCount =
      scan.Digits(parsed, exactDigitsLeft, parsed.laterIntegerDigits);
  const bool hasSeparator = scan.SkipIf(separator);
  if (hasSeparator) {
    parsed.fractionDigitCount = static_cast<std::int64_t>(
        scan.Digits(parsed, exactDigitsLeft, parsed.laterFractionDigits));
  }
  if (integerDigitCount == 0 && !hasSeparator) return false;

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
  return scan.AtEnd();
}

Extended Accumulate(const RealText& parsed) {
  Extended acc = static_cast<Extended>(parsed.leadingDigits);
  for (const std::string_view digits : {parsed.laterIntegerDigits, parsed.laterFractionDigits}) {
    for (const char c : digits) {
      acc = acc * 10.0L;
      acc = acc + static_cast<Extended>(c - '0');
    }
  }
  return acc;
}

// The power of ten that scales the accumulated digits; below -ScaleLimit
// every value scales to +0, and a text may have any number of fraction digits.
int ScaleExponent(const RealText& parsed) {
  const std::int64_t n = parsed.exponent - parsed.fractionDigitCount;
  return static_cast<int>(std::max<std::int64_t>(n, -ScaleLimit));
}

}  // namespace

Extended TextToExtended(std::string_view text) {
  RealText parsed;
  if (!ParseRealText(text, DecimalSeparatorChar, parsed)) throw InvalidRealText(text);

  const std::uint16_t savedControlWord = EnterMaskedSection();
  // The compiler must not start the arithmetic before the flags are cleared:
  // as far as it knows, `parsed` changes here.
  asm volatile("" : "+m"(parsed) : : "memory");
  Extended value = Accumulate(parsed);
  value = ScaleByPowerOfTen(value, ScaleExponent(parsed));
  if (parsed.negative) value = -value;
  // Every operation above must have run before the flags are read.
  asm volatile("" : "+m"(value) : : "memory");
  const bool overflowed = MaskedSectionFaults();
  LeaveMaskedSection(savedControlWord);

  if (overflowed) throw InvalidRealText(text);
  return value;
}

RealTextFault RealTextFaultOf(std::string_view text) {
  RealText parsed;
  if (ParseRealText(text, DecimalSeparatorChar, parsed)) return RealTextFault::OutOfRange;
  // A number but for an exponent longer than the digits read of it: a
  // mantissa without an exponent of its own, then E, a sign and digits.
  const std::size_t e = text.find_last_of("eE");
  if (e == std::string_view::npos || e == 0 || text[e - 1] == ' ') return RealTextFault::NotANumber;
  const std::string_view mantissa = text.substr(0, e);
  std::string_view exponent = text.substr(e + 1);
  while (!exponent.empty() && exponent.back() == ' ') exponent.remove_suffix(1);
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
  const bool digits = !exponent.empty() && std::all_of(exponent.begin(), exponent.end(), IsDigit);
  return digits && mantissa.find_first_of("eE") == std::string_view::npos &&
                 ParseRealText(mantissa, DecimalSeparatorChar, parsed)
             ? RealTextFault::OutOfRange
             : RealTextFault::NotANumber;
}

}  // namespace newton3
