/*
 * Computes a band when a row beyond the one held is asked for, renumbers the band's roots over all
 * the rows and counts its pixels, then hands out pointers into it. A new band replaces the old
 * one, so a row above the band held can't be had again. The tally is complete only once the last
 * band has been computed.
 */
#include "basin/map_in_bands.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace newton3::basin {
namespace {

constexpr std::int64_t PixelsPerBand = 1 << 20;

}  // namespace

std::int32_t RowsPerBand(std::int32_t width, std::int32_t rows) {
  // A width of 1000 gives 1048576 / 1000 = 1048 rows. A width above 1048576 divides to 0, which is
  // raised to one row.
  const std::int64_t fit = std::max<std::int64_t>(1, PixelsPerBand / std::max<std::int32_t>(width, 1));
  return static_cast<std::int32_t>(std::min<std::int64_t>(fit, rows));
}

MapInBands::MapInBands(const BasinGrid& grid, RowBand rows, int jobs, MapProgress progress,
                       std::int32_t rowsPerBand)
    : grid_(grid),
      rows_(rows),
      jobs_(jobs),
      rowsPerBand_(rowsPerBand > 0 ? rowsPerBand : RowsPerBand(grid.width, rows.count)),
      progress_(std::move(progress)),
      band_{grid.width, {rows.first, 0}, {}, {}, {}},
      tally_(grid.width, rows, grid.colours) {}

const Pixel* MapInBands::Row(std::int32_t j) {
  if (j < rows_.first || j >= rows_.first + rows_.count || j < band_.rows.first)
    throw std::out_of_range("rows are asked for in order, within the map's");
  if (j >= band_.rows.first + band_.rows.count) {
    doneBefore_ += band_.pixels.size();
    band_ = {};  // its memory given back before the next band takes its own
    const RowBand band{j, std::min(rowsPerBand_, rows_.first + rows_.count - j)};
    const std::uint64_t before = doneBefore_, total = static_cast<std::uint64_t>(grid_.width) *
                                                      static_cast<std::uint64_t>(rows_.count);
    band_ = ComputeBasinMap(grid_, band, jobs_,
                            progress_ ? MapProgress([&](std::uint64_t done, std::uint64_t) {
                              // A band reports only its own pixels, so those of the bands before
                              // it are added to keep the count rising towards the total of all the
                              // rows.
                              progress_(before + done, total);
                            })
                                      : MapProgress());
    // The band's roots renumbered by their first pixel over all the rows.
    std::vector<std::uint32_t> global(band_.roots.size());
    std::vector<bool> numbered(band_.roots.size(), false);
    Pixel* pixel = band_.pixels.data();
    for (std::int32_t row = band.first; row < band.first + band.count; ++row)
      for (std::int32_t i = 0; i < grid_.width; ++i, ++pixel) {
        // By a value rule the root field holds a level, not an index into the band's roots, and
        // must stay as it is.
        if (pixel->outcome == PixelOutcome::Converged && tally_.NumbersRoots()) {
          if (!numbered[pixel->root]) {
            global[pixel->root] = tally_.RootOf(band_.roots[pixel->root].texts, {i, row}).first;
            numbered[pixel->root] = true;
          }
          pixel->root = global[pixel->root];
        }
        // Counted after the renumbering, since the tally uses the pixel's root as an index into
        // its own list of roots.
        tally_.Count(*pixel);
      }
  }
  return &band_.pixels[static_cast<std::size_t>(j - band_.rows.first) * static_cast<std::size_t>(grid_.width)];
}

}  // namespace newton3::basin
