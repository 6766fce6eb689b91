// roots --boxes FILE: the boxes of the `undecided` lines an earlier run
// wrote, so that a search can go on where one stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "verify_io/box_texts.h"

namespace newton3::cli {

// The boxes of the lines of `path` ("-": standard input), each an undecided
// line as roots writes it, read by ReadUndecidedLine (a line ending in CR LF
// as well).  Raises basin::BasinInputError when the file cannot be read, or
// for a line that is not such a line or is longer than any
// (LongestUndecidedLine, before more of it is read), its message naming the
// file and the line: "--boxes: 'FILE' line N: ...".
std::vector<verify::GivenBox> ReadBoxFile(const std::string& path);

// The name of standard input for --boxes.
inline constexpr std::string_view StandardInputName = "-";

}  // namespace newton3::cli
