/*
 * Turns the texts of a view into a grid, and makes new views by zooming, panning, resizing or
 * passing through a point. ReadGrid takes the fields in turn and throws the first fault as a Stop,
 * which its callers here return as a ViewProblem. New ranges go through WithRanges, which writes
 * them as texts and reads these back, so that texts and grid hold the same numbers. Pixel rows
 * count downwards while the values of the down axis grow upwards, so its hi lies at the top edge.
 */
#include "map/map_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "basin/basin_pixel.h"
#include "basin/memory_budget.h"
#include "command/decimal_separator.h"
#include "command/number_text.h"

namespace newton3::map {
namespace {

// Makes the form that ReadAxis takes, such as "x1=0:6". The quantity must be a valid index, as it
// is not checked here.
std::string RangeText(int quantity, Extended lo, Extended hi) {
  return std::string(basin::QuantityNames[static_cast<std::size_t>(quantity)]) + "=" + ExtendedToReadBackText(lo) +
         ":" + ExtendedToReadBackText(hi);
}

// Reading a view's texts stops at the first problem.
struct Stop {
  ViewProblem problem;
};

Extended ReadNumber(ViewField field, std::string_view text, int quantity = -1) {
  try {
    return TextToExtended(text);
  } catch (const EConvertError&) {
    // NumberFault parses the same text again to classify the failure, so it has a value to give
    // here. A quantity of -1 stands for none, as with the fields of a, b and c.
    throw Stop{{field, *NumberFault(text), std::string(text), {}, quantity}};
  }
}

// "NAME=REST": the quantity and REST.
std::pair<int, std::string_view> ReadAssignment(ViewField field, std::string_view text) {
  // Without a "=" the whole text becomes the name, and the loop refuses it even if it is a
  // quantity's name: "x1" alone is reported as NotAQuantity. The rest returned is a view into
  // `text`, which must outlive it.
  const std::size_t equals = text.find('=');
  const std::string_view name = text.substr(0, equals);
  for (int k = 0; k < basin::QuantityCount; ++k)
    if (equals != std::string_view::npos && name == basin::QuantityNames[static_cast<std::size_t>(k)])
      return {k, text.substr(equals + 1)};
  throw Stop{{field, ViewFault::NotAQuantity, std::string(name)}};
}

basin::GridAxis ReadAxis(ViewField field, std::string_view text) {
  const auto [quantity, range] = ReadAssignment(field, text);
  const auto ends = basin::SplitRange(range);
  if (!ends) throw Stop{{field, ViewFault::NotARange, std::string(range), {}, quantity}};
  // Braces evaluate from left to right, so when both ends are faulty the first is the one
  // reported. "a=-4:8" gives the quantity a with the ends -4 and 8.
  return {quantity, ReadNumber(field, ends->first, quantity), ReadNumber(field, ends->second, quantity)};
}

// The grid's value of each quantity, to read into or write from.
std::array<Extended*, basin::QuantityCount> Quantities(BasinGrid& grid) {
  // The order must match that of QuantityNames, because the index found for a name picks the
  // pointer. The pointers are good only as long as this grid stays where it is.
  return {&grid.x[0], &grid.x[1], &grid.x[2], &grid.a, &grid.b, &grid.c};
}

BasinGrid ReadGrid(const BasinTexts& view) {
  // Width and height stay 0 here; whoever calls sets them. The places are copied as they are, and
  // CheckGrid judges them later.
  BasinGrid grid{};
  grid.a = ReadNumber(ViewField::A, view.a);
  grid.b = ReadNumber(ViewField::B, view.b);
  grid.c = ReadNumber(ViewField::C, view.c);
  try {
    grid.maxIterations = TextToInteger(view.iterationLimit);
  } catch (const EConvertError&) {
    throw Stop{{ViewField::Limit, ViewFault::NotAWholeNumber, view.iterationLimit}};
  }
  grid.places = view.places;
  grid.across = ReadAxis(ViewField::Across, view.across);
  grid.down = ReadAxis(ViewField::Down, view.down);
  // Before the fixed quantities, which have no name then.
  if (grid.down.coordinate == grid.across.coordinate)
    throw Stop{{ViewField::Down, ViewFault::Grid, {}, basin::GridFault::CoordinateTwice, grid.down.coordinate}};
  const std::string_view start[3] = {DefaultInputTexts.x1, DefaultInputTexts.x2, DefaultInputTexts.x3};
  // Every start coordinate gets its default first, so one that is neither varied nor listed as
  // fixed still has a value. The fixed entries then overwrite these in the order of the list.
  for (int k = 0; k < 3; ++k) grid.x[k] = TextToExtended(start[k]);
  const auto values = Quantities(grid);
  for (const std::string& fix : view.fixed) {
    const auto [quantity, value] = ReadAssignment(ViewField::Fixed, fix);
    if (!grid.IsFixed(quantity))
      throw Stop{{ViewField::Fixed, ViewFault::Grid, {}, basin::GridFault::CoordinateTwice, quantity}};
    *values[static_cast<std::size_t>(quantity)] = ReadNumber(ViewField::Fixed, value, quantity);
  }
  return grid;
}

ViewField FieldOf(basin::GridPart part) {
  switch (part) {
    case basin::GridPart::Limit: return ViewField::Limit;
    case basin::GridPart::Places: return ViewField::Places;
    case basin::GridPart::Across: return ViewField::Across;
    case basin::GridPart::Down: return ViewField::Down;
    case basin::GridPart::Size: break;
  }
  return ViewField::Size;
}

// Whether two neighbouring pixels at an end of an axis start from the same
// point: the ends are where the values, and so their spacing, are largest.
bool PastZoomLimit(const BasinGrid& grid, bool across) {
  const std::int32_t count = across ? grid.width : grid.height;
  const auto quantity = static_cast<std::size_t>(across ? grid.across.coordinate : grid.down.coordinate);
  // A single pixel has no neighbour, and count - 2 below would be negative.
  if (count < 2) return false;
  // For 800 pixels the pairs compared are 0 with 1 and 798 with 799.
  const std::int32_t firsts[] = {0, count - 2};
  for (const std::int32_t first : firsts) {
    const QuantityPoint one = PointOfPixel(grid, across ? first : 0, across ? 0 : first);
    const QuantityPoint next = PointOfPixel(grid, across ? first + 1 : 0, across ? 0 : first + 1);
    if (!(one[quantity] != next[quantity])) return true;
  }
  return false;
}

// The view with both ranges replaced, named as the shown grid's; `up` runs
// bottom to top.
std::variant<MapView, ViewProblem> WithRanges(MapView view, const BasinGrid& shown, Extended acrossLo,
                                              Extended acrossHi, Extended upLo, Extended upHi) {
  // Only the two ranges are read again; the other values of the view's grid stay as they are.
  view.texts.across = RangeText(shown.across.coordinate, acrossLo, acrossHi);
  view.texts.down = RangeText(shown.down.coordinate, upLo, upHi);
  try {
    view.grid.across = ReadAxis(ViewField::Across, view.texts.across);
    view.grid.down = ReadAxis(ViewField::Down, view.texts.down);
  } catch (const Stop& stop) {
    return stop.problem;
  }
  // The shown size serves the zoom test alone. The view returned keeps the size it came with,
  // which is why Resized enters the new one itself.
  BasinGrid sized = view.grid;
  sized.width = shown.width;
  sized.height = shown.height;
  for (const bool across : {true, false})
    if (PastZoomLimit(sized, across))
      return ViewProblem{across ? ViewField::Across : ViewField::Down, ViewFault::ZoomLimit, {}, {},
                         across ? sized.across.coordinate : sized.down.coordinate};
  return view;
}

}  // namespace

std::optional<ViewFault> NumberFault(std::string_view text) {
  try {
    TextToExtended(text);
    return std::nullopt;
  } catch (const EConvertError&) {
    // Every fault but OutOfRange is reported as NotANumber.
    return RealTextFaultOf(text) == RealTextFault::OutOfRange ? ViewFault::OutOfRange : ViewFault::NotANumber;
  }
}

std::variant<BasinGrid, ViewProblem> CheckView(const BasinTexts& view, std::int32_t width, std::int32_t height) {
  BasinGrid grid{};
  try {
    grid = ReadGrid(view);
  } catch (const Stop& stop) {
    return stop.problem;
  }
  if (auto problem = ResizeGrid(grid, width, height)) return *std::move(problem);
  return grid;
}

std::optional<ViewProblem> ResizeGrid(BasinGrid& grid, std::int32_t width, std::int32_t height) {
  // The new size stays in the grid even when a problem is returned. The memory budget is asked for
  // at each call.
  grid.width = width;
  grid.height = height;
  const auto problem = basin::CheckGrid(grid, basin::MemoryBudget());
  if (!problem) return std::nullopt;
  // Only a fault of an axis names a coordinate; -1 makes MapTexts show "?" if a text asks for one.
  const int coordinate = problem->part == basin::GridPart::Across ? grid.across.coordinate
                         : problem->part == basin::GridPart::Down ? grid.down.coordinate
                                                                  : -1;
  return ViewProblem{FieldOf(problem->part), ViewFault::Grid, {}, problem->fault, coordinate};
}

// The grid gets a size of one pixel until the real one is known. Resized hands back a view of that
// size unchanged, so the size has to be set by other means first.
MapView OpenedView(const BasinTexts& texts) { return {texts, ReadView(texts, 1, 1)}; }

BasinTexts DefaultView() {
  BasinTexts view;
  view.across = "x1=0:6";
  view.down = "x3=0:6";
  // Built with the separator in force, "x2=0.15" or "x2=0,15", since the text is parsed like one
  // that was typed.
  view.fixed = {std::string("x2=0") + DecimalSeparatorChar + "15"};
  return view;
}

BasinTexts DefaultParameterView() {
  BasinTexts view;
  view.across = "a=-4:8";
  view.down = std::string("c=0") + DecimalSeparatorChar + "01:3";
  return view;
}

QuantityPoint PointOfPixel(const BasinGrid& grid, std::int32_t i, std::int32_t j) {
  Extended x[3];
  EquationParameters parameters;
  basin::PixelPoint(grid, i, j, x, parameters);
  // The order is that of Quantities, so a quantity's number indexes both.
  return {x[0], x[1], x[2], parameters.a, parameters.b, parameters.c};
}

std::variant<MapView, ViewProblem> Through(const MapView& view, const QuantityPoint& point) {
  MapView through = view;
  std::string* const parameters[3] = {&through.texts.a, &through.texts.b, &through.texts.c};
  // An old entry would be read after the a, b and c texts and could override the point's values,
  // so the list is built anew. In the default view, x1 and x3 are varied: x2 goes into this list,
  // and a, b and c into their own texts.
  through.texts.fixed.clear();
  for (int k = 0; k < basin::QuantityCount; ++k) {
    if (!view.grid.IsFixed(k)) continue;
    const std::string text = ExtendedToReadBackText(point[static_cast<std::size_t>(k)]);
    if (basin::IsParameter(k))
      *parameters[k - basin::FirstParameter] = text;
    else
      through.texts.fixed.push_back(std::string(basin::QuantityNames[static_cast<std::size_t>(k)]) + "=" + text);
  }
  // The ranges stay as the grid holds them; only the new values are read.
  const BasinGrid ranges = view.grid;
  try {
    through.grid = ReadGrid(through.texts);
  } catch (const Stop& stop) {
    return stop.problem;
  }
  // ReadGrid has made a fresh grid, with ranges parsed from the texts and no size, so both are put
  // back from the view's grid.
  through.grid.across = ranges.across;
  through.grid.down = ranges.down;
  through.grid.width = ranges.width;
  through.grid.height = ranges.height;
  return through;
}

BasinGrid ReadView(const BasinTexts& view, std::int32_t width, std::int32_t height) {
  BasinTexts texts = view;
  // The size given replaces the one in the copied texts, in the form "800x600".
  texts.size = IntegerToText(width) + "x" + IntegerToText(height);
  return basin::ReadBasinArguments(texts);
}

std::optional<MapPixel> PixelOfPoint(const BasinGrid& grid, Extended across, Extended up) {
  // On a range 0:6 that is 600 pixels wide, 1.5 falls in column 150. The value 6 gives 600, which
  // is outside: the right and bottom edges belong to no pixel, the left and top ones do.
  const Extended i = std::floor((across - grid.across.lo) / (grid.across.hi - grid.across.lo) * grid.width);
  const Extended j = std::floor((grid.down.hi - up) / (grid.down.hi - grid.down.lo) * grid.height);
  // Tested before the casts, which are undefined for values that do not fit. Put this way round,
  // the test also turns away a NaN.
  if (!(i >= 0 && i < grid.width && j >= 0 && j < grid.height)) return std::nullopt;
  return MapPixel{static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
}

void PointAt(const BasinGrid& grid, double x, double y, Extended& across, Extended& up) {
  // Positions are measured in pixels from the top left corner and may be fractions: x = 0 is the
  // left edge and x = width the right one, not the centres of pixels.
  across = grid.across.lo + (grid.across.hi - grid.across.lo) * (static_cast<Extended>(x) / grid.width);
  up = grid.down.hi - (grid.down.hi - grid.down.lo) * (static_cast<Extended>(y) / grid.height);
}

// The inverse of PointAt. A point off the map gives a position outside it, without any clamping.
void PositionOf(const BasinGrid& grid, Extended across, Extended up, double& x, double& y) {
  x = static_cast<double>((across - grid.across.lo) / (grid.across.hi - grid.across.lo) * grid.width);
  y = static_cast<double>((grid.down.hi - up) / (grid.down.hi - grid.down.lo) * grid.height);
}

std::variant<MapView, ViewProblem> Zoomed(const MapView& view, const BasinGrid& grid, double x, double y,
                                          double factor) {
  Extended across, up;
  PointAt(grid, x, y, across, up);
  // The point under (x, y) keeps its place on the screen, as the distances to both ends are
  // divided alike. With 0:6, a point at 1.5 and a factor of 2, the range becomes 0.75:3.75, and
  // 1.5 is still a quarter of the way along. The factor must not be 0; above 1 it zooms in.
  const Extended f = factor;
  return WithRanges(view, grid, across - (across - grid.across.lo) / f, across + (grid.across.hi - across) / f,
                    up - (up - grid.down.lo) / f, up + (grid.down.hi - up) / f);
}

std::variant<MapView, ViewProblem> Panned(const MapView& view, const BasinGrid& grid, double dx, double dy) {
  // The picture follows the drag: moved 100 pixels to the right on 0:6 over 600 pixels, the shift
  // is 1 and the range becomes -1:5. Dragging down raises the other range, since its values grow
  // upwards.
  const Extended shiftAcross = (grid.across.hi - grid.across.lo) * (static_cast<Extended>(dx) / grid.width);
  const Extended shiftUp = (grid.down.hi - grid.down.lo) * (static_cast<Extended>(dy) / grid.height);
  return WithRanges(view, grid, grid.across.lo - shiftAcross, grid.across.hi - shiftAcross, grid.down.lo + shiftUp,
                    grid.down.hi + shiftUp);
}

std::variant<MapView, ViewProblem> Resized(const MapView& view, std::int32_t width, std::int32_t height) {
  const BasinGrid& grid = view.grid;
  if (grid.width < 2 || grid.height < 2 || (grid.width == width && grid.height == height)) return view;
  // The centre, and each axis's width of a pixel.
  const Extended acrossHalf = (grid.across.hi - grid.across.lo) / grid.width * width / 2;
  const Extended upHalf = (grid.down.hi - grid.down.lo) / grid.height * height / 2;
  const Extended acrossCentre = grid.across.lo + (grid.across.hi - grid.across.lo) / 2;
  const Extended upCentre = grid.down.lo + (grid.down.hi - grid.down.lo) / 2;
  BasinGrid sized = grid;
  sized.width = width;
  sized.height = height;
  // Given the new size, so that the zoom limit is tested on the pixels to be drawn.
  auto resized = WithRanges(view, sized, acrossCentre - acrossHalf, acrossCentre + acrossHalf, upCentre - upHalf,
                            upCentre + upHalf);
  if (auto* next = std::get_if<MapView>(&resized)) {
    next->grid.width = width;
    next->grid.height = height;
  }
  return resized;
}

std::variant<MapView, ViewProblem> ZoomedTo(const MapView& view, const BasinGrid& grid, double x0, double y0,
                                            double x1, double y1) {
  Extended acrossLo, upHi, acrossHi, upLo;
  // The corners may come in any order. The smaller y is the higher on the screen and so gives the
  // upper end of the range.
  PointAt(grid, std::min(x0, x1), std::min(y0, y1), acrossLo, upHi);
  PointAt(grid, std::max(x0, x1), std::max(y0, y1), acrossHi, upLo);
  return WithRanges(view, grid, acrossLo, acrossHi, upLo, upHi);
}

}  // namespace newton3::map
