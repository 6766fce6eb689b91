// Where a root's coordinate lies on the value colours' scale: a level from 0
// to ValueLevels - 1, LevelsPerDecade to each decade from 10^LowestDecade to
// 10^HighestDecade, a value beyond either end at that end's level (zero and
// below at the lowest).  The level is that of the coordinate's text as the
// result box writes it (15 significant digits), so that a map merged from
// parts that give only the texts colours each pixel as one run does; it is
// worked out in integers, the same on every build.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/extended.h"

namespace newton3::basin {

inline constexpr int LowestDecade = -3;
inline constexpr int HighestDecade = 3;
inline constexpr std::uint32_t LevelsPerDecade = 32;
inline constexpr std::uint32_t ValueLevels = LevelsPerDecade * (HighestDecade - LowestDecade);

// The level of the value 0.DIGITS * 10^decimalExponent, DIGITS without
// leading zeros (none for zero), negative or not.
std::uint32_t ValueLevel(bool negative, std::string_view digits, int decimalExponent);

// The level of `x` written as the result box writes it.
std::uint32_t ValueLevelOf(Extended x);

// The level of a text as the result box writes it, in either decimal
// separator.  A text that names no finite number is at the lowest level.
std::uint32_t ValueLevelOfText(std::string_view text);

// The level of coordinate `coordinate` (0 .. 2) of a root written
// x1 TAB x2 TAB x3 as the result box writes them.
std::uint32_t ValueLevelOfRoot(std::string_view texts, int coordinate);

// The scale's marks, from its lowest end to its highest: a decade each.
struct ValueTick {
  std::string_view text;
  std::uint32_t level;
};
inline constexpr ValueTick ValueTicks[] = {
    {"0.001", 0},   {"0.01", 32},  {"0.1", 64},   {"1", 96},
    {"10", 128},    {"100", 160},  {"1000", ValueLevels - 1},
};

}  // namespace newton3::basin
