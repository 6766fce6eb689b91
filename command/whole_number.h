// Whole numbers written as bare digits: every count that an option of any
// subcommand takes (places, threads, a map's size and part, boxes), the
// up-down boxes of the window, the hexadecimal fields of an extended real.
// Stricter than the conversion of the iteration limit: no sign, no space,
// no prefix.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace newton3 {

// The value of a text made only of digits of `base` (2 to 36; letters in
// either case), leading zeros allowed; nothing for an empty text, any other
// character, or a value past 2^64 - 1.
std::optional<std::uint64_t> WholeNumberFromText(std::string_view text, int base = 10);

// The decimal value of `text` when it lies within min..max; else nothing.
std::optional<int> WholeNumberInRange(std::string_view text, int min, int max);

// The decimal value of `text` when it lies within 0..2^31 - 1, a count that
// 32 bits hold; else nothing.
std::optional<std::int32_t> CountFromText(std::string_view text);

}  // namespace newton3
