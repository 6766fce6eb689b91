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
};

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

// "first-met, root, iterations", for messages and help.
inline std::string ColourRuleList() {
  std::string list;
  for (const ColourRuleName& entry : ColourRuleNames) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

}  // namespace newton3::basin
