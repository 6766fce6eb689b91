// Cost of deciding a whole box: every root proven, the rest proven empty.
//
// Target: the crowded box x1 = 0.1..6, x2 = 0.005..0.2, x3 = 0.1..6 at the
// window's parameters decided whole (no box undecided) in well under a
// minute on one core; the counters give the roots and the boxes examined.
#include <benchmark/benchmark.h>

#include "verify/root_search.h"

namespace newton3::verify {
namespace {

void CrowdedBox(benchmark::State& state) {
  const SystemParameters parameters(5, 2, 1);
  const SearchBox box = {{{0.1L, 6}, {0.005L, 0.2L}, {0.1L, 6}}};
  SearchResult result{};
  for (auto _ : state) {
    result = SearchRoots(parameters, box);
    if (!result.undecided.empty()) {
      state.SkipWithError("the box was not decided whole");
      break;
    }
  }
  state.counters["roots"] = static_cast<double>(result.roots.size());
  state.counters["boxes_examined"] = static_cast<double>(result.examined);
}
BENCHMARK(CrowdedBox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace newton3::verify
