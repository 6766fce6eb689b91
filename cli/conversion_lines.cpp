#include "cli/extended_hex.h"
#include "cli/line_commands.h"
#include "command/number_text.h"

namespace newton3::cli {

void ReadRealLine(std::string_view line, std::string& out) {
  try {
    out += ExtendedToHex(TextToExtended(line));
  } catch (const EConvertError& error) {
    out += "error\t";
    out += error.Message();
  }
}

void ReadIntegerLine(std::string_view line, std::string& out) {
  try {
    out += IntegerToText(TextToInteger(line));
  } catch (const EConvertError& error) {
    out += "error\t";
    out += error.Message();
  }
}

void WriteRealLine(std::string_view line, std::string& out) {
  const auto value = ExtendedFromHex(line);
  if (value)
    out += ExtendedToGeneralText(*value);
  else
    out += "invalid\tnot a 20-digit extended value";
}

}  // namespace newton3::cli
