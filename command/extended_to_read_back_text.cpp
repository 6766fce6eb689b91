// ExtendedToReadBackText: the general text's rounding up to its 18 digits,
// then the exact digits of the value, rounded, and their neighbours in the
// last place, since the reader's own rounding past 19 digits is not correct.
#include <cstdint>
#include <string>
#include <vector>

#include "command/number_text.h"

namespace newton3 {
namespace {

constexpr int GeneralPrecision = 15;
constexpr int ExpandedPrecision = 18;
constexpr int MostDigits = 24;
// How far from the rounded digits the last place is tried, each way.
constexpr int NeighboursTried = 12;

bool ReadsBackAs(const std::string& text, Extended x) {
  try {
    return BitsOf(TextToExtended(text)) == BitsOf(x);
  } catch (const EConvertError&) {
    return false;
  }
}

// The text read nearest to x of those tried.
struct Nearest {
  std::string text;
  Extended distance = 0;
  void Try(const std::string& candidate, Extended x) {
    try {
      const Extended read = TextToExtended(candidate);
      const Extended d = read > x ? read - x : x - read;
      if (text.empty() || d < distance) {
        text = candidate;
        distance = d;
      }
    } catch (const EConvertError&) {
    }
  }
};

// The exact decimal digits of |x|, x finite and not zero: x = 0.<digits> *
// 10^exponent.
struct ExactDigits {
  std::string digits;
  int exponent;
};

// A natural number in limbs of nine decimal digits, least significant first.
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    for (; value > 0; value /= Base) limbs_.push_back(static_cast<std::uint32_t>(value % Base));
  }
  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % Base);
      carry = product / Base;
    }
    for (; carry > 0; carry /= Base) limbs_.push_back(static_cast<std::uint32_t>(carry % Base));
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(9 - part.size(), '0');
      text += part;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t Base = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// Multiplies by `base`^`count`, in factors that keep a limb's product in 64 bits.
void MultiplyByPower(Natural& n, std::uint32_t base, std::uint32_t largestFactor, int perFactor, int count) {
  for (; count >= perFactor; count -= perFactor) n.Multiply(largestFactor);
  std::uint32_t rest = 1;
  for (; count > 0; --count) rest *= base;
  n.Multiply(rest);
}

ExactDigits ExactDigitsOf(ExtendedBits bits) {
  const int biased = bits.signExponent & 0x7FFF;
  // |x| = significand * 2^power; subnormals have the exponent of the least normal.
  const int power = (biased == 0 ? 1 : biased) - ExponentBias - 63;
  Natural n(bits.significand);
  if (power >= 0) {
    MultiplyByPower(n, 2, std::uint32_t{1} << 29, 29, power);
    const std::string digits = n.Digits();
    return {digits, static_cast<int>(digits.size())};
  }
  // significand * 5^-power / 10^-power
  MultiplyByPower(n, 5, 244140625, 12, -power);
  const std::string digits = n.Digits();
  return {digits, static_cast<int>(digits.size()) + power};
}

// The exact digits rounded half-up to `count` digits, moved by `shift` in the last
// place, as the text to try; empty where the shift leaves `count` digits.
std::string Candidate(bool negative, const ExactDigits& exact, int count, int shift) {
  unsigned __int128 q = 0;
  for (int k = 0; k < count; ++k)
    q = q * 10 + static_cast<unsigned>(k < static_cast<int>(exact.digits.size()) ? exact.digits[static_cast<std::size_t>(k)] - '0' : 0);
  if (static_cast<int>(exact.digits.size()) > count && exact.digits[static_cast<std::size_t>(count)] >= '5') ++q;
  if (shift < 0 && q < static_cast<unsigned>(-shift)) return {};
  q = shift < 0 ? q - static_cast<unsigned>(-shift) : q + static_cast<unsigned>(shift);
  std::string digits;
  for (; q > 0; q /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(q % 10)));
  int exponent = exact.exponent;
  // A carry into a new leading digit.
  exponent += static_cast<int>(digits.size()) - count;
  if (digits.empty()) return {};
  while (digits.back() == '0') digits.pop_back();
  return GeneralNotation(negative, digits, exponent);
}

}  // namespace

std::string ExtendedToReadBackText(Extended x) {
  for (int precision = GeneralPrecision; precision <= ExpandedPrecision; ++precision) {
    const DecimalExpansion expansion = ToDecimalExpansion(x, precision);
    if (expansion.decimalExponent == DecimalExpansion::Infinity ||
        expansion.decimalExponent == DecimalExpansion::NotANumber || expansion.digitText.empty())
      return ExtendedToGeneralText(x);
    const std::string text = GeneralNotation(expansion.isNegative, expansion.digitText, expansion.decimalExponent);
    if (ReadsBackAs(text, x)) return text;
  }
  const ExtendedBits bits = BitsOf(x);
  const bool negative = (bits.signExponent & 0x8000) != 0;
  const ExactDigits exact = ExactDigitsOf(bits);
  Nearest nearest;
  for (int count = ExpandedPrecision + 1; count <= MostDigits; ++count)
    for (int step = 0; step <= 2 * NeighboursTried; ++step) {
      const int shift = step % 2 == 0 ? step / 2 : -(step + 1) / 2;
      const std::string text = Candidate(negative, exact, count, shift);
      if (text.empty()) continue;
      if (ReadsBackAs(text, x)) return text;
      nearest.Try(text, x);
    }
  return nearest.text.empty() ? ExtendedToGeneralText(x) : nearest.text;
}

}  // namespace newton3
