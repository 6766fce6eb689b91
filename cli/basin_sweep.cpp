/*
 * Solves a map's pixels on several threads, then numbers the roots found in an order that does not
 * depend on thread timing. Workers draw rows from a shared counter and write straight into the
 * common pixel vector, each naming roots by the ids of its own table. After RunWorkers returns,
 * one thread replaces those ids by global numbers and counts the pixels of each root and outcome.
 */
#include "cli/basin_sweep.h"

#include <atomic>
#include <limits>
#include <unordered_map>

#include "cli/root_table.h"
#include "cli/worker_threads.h"

namespace newton3::cli {
namespace {

constexpr std::uint32_t NoRoot = std::numeric_limits<std::uint32_t>::max();

// The largest worker index is one below the number of jobs, so 256 jobs still fit the byte.
static_assert(MaxJobs <= std::numeric_limits<std::uint8_t>::max() + 1, "Pixel::worker");

// Renumbers the workers' roots by their first pixel, row by row: the same
// numbers whichever worker met a root first.
std::vector<BasinRoot> NumberRoots(std::vector<Pixel>& pixels, const std::vector<RootTable>& tables) {
  // global[w][r] is the final number of worker w's root r, or NoRoot until a pixel with it is met.
  std::vector<std::vector<std::uint32_t>> global(tables.size());
  for (std::size_t w = 0; w < tables.size(); ++w) global[w].assign(tables[w].Size(), NoRoot);
  std::unordered_map<std::string, std::uint32_t> byTexts;
  std::vector<BasinRoot> roots;
  for (Pixel& pixel : pixels) {
    if (pixel.outcome != PixelOutcome::Converged) continue;
    std::uint32_t& id = global[pixel.worker][pixel.root];
    // The texts are looked up only at the first pixel of each worker's root. Two workers that met
    // the same root have equal texts and so get the same number.
    if (id == NoRoot) {
      const std::string& texts = tables[pixel.worker].Texts(pixel.root);
      const auto [entry, added] = byTexts.try_emplace(texts, static_cast<std::uint32_t>(roots.size()));
      if (added) roots.push_back({texts, 0});
      id = entry->second;
    }
    pixel.root = id;
    ++roots[id].pixels;
  }
  return roots;
}

}  // namespace

BasinSweep SweepBasin(const BasinMap& map, int jobs, const SweepProgress& progress) {
  const auto width = static_cast<std::size_t>(map.width);
  BasinSweep sweep{std::vector<Pixel>(width * static_cast<std::size_t>(map.height)), {}, {}};
  std::vector<RootTable> tables(static_cast<std::size_t>(jobs));
  std::atomic<std::int32_t> nextRow{0}, rowsDone{0};

  const auto work = [&](int worker, WorkerGroup& group) {
    UseMapParameters(map);
    RootTable& table = tables[static_cast<std::size_t>(worker)];
    // fetch_add gives each row to one worker, so no two write the same pixel and the rows need no
    // lock.
    for (std::int32_t j; !group.Failed() && (j = nextRow.fetch_add(1, std::memory_order_relaxed)) < map.height;) {
      Pixel* row = &sweep.pixels[static_cast<std::size_t>(j) * width];
      for (std::int32_t i = 0; i < map.width; ++i) {
        const PixelSolve solve = SolvePixel(map, i, j);
        const bool converged = solve.outcome == PixelOutcome::Converged;
        row[i] = {solve.iterations, converged ? table.IdOf(solve.x) : NoRoot, solve.outcome,
                  static_cast<std::uint8_t>(worker)};
      }
      rowsDone.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::function<void()> poll;
  if (progress) poll = [&] { progress(rowsDone.load(std::memory_order_relaxed)); };
  RunWorkers(jobs, work, poll);

  sweep.roots = NumberRoots(sweep.pixels, tables);
  for (const Pixel& pixel : sweep.pixels) ++sweep.counts[static_cast<std::size_t>(pixel.outcome)];
  return sweep;
}

}  // namespace newton3::cli
