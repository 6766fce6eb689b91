// The order of a legend's roots, sorted by one of its columns: made where
// the map is made, off the window's thread, as well as on a click, since a
// parameter plane's legend holds a million roots and reading back their
// texts takes most of a second.  No Qt.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "basin/basin_map.h"

namespace newton3::map {

// The legend's columns: the root's number (with its colour), its pixels, x1,
// x2, x3.
enum LegendColumn { RootColumn, PixelsColumn, X1Column, LegendColumnCount = X1Column + 3 };

struct LegendSort {
  int column = RootColumn;
  bool descending = false;
  bool operator==(const LegendSort&) const = default;
};

// A legend's rows in the order of `sort`, made for it.
struct LegendOrder {
  LegendSort sort;
  std::vector<std::uint32_t> rows;  // root indices
};

// Field `k` (0 to 2) of "x1 TAB x2 TAB x3".
std::string_view RootField(std::string_view texts, int k);

// `map`'s root indices in the order of `sort`: the root and the pixels by
// number, x1, x2, x3 by value (read in the separator in force); ties by the
// root's number.  Reads the map only.  Raises std::bad_alloc.
std::vector<std::uint32_t> RootOrder(const basin::BasinMap& map, LegendSort sort);

}  // namespace newton3::map
