// The real number that a number text names, exactly: the ends of a box that
// a proof searches.  The window's reader (TextToExtended) rounds, past 19
// digits not even correctly, so an end read by it may lie inside the typed
// box and leave out a root that lies between; read outwards from the exact
// value, the searched box holds the typed one.
#pragma once

#include <arf.h>
#include <gmp.h>

#include <string>
#include <string_view>

#include "core/extended.h"
#include "verify/decimal_texts.h"

namespace newton3::verify {

class ExactDecimal {
 public:
  // The text's grammar and decimal separator are TextToExtended's.  Raises
  // EConvertError for each text that it refuses, with its message.
  explicit ExactDecimal(std::string_view text);
  // The value of an extended real, which is a decimal too, exactly.
  // `value` must be finite.
  explicit ExactDecimal(Extended value);
  ExactDecimal(ExactDecimal&& other) noexcept;
  ExactDecimal(const ExactDecimal&) = delete;
  ExactDecimal& operator=(const ExactDecimal&) = delete;
  ~ExactDecimal();

  // The largest extended real not above the value (-infinity when even the
  // lowest finite one is above it).
  Extended Below() const;
  // The least extended real not below the value (+infinity when even the
  // largest finite one is below it).
  Extended Above() const;

  // Negative, zero or positive as first is below, equal to or above second.
  friend int Compare(const ExactDecimal& first, const ExactDecimal& second);
  // The same for a binary float, which must be finite.
  friend int Compare(const arf_t first, const ExactDecimal& second);

 private:
  mpq_t value_;
};

// The shortest text (in ShortText's notation) that reads back as `end`: as
// a lower end (Rounding::Down: ExactDecimal(text).Below() == end) or as an
// upper one (Up: Above() == end).  What a box's end is written as, so that
// the box typed back in is the same.
std::string EndText(Extended end, Rounding outwards);

// The longest text EndText writes: 21 significant digits, which always
// read back, with a sign, a point and an exponent as long as E-4951.
inline constexpr std::size_t LongestEndText = 29;

}  // namespace newton3::verify
