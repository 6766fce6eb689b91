// The boxes roots searches: from --box texts, or from a file of the
// `undecided` lines an earlier run wrote, so that a search can go on where
// one stopped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "verify/root_search.h"

namespace newton3::cli {

// A box from NAME=LO:HI texts, each of x1, x2, x3 once.  The box holds the
// real numbers the texts name: each end is read outwards from its exact
// value.  Raises basin::BasinInputError, naming `option`, for a text that
// does not read, a coordinate missing or given twice, an empty, reversed or
// too wide range.
verify::SearchBox ReadBox(std::string_view option, const std::vector<std::string>& texts);

// A box and where it was given, as messages name it: "--box", or
// "--boxes: 'FILE' line N".
struct GivenBox {
  verify::SearchBox box;
  std::string where;
};

// The boxes of the lines of `path` ("-": standard input), each
//   undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI
// as roots writes it, its ends read as ReadBox reads them (a line ending in
// CR LF as well).  Raises basin::BasinInputError when the file cannot be
// read, or for a line that is not such a line, its message naming the file
// and the line: "--boxes: 'FILE' line N: ...".
std::vector<GivenBox> ReadBoxFile(const std::string& path);

// The name of standard input for --boxes.
inline constexpr std::string_view StandardInputName = "-";

}  // namespace newton3::cli
