// A map made in parts: bands of rows computed apart (basin --part K/N), each
// a TSV after a header line (PartHeader), merged into the bytes of one run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "basin/basin_map.h"
#include "basin_io/basin_arguments.h"
#include "basin_io/part_file.h"
#include "basin_io/part_header.h"

namespace newton3::basin {

// The parts of one map, read back.  Each file is read once, from its start
// to its end, so that a pipe serves as well as a file; every file stays open
// until the merge ends.  Raises BasinInputError with a message that starts
// "--merge: " and names the file, and its line where one is at fault.
class PartsMerge {
 public:
  // Opens the files and reads their headers (ReadPartHeader).  Raises
  // BasinInputError unless every file can be read and starts with a part's
  // header, all of one map, and the files hold each of its N bands once, in
  // any order; or if the map's pixels need more than `memoryBudget` bytes.
  // Holds nothing for each band beyond its file.
  PartsMerge(const std::vector<std::string>& paths, std::uint64_t memoryBudget);

  // Reads the pixels of the parts, band after band, and copies their lines
  // to `tsv` (if not null): the TSV of one run.  Each line must be the next
  // pixel's (ReadPixelLine), its root's texts as the result box writes them
  // in the header's separator (RootTextsFault), and each band must end with
  // its last pixel; BasinInputError for any other, and std::bad_alloc.  The
  // unit must be in its start-up state.  Returns the write error of `tsv`,
  // if any, and stops there.
  std::error_code Read(std::FILE* tsv);

  // The whole map once Read has returned no error, its roots numbered from
  // their texts as one run numbers them; the merge no longer holds it.
  BasinMap TakeMap() { return std::move(map_); }
  // The colour rule of the parts' map.
  ColourRule Colours() const { return header_.grid.colours; }

 private:
  std::vector<PartFile> files_;  // band after band
  PartHeaderRead header_;         // the first file's
  BasinMap map_{};
};

}  // namespace newton3::basin
