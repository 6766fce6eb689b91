/*
 * Counts a chunk's pixels, makes a chunk of whole rows and checks that a chunk stays within its
 * grid and band.
 */
#include "basin/pixel_chunk.h"

namespace newton3::basin {
namespace {

// Whether [first, first + stride * (count - 1)] lies in [begin, end).
bool SpanFits(std::int32_t first, std::int32_t count, std::int32_t stride, std::int32_t begin, std::int32_t end) {
  if (count == 0) return true;
  // Worked out in 64 bits, as the product can pass 32. From 0, a count of 3 at stride 8 ends at
  // 16, which fits an end of 17 but not of 16.
  const std::int64_t last = first + static_cast<std::int64_t>(stride) * (count - 1);
  return first >= begin && last < end;
}

}  // namespace

std::uint64_t ChunkPixels(const PixelChunk& chunk) {
  return static_cast<std::uint64_t>(chunk.columns) * static_cast<std::uint64_t>(chunk.rows);
}

PixelChunk ChunkOfRows(const BasinGrid& grid, RowBand band) {
  return {0, band.first, grid.width, band.count, 1};
}

bool ChunkFits(const PixelChunk& chunk, const BasinGrid& grid, RowBand band) {
  return chunk.stride >= 1 && chunk.columns >= 0 && chunk.rows >= 0 &&
         SpanFits(chunk.left, chunk.columns, chunk.stride, 0, grid.width) &&
         SpanFits(chunk.top, chunk.rows, chunk.stride, band.first, band.first + band.count);
}

}  // namespace newton3::basin
