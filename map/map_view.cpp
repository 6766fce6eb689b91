#include "map/map_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"

namespace newton3::map {
namespace {

std::string RangeText(int coordinate, Extended lo, Extended hi) {
  return std::string(basin::CoordinateNames[coordinate]) + "=" + ExtendedToGeneralText(lo) + ":" +
         ExtendedToGeneralText(hi);
}

// The view with both ranges replaced; `up` runs bottom to top.
BasinTexts WithRanges(BasinTexts view, const BasinGrid& grid, Extended acrossLo, Extended acrossHi, Extended upLo,
                      Extended upHi) {
  view.across = RangeText(grid.across.coordinate, acrossLo, acrossHi);
  view.down = RangeText(grid.down.coordinate, upLo, upHi);
  return view;
}

}  // namespace

BasinTexts DefaultView() {
  BasinTexts view;
  view.across = "x1=0:6";
  view.down = "x3=0:6";
  view.fixed = std::string("x2=0") + DecimalSeparatorChar + "15";
  return view;
}

BasinGrid ReadView(const BasinTexts& view, std::int32_t width, std::int32_t height) {
  BasinTexts texts = view;
  texts.size = IntegerToText(width) + "x" + IntegerToText(height);
  return basin::ReadBasinArguments(texts);
}

std::optional<MapPixel> PixelOfPoint(const BasinGrid& grid, Extended across, Extended up) {
  const Extended i = std::floor((across - grid.across.lo) / (grid.across.hi - grid.across.lo) * grid.width);
  const Extended j = std::floor((grid.down.hi - up) / (grid.down.hi - grid.down.lo) * grid.height);
  if (!(i >= 0 && i < grid.width && j >= 0 && j < grid.height)) return std::nullopt;
  return MapPixel{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
}

void PointAt(const BasinGrid& grid, double x, double y, Extended& across, Extended& up) {
  across = grid.across.lo + (grid.across.hi - grid.across.lo) * (static_cast<Extended>(x) / grid.width);
  up = grid.down.hi - (grid.down.hi - grid.down.lo) * (static_cast<Extended>(y) / grid.height);
}

void PositionOf(const BasinGrid& grid, Extended across, Extended up, double& x, double& y) {
  x = static_cast<double>((across - grid.across.lo) / (grid.across.hi - grid.across.lo) * grid.width);
  y = static_cast<double>((grid.down.hi - up) / (grid.down.hi - grid.down.lo) * grid.height);
}

BasinTexts Zoomed(const BasinTexts& view, const BasinGrid& grid, double x, double y, double factor) {
  Extended across, up;
  PointAt(grid, x, y, across, up);
  const Extended f = factor;
  return WithRanges(view, grid, across - (across - grid.across.lo) / f, across + (grid.across.hi - across) / f,
                    up - (up - grid.down.lo) / f, up + (grid.down.hi - up) / f);
}

BasinTexts Panned(const BasinTexts& view, const BasinGrid& grid, double dx, double dy) {
  const Extended shiftAcross = (grid.across.hi - grid.across.lo) * (static_cast<Extended>(dx) / grid.width);
  const Extended shiftUp = (grid.down.hi - grid.down.lo) * (static_cast<Extended>(dy) / grid.height);
  return WithRanges(view, grid, grid.across.lo - shiftAcross, grid.across.hi - shiftAcross, grid.down.lo + shiftUp,
                    grid.down.hi + shiftUp);
}

BasinTexts ZoomedTo(const BasinTexts& view, const BasinGrid& grid, double x0, double y0, double x1, double y1) {
  Extended acrossLo, upHi, acrossHi, upLo;
  PointAt(grid, std::min(x0, x1), std::min(y0, y1), acrossLo, upHi);
  PointAt(grid, std::max(x0, x1), std::max(y0, y1), acrossHi, upLo);
  return WithRanges(view, grid, acrossLo, acrossHi, upLo, upHi);
}

}  // namespace newton3::map
