// Arbitrary bytes as a text for both readers, with either separator, and
// their first ten bytes as an extended real for the writer.  A reader returns
// a finite value or raises EConvertError, and leaves the arithmetic unit's
// control word and fault flags as they were; the writer never raises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "command/decimal_expansion.h"
#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/extended.h"

namespace {

using namespace newton3;

constexpr std::uint16_t MaxBiasedExponent = 0x7FFF;
// "-1.23456789012345E-4932" is the longest text of a number.
constexpr std::size_t LongestGeneralText = 23;

void CheckReaders(std::string_view text) {
  const std::uint16_t controlWord = ReadControlWord();
  try {
    const Extended value = TextToExtended(text);
    if ((BitsOf(value).signExponent & MaxBiasedExponent) == MaxBiasedExponent) std::abort();
  } catch (const EConvertError&) {
  }
  if (ReadControlWord() != controlWord || (ReadStatusWord() & FaultFlags) != 0) std::abort();
  try {
    TextToInteger(text);
  } catch (const EConvertError&) {
  }
}

void CheckWriter(const std::uint8_t* data) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, data, sizeof bits.significand);
  std::memcpy(&bits.signExponent, data + sizeof bits.significand, sizeof bits.signExponent);
  BitsToDecimalExpansion(bits, 15);
  if (ExtendedToGeneralText(MakeExtended(bits.signExponent, bits.significand)).size() >
      LongestGeneralText)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool unitReady = (ResetArithmeticUnit(), true);
  (void)unitReady;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {'.', ','}) {
    DecimalSeparatorChar = separator;
    CheckReaders(text);
  }
  if (size >= 10) CheckWriter(data);
  return 0;
}
