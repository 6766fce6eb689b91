// The frame the window shows: the picture of one view, filled in as the
// render's bands arrive, and what is known of each pixel.  Lives on the GUI
// thread; takes only what belongs to its own generation.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin/text_list.h"
#include "map/map_renderer.h"

namespace newton3::map {

class MapFrame {
 public:
  // Starts the frame of `grid` as generation `generation`: a picture of its
  // size, with `devicePixelRatio` set on it, nothing known, its pixels to be
  // coloured by the grid's rule.  Where the frame before was of the same
  // system on the same plane, its picture is drawn moved and scaled to where
  // its points lie now, until the bands cover it; grey elsewhere.
  void Begin(const basin::BasinGrid& grid, std::uint64_t generation, double devicePixelRatio);

  // Draws a band of this frame, each pixel as a block of the band's stride
  // (clipped to the map); a band of another generation is left out.  Returns
  // the rectangle drawn, in map pixels, or nothing.
  std::optional<QRect> Take(const RenderedChunk& chunk);
  // The finished frame: final hues, the map to save.  False for another
  // generation.
  bool Take(const RenderedFrame& frame);
  // The complete frame's picture and grid in the colours of `rule`, its map
  // as it is.  Raises std::bad_alloc.
  void Recolour(basin::ColourRule rule);

  std::uint64_t Generation() const { return generation_; }
  const basin::BasinGrid& Grid() const { return grid_; }
  const QImage& Image() const { return image_; }
  bool Complete() const { return map_ != nullptr; }
  // Whether the frame's own bands cover the map, coarse at least: its first
  // pass is drawn, or it is complete.
  bool Covered() const { return covered_ || Complete(); }
  // The finished map and its colours; null until Complete.
  const std::shared_ptr<const basin::BasinMap>& Map() const { return map_; }
  const std::shared_ptr<const basin::MapColours>& Colours() const { return mapColours_; }

  // Pixel (i, j), if known yet: its root numbered provisionally until the
  // frame is complete.
  std::optional<basin::Pixel> PixelAt(std::int32_t i, std::int32_t j) const;
  // The x1 TAB x2 TAB x3 texts of a known pixel's root.
  std::string_view RootTexts(const basin::Pixel& pixel) const;

 private:
  basin::BasinGrid grid_{};
  std::uint64_t generation_ = 0;
  QImage image_;
  QImage spare_;  // the picture the bands were drawn on, once complete
  // Of the bands so far, keeping their storage from frame to frame: the
  // provisional roots' texts as the bands brought them, a list for each, so
  // that none grows by copying tens of megabytes at once.
  std::vector<basin::Pixel> pixels_;
  std::vector<basin::TextList> roots_;
  std::vector<std::uint32_t> firstRoots_;  // the number of each list's first
  std::size_t rootLists_ = 0;              // of roots_ in use
  bool covered_ = false;
  std::shared_ptr<const basin::BasinMap> map_;
  std::shared_ptr<const basin::MapColours> mapColours_;
};

}  // namespace newton3::map
