// A map's PNG and TSV written as its rows come, top to bottom, so that
// neither needs the whole map: the PNG holds a row, the TSV a piece of one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin_io/png_image.h"

namespace newton3::basin {

// Which file a write failed on, and why.
struct MapWriteError {
  enum class File { None, Png, Tsv } file = File::None;
  std::error_code error;
  explicit operator bool() const { return file != File::None; }
};

class MapRowsWriter {
 public:
  // Writes `rows` of `grid` to `png` and `tsv`; either may be null, not
  // written.  The PNG starts here, in the colours of the grid's rule.
  MapRowsWriter(const BasinGrid& grid, RowBand rows, std::FILE* png, std::FILE* tsv);

  // What the PNG's start met, if anything.
  MapWriteError Started() const { return started_; }

  // Row j, the next: width pixels, each converged one's root numbered in
  // `roots`, which only grows from row to row (by a value rule, its level,
  // and its texts for the TSV solved again: the unit must be in its
  // start-up state).  The write error of the
  // first file that failed, if any; std::bad_alloc.
  MapWriteError Row(std::int32_t j, const Pixel* pixels, const std::vector<BasinRoot>& roots);

  // Ends and flushes both files.
  MapWriteError Finish();

 private:
  const BasinGrid& grid_;
  std::FILE* png_;
  std::FILE* tsv_;
  PngWriter writer_;
  MapColours colours_;
  std::size_t rootsColoured_ = 0;  // of the roots, those added to colours_
  std::vector<std::uint8_t> rgb_;
  std::string lines_;
  std::string solved_;  // a value rule's root texts, solved again
  MapWriteError started_;
};

}  // namespace newton3::basin
