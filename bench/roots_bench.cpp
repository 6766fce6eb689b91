// Cost of deciding a whole box: every root proven, the rest proven empty.
//
// Targets, on one processor at the window's parameters: the crowded box
// x1 = 0.1..6, x2 = 0.005..0.2, x3 = 0.1..6 decided whole (62 roots) in well
// under a second, and the same box down to x2 = 0.002, where the boxes
// around some roots grow too small to split, decided whole (158 roots) in
// under a second.  The counters give the roots and the boxes examined.
#include <benchmark/benchmark.h>

#include "verify/root_search.h"

namespace newton3::verify {
namespace {

void DecideWhole(benchmark::State& state, Extended x2lo) {
  const SystemParameters parameters(5, 2, 1);
  const SearchBox box = {{{0.1L, 6}, {x2lo, 0.2L}, {0.1L, 6}}};
  SearchLimits limits;
  limits.jobs = 1;
  SearchResult result{};
  for (auto _ : state) {
    result = SearchRoots(parameters, box, limits);
    if (!result.undecided.empty()) {
      state.SkipWithError("the box was not decided whole");
      break;
    }
  }
  state.counters["roots"] = static_cast<double>(result.roots.size());
  state.counters["boxes_examined"] = static_cast<double>(result.examined);
}

void CrowdedBox(benchmark::State& state) { DecideWhole(state, 0.005L); }
BENCHMARK(CrowdedBox)->Unit(benchmark::kMillisecond);

void TooSmallToSplit(benchmark::State& state) { DecideWhole(state, 0.002L); }
BENCHMARK(TooSmallToSplit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace newton3::verify
