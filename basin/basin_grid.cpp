/*
 * Decides whether a grid makes a map, and divides its rows into bands. The checks stop at the
 * first problem, so a reported fault implies that the parts before it passed. The axis ranges and
 * the size each have a helper whose bare fault CheckGrid pairs with the part it belongs to.
 */
#include "basin/basin_grid.h"

#include "basin/basin_pixel.h"
#include "command/input_defaults.h"
#include "core/arithmetic_unit.h"

namespace newton3::basin {
namespace {

std::optional<GridFault> SizeFault(const BasinGrid& grid, std::uint64_t memoryBudget, RowBand held) {
  // Must come first: a negative side would turn into a huge number in the unsigned product below.
  if (grid.width < 1 || grid.height < 1) return GridFault::NoPixels;
  if (static_cast<std::uint64_t>(grid.width) * static_cast<std::uint64_t>(grid.height) > MaxPixels)
    return GridFault::TooManyPixels;
  if (PixelBytes(grid.width, held.count) > memoryBudget) return GridFault::OverMemoryBudget;
  return std::nullopt;
}

}  // namespace

std::optional<GridFault> CheckRange(const GridAxis& axis) {
  if (!IsQuantity(axis.coordinate)) return GridFault::NoSuchCoordinate;
  if (axis.lo == axis.hi) return GridFault::EmptyRange;
  if (axis.lo > axis.hi) return GridFault::ReversedRange;
  // An exponent of all ones is an infinity or a NaN. A NaN bound gets past both comparisons above,
  // which are false for it, and is caught here.
  if ((BitsOf(axis.hi - axis.lo).signExponent & ExponentMask) == ExponentMask) {
    // Its overflow flag must not be taken for a fault of later arithmetic.
    BeginCheckedComputation();
    return GridFault::InfiniteRange;
  }
  return std::nullopt;
}

std::uint64_t PixelBytes(std::int32_t width, std::int32_t rows) {
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(rows) * sizeof(Pixel);
}

std::optional<GridProblem> CheckGrid(const BasinGrid& grid, std::uint64_t memoryBudget) {
  return CheckGrid(grid, memoryBudget, {0, grid.height});
}

std::optional<GridProblem> CheckGrid(const BasinGrid& grid, std::uint64_t memoryBudget, RowBand held) {
  if (grid.maxIterations < 1) return GridProblem{GridPart::Limit, GridFault::LimitBelowOne};
  if (grid.places < PlacesRange.min || grid.places > PlacesRange.max)
    return GridProblem{GridPart::Places, GridFault::PlacesOutOfRange};
  if (const auto fault = CheckRange(grid.across)) return GridProblem{GridPart::Across, *fault};
  if (const auto fault = CheckRange(grid.down)) return GridProblem{GridPart::Down, *fault};
  if (grid.down.coordinate == grid.across.coordinate)
    return GridProblem{GridPart::Down, GridFault::CoordinateTwice};
  if (const auto fault = SizeFault(grid, memoryBudget, held)) return GridProblem{GridPart::Size, *fault};
  return std::nullopt;
}

RowBand BandOfRows(const BasinGrid& grid, std::int32_t part, std::int32_t parts) {
  const auto row = [&](std::int32_t band) {
    // Adjoining bands share a boundary, so no row is lost or held twice: 10 rows in 3 parts have
    // boundaries 0, 3, 6, 10 and bands of 3, 3 and 4. The product is taken in 64 bits because it
    // can exceed 32.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(band) * grid.height / parts);
  };
  return {row(part - 1), row(part) - row(part - 1)};
}

}  // namespace newton3::basin
