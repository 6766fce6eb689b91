/*
 * Converts one input line between number text and hexadecimal or decimal form, appending to `out`
 * either the result or a tab-separated error answer, without a line end.
 */
#include "cli/escaped_text.h"
#include "cli/line_commands.h"
#include "command/extended_hex.h"
#include "command/number_text.h"

namespace newton3::cli {
namespace {

// The text that `read` makes of the line, or the reader's error.
template <class Read>
void AppendReading(std::string& out, Read read) {
  // read() finishes before anything is appended, so a reader that throws leaves no partial result
  // ahead of the error.
  try {
    out += read();
  } catch (const EConvertError& error) {
    out += "error\t";
    out += EscapedText(error.Message());
  }
}

}  // namespace

void ReadRealLine(std::string_view line, std::string& out) {
  AppendReading(out, [line] { return ExtendedToHex(TextToExtended(line)); });
}

void ReadIntegerLine(std::string_view line, std::string& out) {
  AppendReading(out, [line] { return IntegerToText(TextToInteger(line)); });
}

void WriteRealLine(std::string_view line, std::string& out) {
  // Bad digits give an empty optional and no exception, so AppendReading is not needed here.
  const auto value = ExtendedFromHex(line);
  if (value)
    out += ExtendedToGeneralText(*value);
  else
    out += "invalid\tnot a 20-digit extended value";
}

}  // namespace newton3::cli
