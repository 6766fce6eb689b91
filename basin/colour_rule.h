// How a map colours its converged pixels, and the names the front ends give
// the rules: one table for the command line, the window and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace newton3::basin {

enum class ColourRule : std::uint8_t {
  FirstMet,    // a hue for each root by its number, roots numbered as first met
  Root,        // a hue for each root from its texts: the same in every map
  Iterations,  // one ramp by the iterations taken, whatever the root
  // A colour map of the root's x1, x2 or x3 on a log scale: the roots are
  // not numbered, as a parameter plane meets a root at nearly every pixel.
  ValueX1,
  ValueX2,
  ValueX3,
};

struct ColourRuleName {
  ColourRule rule;
  std::string_view name;
};

// The first is the default, which a map has unless told otherwise.
inline constexpr ColourRuleName ColourRuleNames[] = {
    {ColourRule::FirstMet, "first-met"},
    {ColourRule::Root, "root"},
    {ColourRule::Iterations, "iterations"},
    {ColourRule::ValueX1, "value:x1"},
    {ColourRule::ValueX2, "value:x2"},
    {ColourRule::ValueX3, "value:x3"},
};

// The coordinate (0 .. 2) whose value colours a map by `rule`, or -1 for a
// rule that colours by the roots' numbers or texts.
constexpr int ValueCoordinate(ColourRule rule) {
  switch (rule) {
    case ColourRule::ValueX1: return 0;
    case ColourRule::ValueX2: return 1;
    case ColourRule::ValueX3: return 2;
    default: return -1;
  }
}

// Whether a map coloured by `rule` numbers its roots and keeps their texts:
// each pixel's root field is then a root's number, else the value's level
// (ValueLevel).
constexpr bool NumbersRoots(ColourRule rule) { return ValueCoordinate(rule) < 0; }

constexpr std::string_view NameOf(ColourRule rule) {
  for (const ColourRuleName& entry : ColourRuleNames)
    if (entry.rule == rule) return entry.name;
  return {};
}

constexpr std::optional<ColourRule> ColourRuleOf(std::string_view name) {
  for (const ColourRuleName& entry : ColourRuleNames)
    if (entry.name == name) return entry.rule;
  return std::nullopt;
}

// "first-met, root, iterations, ...", for messages and help.
inline std::string ColourRuleList() {
  std::string list;
  for (const ColourRuleName& entry : ColourRuleNames) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

}  // namespace newton3::basin
