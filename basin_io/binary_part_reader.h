// A binary part (part_format.h) read back from its file as it goes, pixel
// by pixel, holding no more than a block, each block checked by its CRC-32
// before it is inflated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basin/basin_pixel.h"
#include "basin_io/part_file.h"

namespace newton3::basin {

// Whether a file's first bytes are a binary part's magic: anything else is
// read as a TSV part.
bool IsBinaryPart(std::string_view firstBytes);

class BinaryPartReader {
 public:
  // A pixel as the part has it: a converged pixel's root numbered in the
  // part, and a root first met there with its texts.
  struct Record {
    PixelOutcome outcome = PixelOutcome::Converged;
    std::int32_t iterations = 0;
    std::uint32_t root = 0;
    bool newRoot = false;
    std::string_view rootTexts;  // of a new root; valid until the next call
  };

  // Every call raises BasinInputError "--merge: 'PATH': WHAT" (FailBytes)
  // for a file that is cut, whose CRC-32 does not match, or that holds what
  // no part writes.

  // The header line, after the magic and the version.
  std::string ReadHeader(PartFile& file);
  // Reads the records of a value rule's part: a converged pixel's root is
  // its level, below ValueLevels, with no texts.
  void ReadLevels() { levels_ = true; }

  // The next pixel's record; iterations from 0 to `limit` (the limit itself
  // for the outcome limit).  False at the part's end, once its pixels are
  // counted, the whole file's CRC-32 matches and nothing follows.
  bool Next(PartFile& file, std::int32_t limit, Record& record);

 private:
  // `count` bytes, counted into the whole file's CRC; raises that the file
  // is cut, within `where`, when it ends first.
  void Take(PartFile& file, void* to, std::size_t count, const char* where);
  std::uint32_t TakeNumber(PartFile& file, const char* where);
  // Reads the next block; false at the end.
  bool NextBlock(PartFile& file);
  [[noreturn]] void FailRecord(const PartFile& file, const std::string& what) const;

  std::uint32_t wholeCrc_ = 0;
  std::uint64_t pixels_ = 0;
  std::uint32_t roots_ = 0;
  bool levels_ = false;
  std::uint64_t blockAt_ = 0;  // the byte at which the block read last starts
  std::vector<unsigned char> stored_, raw_;
  std::size_t rawAt_ = 0;
};

}  // namespace newton3::basin
