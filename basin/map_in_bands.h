// A map computed band of rows after band of rows, top to bottom, and handed
// out row by row, so that a map of any height is made in the memory of one
// band.
#pragma once

#include <cstdint>
#include <vector>

#include "basin/basin_map.h"
#include "basin/map_tally.h"

namespace newton3::basin {

// How many rows of `width` pixels a run computes at a time: rows enough for
// about a million pixels (every thread busy for a long while), at least one,
// and never more than `rows`.
std::int32_t RowsPerBand(std::int32_t width, std::int32_t rows);

class MapInBands {
 public:
  // Computes `rows` of the grid (which must pass CheckGrid) on `jobs`
  // threads, a band of `rowsPerBand` rows (by default RowsPerBand) at a
  // time, as the rows are asked for.  `progress` is told the pixels done of
  // all of `rows`.
  MapInBands(const BasinGrid& grid, RowBand rows, int jobs, MapProgress progress = {}, std::int32_t rowsPerBand = 0);

  // Row j, the row after the one asked for last (the first of `rows` at
  // first): width pixels whose roots the tally numbers by their first pixel
  // over the rows as a whole.  Valid until the next call.  Raises
  // std::bad_alloc and std::system_error as BasinComputation does.
  const Pixel* Row(std::int32_t j);

  const MapTally& Tally() const { return tally_; }

 private:
  BasinGrid grid_;
  RowBand rows_;
  int jobs_;
  std::int32_t rowsPerBand_;
  MapProgress progress_;
  BasinMap band_{};  // the band that holds the row last asked for
  std::uint64_t doneBefore_ = 0;  // the pixels of the bands before it
  MapTally tally_;
};

}  // namespace newton3::basin
