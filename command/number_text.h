// Number text conversion: the texts a user types become extended reals and
// 32-bit integers, and numbers become the texts of the result lines.  Texts
// are UTF-8 byte strings; the only locale setting used is the decimal
// separator (decimal_separator.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/exceptions.h"
#include "core/extended.h"

namespace newton3 {

// Raised by the two readers; the message quotes the whole text unchanged.
class EConvertError : public Exception {
  using Exception::Exception;
};

// The readers' errors, "'<text>' is not a valid floating point value" and
// "'<text>' is not a valid integer value".  The message is built by
// concatenation: the text is quoted as data (any bytes, "%" included), never
// used as a format.
EConvertError InvalidRealText(std::string_view text);
EConvertError InvalidIntegerText(std::string_view text);

// Reads a real: spaces, optional sign, digits, optional separator and
// fraction digits, optional exponent, spaces.  Runs inside a masked section:
// overflow makes the text invalid, underflow is silent, and the caller's
// control word and clear fault flags are back afterwards.  Never returns an
// infinity or a NaN.  Raises EConvertError "'<text>' is not a valid floating
// point value".
Extended TextToExtended(std::string_view text);

// Why TextToExtended refuses a text: it is no number, or it is one whose
// magnitude an extended real cannot hold (as "1e5000").  For the window's
// own words; the readers' messages stay as above.
enum class RealTextFault { NotANumber, OutOfRange };
RealTextFault RealTextFaultOf(std::string_view text);

// Reads a decimal or hexadecimal ($, x, X, 0x, 0X) 32-bit integer.  Raises
// EConvertError "'<text>' is not a valid integer value".
std::int32_t TextToInteger(std::string_view text);

std::string IntegerToText(std::int32_t value);

// value * 10^n by at most three rounded multiplications (or divisions) by the
// power tables; +infinity for n >= 5120, +0 for n <= -5120.
Extended ScaleByPowerOfTen(Extended value, int n);

struct DecimalExpansion {
  static constexpr std::int16_t Infinity = 32767;
  static constexpr std::int16_t NotANumber = -32768;

  std::int16_t decimalExponent;  // value = 0.d1d2d3... * 10^decimalExponent
  bool isNegative;
  std::string digitText;         // at most 18 digits, no leading or trailing "0"
};

// At most `precision` (2..18; a value outside is taken as the nearest bound)
// significant digits, rounded half-up on the 18 digits generated.  Zeros and
// subnormals give no digits.  Never raises.
DecimalExpansion ToDecimalExpansion(Extended x, int precision);

// 15 significant digits, fixed notation for 1e-4 <= |x| < 1e15 after
// rounding, otherwise d.dddE<exponent>; INF, -INF, NAN.  Never raises.
std::string ExtendedToGeneralText(Extended x);

// A finite value 0.<digits> * 10^decimalExponent (digits without leading
// zeros; none for zero) in ExtendedToGeneralText's notation, every digit
// written.
std::string GeneralNotation(bool negative, const std::string& digits, int decimalExponent);

// The fewest digits, from 15 on, in ExtendedToGeneralText's notation, that
// TextToExtended reads back as x, bit for bit: ExtendedToGeneralText(x)
// itself where that reads back.  Past 18 digits they come from the exact
// value of x.  TextToExtended makes some values from no text (its sums past
// 19 digits round): for those, the text of up to 24 digits read nearest to
// x, a neighbour in the last place.  Zeros, infinities and NaNs are written
// as ExtendedToGeneralText writes them.  Never raises.
std::string ExtendedToReadBackText(Extended x);

// Copies the template, replacing each %d by IntegerToText and each %g by
// ExtendedToGeneralText of the next value; every other byte, "%" included, is
// copied as it is, and values left over are ignored.  A %d or %g without a
// next value of its kind is a fault of the program's own template: raises
// EConvertError "Format '<template>' invalid or incompatible with argument".
using FormatValue = std::variant<std::int32_t, Extended>;
std::string FormatTemplate(std::string_view templateText,
                           std::initializer_list<FormatValue> values);

}  // namespace newton3
