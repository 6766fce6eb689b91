// ToDecimalExpansion: one scaling by a power of ten gives an integer of 18
// digits, which is then rounded decimal half-up to the precision asked for.
#include "command/decimal_expansion.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "command/number_text.h"
#include "command/powers_of_ten.h"

namespace newton3 {
namespace {

constexpr int SignificandBits = 64;
constexpr int GeneratedDigits = 18;
constexpr int MinPrecision = 2;
// floor(e * 19728 / 2^16) + 1 estimates the decimal exponent of 2^e.
constexpr int Log10Of2Times65536 = 19728;
constexpr int Log10Of2Shift = 16;

// To an integral value under the rounding control in force: ties to even.
Extended RoundToIntegral(Extended x) {
  asm("frndint" : "+t"(x));
  return x;
}

// The integer held by an integral extended real in [1, 2^64).
std::uint64_t IntegerOf(Extended integral) {
  const ExtendedBits bits = BitsOf(integral);
  const int shift = ExponentBias + SignificandBits - 1 - bits.signExponent;
  return bits.significand >> shift;
}

// The 18 digits of an integer below 10^18, as two halves of nine digits
// whose divisions by 10 do not wait for each other.
void WriteDigits(std::uint64_t integer, char (&digits)[GeneratedDigits]) {
  constexpr int HalfDigits = GeneratedDigits / 2;
  constexpr std::uint64_t HalfScale = 1000000000;
  auto high = static_cast<std::uint32_t>(integer / HalfScale);
  auto low = static_cast<std::uint32_t>(integer % HalfScale);
  for (int i = HalfDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + high % 10);
    digits[i + HalfDigits] = static_cast<char>('0' + low % 10);
    high /= 10;
    low /= 10;
  }
}

// |x| with its integer bit set, or 0 for the values that convert as zero
// (zeros, subnormals).  Unnormals, which no arithmetic produces but a bit
// pattern can, are taken by their value: normalised, or zero when that
// leaves the normal range.
Extended NormalMagnitude(ExtendedBits bits) {
  int biasedExponent = bits.signExponent & ExponentMask;
  std::uint64_t significand = bits.significand;
  if (biasedExponent == 0 || significand == 0) return 0.0L;
  const int shift = std::countl_zero(significand);
  if (biasedExponent <= shift) return 0.0L;
  biasedExponent -= shift;
  significand <<= shift;
  return MakeExtended(static_cast<std::uint16_t>(biasedExponent), significand);
}

// Rounds the 18 digits to `precision` digits, half-up on the first digit
// dropped, and removes trailing zeros.  Returns the number of digits kept;
// a carry out of the first digit leaves "1" and increments the exponent.
int RoundDigits(char (&digits)[GeneratedDigits], int precision, int& decimalExponent) {
  if (precision < GeneratedDigits && digits[precision] >= '5') {
    int last = precision - 1;
    while (last >= 0 && digits[last] == '9') --last;
    if (last < 0) {
      digits[0] = '1';
      ++decimalExponent;
      return 1;
    }
    ++digits[last];
    return last + 1;
  }
  int length = precision;
  while (digits[length - 1] == '0') --length;
  return length;
}

}  // namespace

DecimalExpansion BitsToDecimalExpansion(ExtendedBits bits, int precision) {
  precision = std::clamp(precision, MinPrecision, GeneratedDigits);
  const bool negative = (bits.signExponent & SignBit) != 0;

  if ((bits.signExponent & ExponentMask) == ExponentMask) {
    if (bits.significand == IntegerBit) return {DecimalExpansion::Infinity, negative, ""};
    return {DecimalExpansion::NotANumber, false, ""};
  }
  const Extended magnitude = NormalMagnitude(bits);
  if (magnitude == 0.0L) return {0, false, ""};

  const int binaryExponent = BitsOf(magnitude).signExponent - ExponentBias;
  int decimalExponent = ((binaryExponent * Log10Of2Times65536) >> Log10Of2Shift) + 1;
  Extended s = RoundToIntegral(ScaleByPowerOfTen(magnitude, GeneratedDigits - decimalExponent));
  if (s >= DigitGenerationBound) {
    s = s / 10.0L;
    ++decimalExponent;
  } else if (s < PowersLow[GeneratedDigits - 1]) {
    s = s * 10.0L;
    --decimalExponent;
  }
  s = RoundToIntegral(s);

  char digits[GeneratedDigits];
  WriteDigits(IntegerOf(s), digits);
  const auto length = static_cast<std::size_t>(RoundDigits(digits, precision, decimalExponent));
  return {static_cast<std::int16_t>(decimalExponent), negative, std::string(digits, length)};
}

DecimalExpansion ToDecimalExpansion(Extended x, int precision) {
  return BitsToDecimalExpansion(BitsOf(x), precision);
}

}  // namespace newton3
