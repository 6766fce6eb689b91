// What roots writes: a line for each proven root and for each box left
// undecided, the latter read back as a box to search on, and its notes.
#pragma once

#include <string>
#include <string_view>

#include "verify/exact_decimal.h"
#include "verify/root_search.h"

namespace newton3::verify {

// proven TAB x1 TAB x2 TAB x3 TAB radius ("proven-boundary" for a root whose
// enclosure is not inside the box's interior: it may lie just outside), the
// root to 30 significant digits and a radius within which the root lies of
// each of the three texts, rounded up as "%.3g" writes it (WriteRoot).
std::string RootLine(const FoundRoot& root);

// The first field of a line that names a box.
inline constexpr std::string_view UndecidedWord = "undecided";

// undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI, each end the shortest
// text that reads back outwards as the end (EndText), so that the box read
// back is the same.
std::string UndecidedLine(const SearchBox& box);

// The longest line UndecidedLine writes: the longest that a box's line read
// back can be.
inline constexpr std::size_t LongestUndecidedLine =
    UndecidedWord.size() + 3 * (std::string_view("\tx1=:").size() + 2 * LongestEndText);

// The box of an undecided line, its ends read as ReadBox reads them.
// Raises basin::BasinInputError, its message starting with `where`, for a
// line that is not one, and for each fault of ReadBox.
SearchBox ReadUndecidedLine(const std::string& where, const std::string& line);

// The note when the time limit ran out.
inline constexpr std::string_view OutOfTimeNote =
    "--time-limit: the time ran out: the boxes not yet decided are listed as undecided";

// "proven roots: N; undecided boxes: M; boxes examined: K; S s", the
// seconds to two places with the decimal separator in force.
std::string SummaryNote(const SearchResult& result, double seconds);

}  // namespace newton3::verify
