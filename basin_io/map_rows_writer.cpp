#include "basin_io/map_rows_writer.h"

#include <cerrno>

#include "basin_io/basin_outputs.h"
#include "basin_io/write_error.h"

namespace newton3::basin {
namespace {

MapWriteError Failed(MapWriteError::File file, std::error_code error) { return {file, error}; }

// A row's lines are written a piece at a time: their text takes more than a
// hundred bytes a pixel, too much to hold for a wide row.
constexpr std::size_t TsvPieceBytes = 1 << 16;

}  // namespace

MapRowsWriter::MapRowsWriter(const BasinGrid& grid, RowBand rows, std::FILE* png, std::FILE* tsv)
    : grid_(grid), png_(png), tsv_(tsv), colours_(grid.colours) {
  if (!png_) return;
  if (const std::error_code error =
          writer_.Start(png_, static_cast<std::uint32_t>(grid.width), static_cast<std::uint32_t>(rows.count)))
    started_ = Failed(MapWriteError::File::Png, error);
}

MapWriteError MapRowsWriter::Row(std::int32_t j, const Pixel* pixels, const std::vector<BasinRoot>& roots) {
  if (png_) {
    // Sized once a row's pixels are there, not by the width a merge's header claims.
    rgb_.resize(3 * static_cast<std::size_t>(grid_.width));
    for (; rootsColoured_ < roots.size(); ++rootsColoured_) colours_.AddRoot(roots[rootsColoured_].texts);
    RgbRow(pixels, grid_.width, colours_, rgb_.data());
    if (const std::error_code error = writer_.Row(rgb_.data())) return Failed(MapWriteError::File::Png, error);
  }
  if (tsv_) {
    for (std::int32_t i = 0; i < grid_.width; ++i) {
      const Pixel& pixel = pixels[i];
      AppendPixelLine(lines_, grid_, i, j, pixel, PixelRootTexts(grid_, i, j, pixel, roots, solved_));
      if (lines_.size() < TsvPieceBytes && i + 1 < grid_.width) continue;
      errno = 0;
      if (std::fwrite(lines_.data(), 1, lines_.size(), tsv_) != lines_.size())
        return Failed(MapWriteError::File::Tsv, LastWriteError());
      lines_.clear();
    }
  }
  return {};
}

MapWriteError MapRowsWriter::Finish() {
  if (png_)
    if (const std::error_code error = writer_.Finish()) return Failed(MapWriteError::File::Png, error);
  if (tsv_) {
    errno = 0;
    if (std::fflush(tsv_) != 0 || std::ferror(tsv_)) return Failed(MapWriteError::File::Tsv, LastWriteError());
  }
  return {};
}

}  // namespace newton3::basin
