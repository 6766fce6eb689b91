// A map made in parts: bands of rows computed apart (basin --part K/N), each
// a TSV after a header line, merged into the bytes of one run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "basin/basin_map.h"
#include "basin_io/basin_arguments.h"

namespace newton3::basin {

// The first line of a part's TSV, without its LF:
//   part TAB K/N TAB a=A TAB b=B TAB c=C TAB x=NAME:LO:HI TAB y=NAME:LO:HI
//   TAB fix=NAME:VALUE TAB size=WxH TAB limit=L TAB places=P TAB separator=S
// with each real in 20 hexadecimal digits (as read-real writes them) and S
// the decimal separator in force: two parts are of one map when all after
// K/N is the same.
std::string PartHeader(const BasinGrid& grid, MapPart part);

// The parts of one map, read back.
class PartsMerge {
 public:
  // Reads each file's header.  Raises BasinInputError, with a message that
  // starts "--merge: ", unless every file can be read and starts with a
  // part's header, all of one map, and the files hold each of its N bands
  // once, in any order; or if the map's pixels need more than
  // `memoryBudget` bytes.
  PartsMerge(const std::vector<std::string>& paths, std::uint64_t memoryBudget);

  // Reads the pixels of the parts, band after band, and copies their lines
  // to `tsv` (if not null): the TSV of one run.  Raises BasinInputError for
  // a line that is not the next pixel's (its i and j, its outcome, its
  // fields) or a band with too few or too many lines, and std::bad_alloc.
  // Returns the write error of `tsv`, if any, and stops there.
  std::error_code Read(std::FILE* tsv);

  // The whole map once Read has returned no error, its roots numbered from
  // their texts as one run numbers them; the merge no longer holds it.
  BasinMap TakeMap() { return std::move(map_); }

 private:
  std::vector<std::string> bands_;  // the file of each band, in order
  std::int32_t height_ = 0;
  BasinMap map_{};
};

}  // namespace newton3::basin
