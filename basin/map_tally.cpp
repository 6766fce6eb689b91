/*
 * Gathers roots and their first pixels, either as pixels go by or from a map held whole.
 */
#include "basin/map_tally.h"

#include <string>

#include "basin/room_for.h"

namespace newton3::basin {

std::pair<std::uint32_t, bool> MapTally::RootOf(std::string_view texts, PixelPlace at) {
  // Room first, so that running out of memory leaves the tally as it was.
  MakeRoomFor(summary_.roots, 1);
  MakeRoomFor(firstPixels_, 1);
  const auto numbered = numbers_.Of(texts);
  // A new root goes to the end of both lists, so that its number indexes the two alike.
  if (numbered.second) {
    summary_.roots.push_back({std::string(texts), 0});
    firstPixels_.push_back(at);
  }
  return numbered;
}

std::vector<PixelPlace> FirstPixelsOf(const BasinMap& map) {
  std::vector<PixelPlace> firstPixels;
  firstPixels.reserve(map.roots.size());
  std::int32_t i = 0, j = map.rows.first;
  for (const Pixel& pixel : map.pixels) {
    // With roots numbered by first pixel, the next one not yet seen has the number of those
    // already found.
    if (pixel.outcome == PixelOutcome::Converged && pixel.root == firstPixels.size() &&
        firstPixels.size() < map.roots.size())
      firstPixels.push_back({i, j});
    if (++i == map.width) i = 0, ++j;
  }
  return firstPixels;
}

}  // namespace newton3::basin
