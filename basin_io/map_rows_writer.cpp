#include "basin_io/map_rows_writer.h"

#include <cerrno>

#include "basin_io/basin_outputs.h"
#include "basin_io/write_error.h"

namespace newton3::basin {
namespace {

MapWriteError Failed(MapWriteError::File file, std::error_code error) { return {file, error}; }

}  // namespace

MapRowsWriter::MapRowsWriter(const BasinGrid& grid, RowBand rows, std::FILE* png, std::FILE* tsv)
    : grid_(grid), png_(png), tsv_(tsv), colours_(grid.colours) {
  if (!png_) return;
  rgb_.resize(3 * static_cast<std::size_t>(grid.width));
  if (const std::error_code error =
          writer_.Start(png_, static_cast<std::uint32_t>(grid.width), static_cast<std::uint32_t>(rows.count)))
    started_ = Failed(MapWriteError::File::Png, error);
}

MapWriteError MapRowsWriter::Row(std::int32_t j, const Pixel* pixels, const std::vector<BasinRoot>& roots) {
  if (png_) {
    for (; rootsColoured_ < roots.size(); ++rootsColoured_) colours_.AddRoot(roots[rootsColoured_].texts);
    RgbRow(pixels, grid_.width, colours_, rgb_.data());
    if (const std::error_code error = writer_.Row(rgb_.data())) return Failed(MapWriteError::File::Png, error);
  }
  if (tsv_) {
    lines_.clear();
    for (std::int32_t i = 0; i < grid_.width; ++i) {
      const Pixel& pixel = pixels[i];
      AppendPixelLine(lines_, grid_, i, j, pixel, PixelRootTexts(grid_, i, j, pixel, roots, solved_));
    }
    errno = 0;
    if (std::fwrite(lines_.data(), 1, lines_.size(), tsv_) != lines_.size())
      return Failed(MapWriteError::File::Tsv, LastWriteError());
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
