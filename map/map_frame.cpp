#include "map/map_frame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "map/map_view.h"

namespace newton3::map {
namespace {

// Where nothing is known yet.
constexpr QRgb Unknown = qRgb(0x80, 0x80, 0x80);

// The same system solved on the same plane: only the ranges or the size differ.
bool SamePlane(const basin::BasinGrid& one, const basin::BasinGrid& other) {
  if (!(one.width > 0 && one.maxIterations == other.maxIterations && one.places == other.places &&
        one.across.coordinate == other.across.coordinate && one.down.coordinate == other.down.coordinate))
    return false;
  // Any pixel's point holds every fixed quantity's value.
  const QuantityPoint held = PointOfPixel(one, 0, 0), now = PointOfPixel(other, 0, 0);
  for (int k = 0; k < basin::QuantityCount; ++k)
    if (one.IsFixed(k) && BitsOf(held[static_cast<std::size_t>(k)]) != BitsOf(now[static_cast<std::size_t>(k)]))
      return false;
  return true;
}

// Draws the part of `old`, the picture of `from`, that lies in `to` where it
// lies there, scaled; the rest of `image` stays as it is.
void DrawMoved(QImage& image, const basin::BasinGrid& to, const QImage& old, const basin::BasinGrid& from) {
  double x0, y0, x1, y1;
  PositionOf(to, from.across.lo, from.down.hi, x0, y0);
  PositionOf(to, from.across.hi, from.down.lo, x1, y1);
  const QRectF oldOnNew(QPointF(x0, y0), QPointF(x1, y1));
  const QRectF shown = oldOnNew.intersected(QRectF(0, 0, to.width, to.height));
  if (!std::isfinite(x0 + y0 + x1 + y1) || shown.isEmpty()) return;
  // The source in the old picture's pixels, so that a deep zoom draws a
  // few old pixels large rather than a huge picture clipped.
  const double sx = from.width / oldOnNew.width(), sy = from.height / oldOnNew.height();
  const QRectF source((shown.left() - x0) * sx, (shown.top() - y0) * sy, shown.width() * sx, shown.height() * sy);
  QPainter painter(&image);
  painter.drawImage(shown, old, source);
}

}  // namespace

void MapFrame::Begin(const basin::BasinGrid& grid, std::uint64_t generation, double devicePixelRatio) {
  QImage old = std::move(image_);
  const bool move = !old.isNull() && SamePlane(grid_, grid);
  // The last frame's bands were drawn on the spare: the same size, it is
  // drawn on again rather than memory taken afresh.
  if (spare_.size() == QSize(grid.width, grid.height) && spare_.isDetached())
    image_ = std::move(spare_);
  else
    image_ = QImage(grid.width, grid.height, QImage::Format_RGB32);
  spare_ = QImage();
  // Drawn on in map pixels; shown at the screen's ratio below.
  image_.setDevicePixelRatio(1);
  image_.fill(Unknown);
  if (move) {
    old.setDevicePixelRatio(1);
    DrawMoved(image_, grid, old, grid_);
  }
  grid_ = grid;
  generation_ = generation;
  image_.setDevicePixelRatio(devicePixelRatio);
  pixels_.assign(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height), basin::Pixel{});
  rootLists_ = 0;
  firstRoots_.clear();
  covered_ = false;
  map_.reset();
  mapColours_.reset();
}

std::optional<QRect> MapFrame::Take(const RenderedChunk& chunk) {
  if (chunk.generation != generation_ || map_) return std::nullopt;
  if (chunk.newRoots.Size() > 0) {
    const auto first =
        rootLists_ == 0 ? 0u : firstRoots_.back() + static_cast<std::uint32_t>(roots_[rootLists_ - 1].Size());
    if (rootLists_ == roots_.size()) roots_.emplace_back();
    roots_[rootLists_++] = chunk.newRoots;
    firstRoots_.push_back(first);
  }
  const basin::PixelChunk& band = chunk.chunk;
  const std::int32_t stride = band.stride;
  const auto width = static_cast<std::size_t>(grid_.width);
  const basin::Pixel* pixel = chunk.pixels.data();
  const QRgb* colour = chunk.colours.data();
  for (std::int32_t r = 0; r < band.rows; ++r) {
    const std::int32_t top = band.top + r * stride;
    const std::int32_t bottom = std::min(top + stride, grid_.height);
    for (std::int32_t c = 0; c < band.columns; ++c, ++pixel, ++colour) {
      const std::int32_t left = band.left + c * stride;
      const std::int32_t right = std::min(left + stride, grid_.width);
      pixels_[static_cast<std::size_t>(top) * width + static_cast<std::size_t>(left)] = *pixel;
      const QRgb rgb = *colour;
      for (std::int32_t y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + right, rgb);
      }
    }
  }
  covered_ = covered_ || chunk.endsPass;
  const std::int32_t bottom = std::min(band.top + band.rows * stride, grid_.height);
  return QRect(0, band.top, grid_.width, bottom - band.top);
}

bool MapFrame::Take(const RenderedFrame& frame) {
  if (frame.generation != generation_) return false;
  const double ratio = image_.devicePixelRatio();
  spare_ = std::move(image_);
  image_ = frame.image;
  image_.setDevicePixelRatio(ratio);
  map_ = frame.map;
  mapColours_ = frame.colours;
  rootLists_ = 0;
  firstRoots_.clear();
  return true;
}

void MapFrame::Recolour(basin::ColourRule rule) {
  if (!map_) return;
  const double ratio = image_.devicePixelRatio();
  auto colours = std::make_shared<const basin::MapColours>(rule, *map_);
  image_ = PictureOf(*map_, *colours);
  mapColours_ = std::move(colours);
  image_.setDevicePixelRatio(ratio);
  grid_.colours = rule;
}

std::optional<basin::Pixel> MapFrame::PixelAt(std::int32_t i, std::int32_t j) const {
  if (i < 0 || j < 0 || i >= grid_.width || j >= grid_.height) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(j) * static_cast<std::size_t>(grid_.width) + static_cast<std::size_t>(i);
  if (map_) return map_->pixels[k];
  if (!pixels_[k].solved) return std::nullopt;
  return pixels_[k];
}

std::string_view MapFrame::RootTexts(const basin::Pixel& pixel) const {
  if (map_) return map_->roots[pixel.root].texts;
  const auto list = static_cast<std::size_t>(std::upper_bound(firstRoots_.begin(), firstRoots_.end(), pixel.root) -
                                             firstRoots_.begin()) - 1;
  return roots_[list][pixel.root - firstRoots_[list]];
}

}  // namespace newton3::map
