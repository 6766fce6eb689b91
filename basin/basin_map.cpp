/*
 * Solves a grid's pixels on several threads and turns the result into a map. Solve hands out
 * pieces of a chunk through a shared counter; each worker writes its pixels straight into the
 * common array and keeps the roots it meets in a table of its own, so the tables need no lock. A
 * converged pixel therefore holds its worker's number for the root until Finish, which needs every
 * pixel solved, replaces these with numbers common to the map. By a value rule the pixels hold
 * levels and no numbering takes place.
 */
#include "basin/basin_map.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "basin/first_met_numbers.h"
#include "basin/value_scale.h"
#include "core/equation_parameters.h"
#include "basin/worker_threads.h"

namespace newton3::basin {
namespace {

// Marks a worker's root that has no final number yet, and fills the root field of a pixel that did
// not converge. No real number equals it, as MaxPixels roots are numbered from 0.
constexpr std::uint32_t NoRoot = std::numeric_limits<std::uint32_t>::max();
// Small enough that a row of a narrow map is several pieces; large enough
// that taking one costs nothing beside its solves.
constexpr std::uint64_t PiecePixels = 64;

// Workers are numbered from 0, so 256 of them still fit in the pixel's 8 bits.
static_assert(MaxJobs <= std::numeric_limits<std::uint8_t>::max() + 1, "Pixel::worker");

// Renumbers the workers' roots by their first pixel, row by row: the same
// numbers whichever worker met a root first.  Writes them over `roots`, whose
// texts keep their storage where it is large enough.
void NumberRoots(std::vector<Pixel>& pixels, const std::vector<RootTable>& tables, std::vector<BasinRoot>& roots) {
  // The final number by worker and by that worker's own number, so that a root's texts are looked
  // up once for each worker that met it and not for each pixel.
  std::vector<std::vector<std::uint32_t>> global(tables.size());
  for (std::size_t w = 0; w < tables.size(); ++w) global[w].assign(tables[w].Size(), NoRoot);
  FirstMetNumbers numbers;
  std::size_t count = 0;
  for (Pixel& pixel : pixels) {
    if (pixel.outcome != PixelOutcome::Converged) continue;
    std::uint32_t& id = global[pixel.worker][pixel.root];
    if (id == NoRoot) {
      const std::string_view texts = tables[pixel.worker].Texts(pixel.root);
      const auto [number, added] = numbers.Of(texts);
      if (added) {
        // Entries from `count` on are left over from a spent map: their strings are overwritten to
        // reuse the storage, and their pixel counts start again.
        if (count < roots.size()) {
          roots[count].texts.assign(texts);
          roots[count].pixels = 0;
        } else {
          roots.push_back({std::string(texts), 0});
        }
        ++count;
      }
      id = number;
    }
    pixel.root = id;
    ++roots[id].pixels;
  }
  // Drops the spent map's entries beyond the roots found here.
  roots.resize(count);
}

}  // namespace

BasinComputation::BasinComputation(const BasinGrid& grid) : BasinComputation(grid, {0, grid.height}) {}

BasinComputation::BasinComputation(const BasinGrid& grid, RowBand rows, BasinMap spent)
    : grid_(grid), rows_(rows), pixels_(std::move(spent.pixels)), roots_(std::move(spent.roots)) {
  pixels_.assign(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(rows.count), Pixel{});
}

bool BasinComputation::Solve(const PixelChunk& chunk, int jobs, std::stop_token stop, const MapProgress& progress) {
  if (!ChunkFits(chunk, grid_, rows_)) throw std::out_of_range("the chunk is not in the rows of the map");
  const std::uint64_t count = ChunkPixels(chunk);
  // Rounded up, so the last piece may be short: 130 pixels make 3 pieces, and then 8 jobs start
  // only 3 workers.
  const std::uint64_t pieces = (count + PiecePixels - 1) / PiecePixels;
  const int workers = static_cast<int>(std::clamp<std::uint64_t>(pieces, 1, static_cast<std::uint64_t>(jobs)));
  // Resized before the threads start, as they hold references into it, and never shrunk here,
  // because pixels solved by earlier calls still refer to their worker's table.
  if (tables_.size() < static_cast<std::size_t>(workers)) tables_.resize(static_cast<std::size_t>(workers));
  std::atomic<std::uint64_t> nextPiece{0};
  std::atomic<bool> left{false};
  const auto columns = static_cast<std::uint64_t>(chunk.columns);
  const auto width = static_cast<std::size_t>(grid_.width);

  const auto work = [&](int worker, WorkerGroup& group) {
    ScopedParameters parameters(grid_.Parameters());
    const Extended eps = GridTolerance(grid_);
    RootTable& table = tables_[static_cast<std::size_t>(worker)];
    const int valued = ValueCoordinate(grid_.colours);
    for (std::uint64_t piece; !group.Failed() && (piece = nextPiece.fetch_add(1, std::memory_order_relaxed)) < pieces;) {
      // The piece just taken is given up unsolved, so the chunk counts as left even if it was the
      // last one. Its pixels stay unsolved for a later call.
      if (stop.stop_requested()) {
        left.store(true, std::memory_order_relaxed);
        break;
      }
      std::uint64_t solved = 0;
      // `k` counts the chunk's pixels row by row. With 10 columns, a stride of 2 and the corner at
      // (0, 0), k = 13 is column 3 of row 1, which is pixel (6, 2).
      for (std::uint64_t k = piece * PiecePixels, end = std::min(count, k + PiecePixels); k < end; ++k) {
        const auto i = chunk.left + chunk.stride * static_cast<std::int32_t>(k % columns);
        const auto j = chunk.top + chunk.stride * static_cast<std::int32_t>(k / columns);
        Pixel& pixel = pixels_[static_cast<std::size_t>(j - rows_.first) * width + static_cast<std::size_t>(i)];
        // An earlier chunk may have held this pixel; solving it again would also count it twice in
        // `done_`, which Finish compares with the total.
        if (pixel.solved) continue;
        const PixelSolve solve = SolvePixel(grid_, eps, parameters, i, j);
        const bool converged = solve.outcome == PixelOutcome::Converged;
        const std::uint32_t root = !converged   ? NoRoot
                                   : valued < 0 ? table.IdOf(solve.x)
                                                : ValueLevelOf(solve.x[valued]);
        pixel = {solve.iterations, root, solve.outcome, static_cast<std::uint8_t>(worker), true};
        ++solved;
      }
      done_.fetch_add(solved, std::memory_order_relaxed);
    }
  };
  std::function<void()> poll;
  if (progress) poll = [&] { progress(Done(), Total()); };
  RunWorkers(workers, work, poll);
  return !left.load(std::memory_order_relaxed);
}

const Pixel& BasinComputation::PixelAt(std::int32_t i, std::int32_t j) const {
  return pixels_[static_cast<std::size_t>(j - rows_.first) * static_cast<std::size_t>(grid_.width) +
                 static_cast<std::size_t>(i)];
}

std::string_view BasinComputation::RootTextsOf(const Pixel& pixel) const {
  return tables_[pixel.worker].Texts(pixel.root);
}

BasinMap BasinComputation::Finish() {
  if (Done() != Total()) throw std::logic_error("the map is not complete");
  // Moves the pixels and the spent roots into the map but leaves the tables, which the numbering
  // still needs.
  BasinMap map = Spend();
  if (NumbersRoots(grid_.colours))
    NumberRoots(map.pixels, tables_, map.roots);
  else
    map.roots.clear();
  for (const Pixel& pixel : map.pixels) ++map.counts[static_cast<std::size_t>(pixel.outcome)];
  tables_.clear();
  return map;
}

BasinMap BasinComputation::Spend() {
  done_.store(0, std::memory_order_relaxed);
  return {grid_.width, rows_, std::move(pixels_), std::move(roots_), {}};
}

BasinMap ComputeBasinMap(const BasinGrid& grid, int jobs, const MapProgress& progress) {
  return ComputeBasinMap(grid, {0, grid.height}, jobs, progress);
}

BasinMap ComputeBasinMap(const BasinGrid& grid, RowBand rows, int jobs, const MapProgress& progress) {
  BasinComputation computation(grid, rows);
  // A default stop token never requests a stop, so no piece is left on its account and Finish
  // finds the map complete.
  computation.Solve(ChunkOfRows(grid, rows), jobs, {}, progress);
  return computation.Finish();
}

}  // namespace newton3::basin
