/*
 * Turns a number into a colour level by comparing its first 15 significant digits with a table of
 * integers, with no logarithm taken. The digits and exponent come from an extended value or are
 * parsed from a text, which may first be cut out of a root's three. Each way ends in ValueLevel,
 * so both share the same steps.
 */
#include "basin/value_scale.h"

#include <algorithm>
#include <string>

#include "command/number_text.h"

namespace newton3::basin {
namespace {

constexpr std::size_t Digits = 15;

// The least 15-digit D1..D15 at or above 10^(14 + n / 32), for n = 1 .. 31:
// a significand's level within its decade is how many it reaches.
constexpr std::uint64_t DecadeSteps[LevelsPerDecade - 1] = {
    107460782832132u, 115478198468946u, 124093776075172u, 133352143216333u, 143301257023697u,
    153992652605950u, 165481709994319u, 177827941003893u, 191095297497045u, 205352502645715u,
    220673406908459u, 237137370566166u, 254829674797935u, 273841963426437u, 294272717620929u,
    316227766016838u, 339820832894256u, 365174127254838u, 392418975848454u, 421696503428583u,
    453158363760082u, 486967525165864u, 523299114681495u, 562341325190350u, 604296390238133u,
    649381631576212u, 697830584859867u, 749894209332456u, 805842187761482u, 865964323360066u,
    930572040929699u,
};
static_assert(LevelsPerDecade == 32, "DecadeSteps holds 32 steps a decade");

}  // namespace

std::uint32_t ValueLevel(bool negative, std::string_view digits, int decimalExponent) {
  if (negative || digits.empty()) return 0;
  // The value lies in [10^(exponent - 1), 10^exponent).
  const int decade = decimalExponent - 1;
  // 0.001 is 0.1 * 10^-2, so its decade is -3, the lowest with steps of its own. 1000 has decade 3
  // and already falls to the top level.
  if (decade < LowestDecade) return 0;
  if (decade >= HighestDecade) return ValueLevels - 1;
  std::uint64_t significand = 0;
  // Short digits are filled up with zeros to the width of the table's entries: "2" becomes
  // 200000000000000.
  for (std::size_t k = 0; k < Digits; ++k)
    significand = significand * 10 + (k < digits.size() ? static_cast<std::uint64_t>(digits[k] - '0') : 0);
  // upper_bound counts the steps at or below the significand, so a value equal to a step has
  // reached it. For 2 that is 9 steps in decade 0, hence level 3 * 32 + 9 = 105.
  const auto step = static_cast<std::uint32_t>(
      std::upper_bound(std::begin(DecadeSteps), std::end(DecadeSteps), significand) - std::begin(DecadeSteps));
  return static_cast<std::uint32_t>(decade - LowestDecade) * LevelsPerDecade + step;
}

std::uint32_t ValueLevelOf(Extended x) {
  const DecimalExpansion expansion = ToDecimalExpansion(x, static_cast<int>(Digits));
  const int exponent = expansion.decimalExponent;
  // The texts INF, -INF and NAN name no finite number.
  if (exponent == DecimalExpansion::Infinity || exponent == DecimalExpansion::NotANumber) return 0;
  return ValueLevel(expansion.isNegative, expansion.digitText, exponent);
}

std::uint32_t ValueLevelOfText(std::string_view text) {
  const bool negative = text.starts_with('-');
  std::string digits;
  int exponent = 0;
  bool afterPoint = false;
  std::size_t at = negative ? 1 : 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' || c == ',') {
      afterPoint = true;
    } else if (c >= '0' && c <= '9') {
      // Leading zeros are not kept, but after the point each lowers the exponent: "0.05" gives
      // digits "5" and exponent -1, that is 0.5 * 10^-1.
      if (digits.empty() && c == '0') {
        if (afterPoint) --exponent;
      } else {
        // Digits past the 15th are dropped, yet those before the point still raise the exponent.
        if (digits.size() < Digits) digits += c;
        if (!afterPoint) ++exponent;
      }
    } else {
      break;
    }
  }
  if (at < text.size()) {
    // INF and NAN stop the loop above at a letter other than E and end here.
    if (text[at] != 'E' || at + 1 == text.size()) return 0;
    const bool below = text[at + 1] == '-';
    int power = 0;
    for (at += (below || text[at + 1] == '+') ? 2 : 1; at < text.size(); ++at) {
      // The bound is tested before each digit is added, so power stays at or below 1000009 and
      // cannot overflow.
      if (text[at] < '0' || text[at] > '9' || power > 100000) return 0;
      power = power * 10 + (text[at] - '0');
    }
    exponent += below ? -power : power;
  }
  return ValueLevel(negative, digits, exponent);
}

}  // namespace newton3::basin

namespace newton3::basin {

std::uint32_t ValueLevelOfRoot(std::string_view texts, int coordinate) {
  for (int k = 0; k < coordinate; ++k) {
    const std::size_t tab = texts.find('\t');
    if (tab == std::string_view::npos) return 0;
    texts.remove_prefix(tab + 1);
  }
  // After the last coordinate there is no tab, and substr then takes all that is left.
  return ValueLevelOfText(texts.substr(0, texts.find('\t')));
}

}  // namespace newton3::basin
