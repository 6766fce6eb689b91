// The header line of a part's TSV: written by a part, read back by the
// merge, which takes the grid from it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "basin/basin_grid.h"
#include "basin_io/basin_arguments.h"

namespace newton3::basin {

// The first line of a part's TSV, without its LF:
//   part TAB K/N TAB a=A TAB b=B TAB c=C TAB x=NAME:LO:HI TAB y=NAME:LO:HI
//   TAB fix=NAME:VALUE[,NAME:VALUE...] TAB size=WxH TAB limit=L TAB places=P
//   TAB separator=S
// and, for a colour rule other than the default, TAB colours=RULE (so that
// the parts of a map of the default rule keep their bytes), with each real
// in 20 hexadecimal digits (as read-real writes them), the ranges' NAMEs any
// quantity, fix= each coordinate of the start point that no range varies,
// from x1 up, and S the decimal separator in force: two parts are of one map
// when all after K/N is the same.
std::string PartHeader(const BasinGrid& grid, MapPart part);

// More than any header that PartHeader writes: "part", K/N, three reals,
// two ranges, the fixed coordinates, the size, the limit, the places, the
// separator, the colour rule, their names and the tabs.
inline constexpr std::size_t LongestPartHeader = 5 + 21 + 3 * (3 + 21) + 2 * (3 + 2 + 2 * (1 + 21)) +
                                                 (4 + 3 * (1 + 2 + 1 + 21)) + (6 + 21) + (7 + 10) + (8 + 2) + (11 + 1) +
                                                 (1 + 8 + 10);

// A header read back: what it says, or else why it is none.
struct PartHeaderRead {
  BasinGrid grid{};
  MapPart part;
  char separator = '.';
  std::string map;    // all after K/N
  std::string fault;  // empty when it is a header
};

// Reads a line as PartHeader writes it, and only so: each field in its
// place, no other field (colours= only of a rule other than the default), every number in the form PartHeader gives it.  A
// fault for any other line, and for a header whose reals are not all
// finite, whose grid CheckGrid refuses (its memory aside), whose part is not
// 1 <= K <= N, or whose N bands are more than its rows.
PartHeaderRead ReadPartHeader(std::string_view line);

}  // namespace newton3::basin
