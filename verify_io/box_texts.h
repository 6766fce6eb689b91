// The boxes roots searches, from the texts that name them: NAME=LO:HI for
// each of x1, x2, x3, read outwards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verify/root_search.h"

namespace newton3::verify {

// The ends' texts of a box as typed: LO and HI of x1, x2, x3.
using EndTexts = std::array<std::array<std::string, 2>, 3>;

struct TypedBox {
  SearchBox box;  // searched: each end read outwards from its text
  EndTexts ends;
};

// What an empty or reversed range is told by: the exact values of the texts
// as typed, or the ends read outwards from them, for the texts of a box
// whose ends they name (neighbouring ends may be written as the same text).
enum class RangeTold { ByTexts, ByEnds };

// A box from NAME=LO:HI texts, each of x1, x2, x3 once.  The box holds the
// real numbers the texts name: each end is read outwards from its exact
// value.  Raises basin::BasinInputError, naming `option`, for a text that
// does not read, a coordinate missing or given twice, an empty, reversed or
// too wide range.
TypedBox ReadBox(std::string_view option, const std::vector<std::string>& texts, RangeTold told = RangeTold::ByTexts);

// A box and where it was given, as messages name it: "--box", or
// "--boxes: 'FILE' line N".
struct GivenBox {
  SearchBox box;
  std::string where;
  // The texts whose real numbers decide which roots are listed (--box);
  // none for a box that is what its ends read to (an undecided line's,
  // written so).
  std::optional<EndTexts> typed;
};

}  // namespace newton3::verify
