// The boxes roots searches, from the texts that name them: NAME=LO:HI for
// each of x1, x2, x3, read outwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "verify/root_search.h"

namespace newton3::verify {

// A box from NAME=LO:HI texts, each of x1, x2, x3 once.  The box holds the
// real numbers the texts name: each end is read outwards from its exact
// value.  Raises basin::BasinInputError, naming `option`, for a text that
// does not read, a coordinate missing or given twice, an empty, reversed or
// too wide range.
SearchBox ReadBox(std::string_view option, const std::vector<std::string>& texts);

// A box and where it was given, as messages name it: "--box", or
// "--boxes: 'FILE' line N".
struct GivenBox {
  SearchBox box;
  std::string where;
};

}  // namespace newton3::verify
