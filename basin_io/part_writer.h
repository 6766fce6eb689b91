// A part written in the binary layout (part_format.h), pixel by pixel as
// they come, holding no more than a block.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "basin/basin_grid.h"
#include "basin/basin_map.h"
#include "basin/basin_pixel.h"
#include "basin_io/basin_arguments.h"

namespace newton3::basin {

class PartWriter {
 public:
  // Writes to `file`, which stays the caller's, the magic, the version and
  // the header of part `part` of `grid` (PartHeader, in the decimal
  // separator in force).  Each call returns the write error, if any, after
  // which the part is not to be written on.
  PartWriter(std::FILE* file, const BasinGrid& grid, MapPart part);
  std::error_code Started() const { return started_; }

  // The next pixel, in row order.  A converged pixel's root is numbered in
  // the order first met in the part: a root first met comes numbered one
  // past those before, with its texts; std::logic_error for any other.  By
  // a value rule, its root field is its level, and no texts are written.
  std::error_code Add(const Pixel& pixel, std::string_view rootTexts);

  // The next row of `width` pixels, each converged one's root numbered in
  // `roots` in the order first met in the part, as Add takes them.
  std::error_code AddRow(const Pixel* row, std::int32_t width, const std::vector<BasinRoot>& roots);

  // Writes the last block and the end, and flushes the file.
  std::error_code Finish();

 private:
  std::error_code Put(const void* bytes, std::size_t count);
  std::error_code PutNumber(std::uint32_t value);
  std::error_code WriteBlock();

  std::FILE* file_;
  std::uint32_t wholeCrc_;
  std::uint64_t pixels_ = 0;
  std::uint32_t roots_ = 0;
  bool levels_;  // a value rule's part
  std::string raw_;
  std::vector<unsigned char> stored_;
  std::error_code started_;
};

}  // namespace newton3::basin
