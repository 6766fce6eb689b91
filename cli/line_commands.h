// The streaming subcommands, one output line for each input line.  Each
// function appends to `out` the answer to one input line (without its LF) and
// raises nothing but std::bad_alloc: a line's failure is part of its answer,
// its message with the line's text as EscapedText writes it, so that it
// stays one field of one line.
#pragma once

#include <string>
#include <string_view>

namespace newton3::cli {

using LineCommand = void (*)(std::string_view line, std::string& out);

// Eight tab-separated fields a, b, c, x1, x2, x3, iteration limit, places ->
//   <iterations> TAB <status> TAB <x1> TAB <x2> TAB <x3>
//   invalid TAB expected 8 fields, got <n>
//   invalid TAB places must be a whole number from 1 to 18 (PlacesRule)
//   error TAB <message of the conversion error or fault>
void BatchLine(std::string_view line, std::string& out);

// A real's text -> "SSSS MMMMMMMMMMMMMMMM" or error TAB <message>.
void ReadRealLine(std::string_view line, std::string& out);

// An integer's text -> its decimal text or error TAB <message>.
void ReadIntegerLine(std::string_view line, std::string& out);

// 20 hexadecimal digits -> the real as the result box writes it, or
//   invalid TAB not a 20-digit extended value
void WriteRealLine(std::string_view line, std::string& out);

}  // namespace newton3::cli
