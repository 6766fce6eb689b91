#include "map/root_order.h"

#include <algorithm>
#include <numeric>

#include "command/number_text.h"

namespace newton3::map {

std::string_view RootField(std::string_view texts, int k) {
  std::size_t begin = 0;
  for (int skip = 0; skip < k; ++skip) begin = texts.find('\t', begin) + 1;
  const std::size_t end = texts.find('\t', begin);
  return texts.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

std::vector<std::uint32_t> RootOrder(const basin::BasinMap& map, LegendSort sort) {
  std::vector<std::uint32_t> rows(map.roots.size());
  std::iota(rows.begin(), rows.end(), 0u);
  if (sort == LegendSort{}) return rows;
  // The key of each root by the column, compared as numbers.
  std::vector<Extended> keys(rows.size());
  for (std::uint32_t root = 0; root < keys.size(); ++root) {
    if (sort.column == RootColumn) {
      keys[root] = root;
    } else if (sort.column == PixelsColumn) {
      keys[root] = static_cast<Extended>(map.roots[root].pixels);
    } else {
      // Written by the map in the separator still in force: they read.
      keys[root] = TextToExtended(RootField(map.roots[root].texts, sort.column - X1Column));
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t p, std::uint32_t q) {
    return sort.descending ? keys[q] < keys[p] : keys[p] < keys[q];
  });
  return rows;
}

}  // namespace newton3::map
