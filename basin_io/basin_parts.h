// A map made in parts: bands of rows computed apart (basin --part K/N), each
// a binary part (part_format.h) or a TSV after a header line (PartHeader),
// merged into the bytes of one run, row by row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "basin/map_tally.h"
#include "basin_io/basin_arguments.h"
#include "basin_io/binary_part_reader.h"
#include "basin_io/part_file.h"
#include "basin_io/part_header.h"

namespace newton3::basin {

// The parts of one map, read back a row at a time, holding a row (as much
// of it as is read, whatever width a header claims) and the roots.  Each
// file is read once, from its start to its end, so that a pipe serves as
// well as a file; every file stays open until the merge ends.
// Raises BasinInputError with a message that starts "--merge: " and names
// the file, and for a TSV part its line where one is at fault.
class PartsMerge {
 public:
  // Opens the files and reads their headers (ReadPartHeader), each file a
  // binary part if it starts with the magic (IsBinaryPart), else a TSV
  // part; the two may be mixed.  Raises BasinInputError unless every file
  // can be read and starts with a part's header, all of one map, and the
  // files hold each of its N bands once, in any order; or if a row of the
  // map needs more than `memoryBudget` bytes.
  PartsMerge(const std::vector<std::string>& paths, std::uint64_t memoryBudget);

  const BasinGrid& Grid() const { return header_.grid; }

  // Row j, the row after the one read last (row 0 at first), its roots
  // numbered by their first pixel as one run numbers them (Tally); valid
  // until the next call.  A TSV part's line must be the next pixel's
  // (ReadPixelLine), a binary part's record as a part writes it
  // (BinaryPartReader), each of its roots listed once, its root's texts as
  // the result box writes them in the header's separator (RootTextsFault),
  // and each band must end with its last pixel; BasinInputError for any
  // other, and std::bad_alloc.
  // The unit must be in its start-up state.
  const Pixel* Row(std::int32_t j);

  const MapTally& Tally() const { return tally_; }

 private:
  struct Band {
    PartFile file;
    std::optional<BinaryPartReader> binary;  // else a TSV part
    std::vector<std::uint32_t> rootNumbers;  // of a binary part: the map's number of each of its roots
    RowBand rows{};
  };

  // Pixel (i, j) from the band's file.
  Pixel ReadPixel(Band& band, std::int32_t i, std::int32_t j);
  // Raises BasinInputError unless the band's file ends after its last pixel.
  void EndBand(Band& band);

  std::vector<Band> bands_;  // band after band
  PartHeaderRead header_;    // the first file's
  std::size_t band_ = 0;     // the band being read
  std::int32_t nextRow_ = 0;
  std::vector<Pixel> row_;
  std::vector<std::uint32_t> listedBy_;  // by the map's root: 1 + the band of the binary part that listed it last
  MapTally tally_{0, {0, 0}, ColourRule::FirstMet};
};

}  // namespace newton3::basin
