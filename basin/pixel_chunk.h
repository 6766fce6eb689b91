// A part of a basin map that is solved as one request: a rectangle of pixels
// taken every `stride`-th each way, so that a band of rows and a coarse
// preview (every 8th pixel) are both chunks.
#pragma once

#include <cstdint>

#include "basin/basin_grid.h"

namespace newton3::basin {

// Pixels (left + stride * c, top + stride * r) for c < columns, r < rows,
// taken row after row, each from the left.
struct PixelChunk {
  std::int32_t left, top;
  std::int32_t columns, rows;
  std::int32_t stride = 1;
};

// How many pixels the chunk has.
std::uint64_t ChunkPixels(const PixelChunk& chunk);

// Every pixel of the grid's rows `band`.
PixelChunk ChunkOfRows(const BasinGrid& grid, RowBand band);

// Whether every pixel of the chunk lies in the grid's columns and in `band`,
// with a stride of at least 1 and no negative count.
bool ChunkFits(const PixelChunk& chunk, const BasinGrid& grid, RowBand band);

}  // namespace newton3::basin
