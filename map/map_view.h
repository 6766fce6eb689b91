// The view of the map window: the basin options as typed, read once into a
// grid that the window then holds, the navigations on that grid's values, and
// the geometry between its pixels, start points and the positions on the
// map.  No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "basin/basin_grid.h"
#include "basin_io/basin_arguments.h"

namespace newton3::map {

using basin::BasinGrid;
using basin::BasinTexts;

// What the window opens on: x1 from 0 to 6 across, x3 from 0 to 6 up,
// x2 = 0.15, and the window's parameters, limit and places.
BasinTexts DefaultView();
// The parameter plane that the window opens first: a from -4 to 8 across,
// c from 0.01 to 3 up, from the window's start point, b, limit and places.
BasinTexts DefaultParameterView();

// The grid of `view` at `width` x `height` pixels.  Raises
// basin::BasinInputError as `newton3-cli basin` reports it.
BasinGrid ReadView(const BasinTexts& view, std::int32_t width, std::int32_t height);

// A view as the window holds it: the grid it shows, as values, and the
// texts that the panel shows for it, as typed or, where a navigation set
// them, written from the grid's values.  Only typed texts are ever read.
struct MapView {
  BasinTexts texts;
  BasinGrid grid;
};

// The view of `texts`, which must read (ReadView) at some size; its grid is
// of 1 x 1 pixel until it is sized.  Raises basin::BasinInputError.
MapView OpenedView(const BasinTexts& texts);

// Where a view that makes no map goes wrong, and why: values that the
// window words in its own language.
enum class ViewField { A, B, C, Limit, Places, Across, Down, Fixed, Size };
enum class ViewFault {
  NotANumber,       // `text` does not read as a number (TextToExtended)
  OutOfRange,       // `text` is a number that an extended real cannot hold
  NotAWholeNumber,  // `text`, the limit, does not read (TextToInteger)
  NotAQuantity,     // `text` names none of x1, x2, x3, a, b, c
  NotARange,        // `text` is no one range LO:HI of two numbers
  Grid,             // the grid read has CheckGrid's `grid` fault
  ZoomLimit,        // a navigation would give two neighbouring pixels the same start point
};
struct ViewProblem {
  ViewField field;
  ViewFault fault;
  std::string text;                 // what does not read
  basin::GridFault grid{};          // ViewFault::Grid only
  int coordinate = -1;              // the field's quantity, where it names one
  bool operator==(const ViewProblem&) const = default;
};

// Why a number's text does not read (NotANumber or OutOfRange); nothing
// when it reads.
std::optional<ViewFault> NumberFault(std::string_view text);

// ReadView with the fault as a value, for the window: the grid of `view` at
// `width` x `height` pixels, or its first problem in the order of the
// fields (a, b, c, the limit, the places, across, up, the fixed quantities,
// the size), a quantity varied twice being up's.  A fixed parameter is read
// from its --fix, not from a, b, c, as basin reads it.  The memory is checked
// against MemoryBudget().
std::variant<BasinGrid, ViewProblem> CheckView(const BasinTexts& view, std::int32_t width, std::int32_t height);

// The problem of a grid already read, at `width` x `height` pixels: its
// ranges' and its size's, with the memory checked against MemoryBudget();
// or nothing, the grid taking that size.
std::optional<ViewProblem> ResizeGrid(BasinGrid& grid, std::int32_t width, std::int32_t height);

// A point of the six quantities, indexed as basin::QuantityNames: the start
// point x1, x2, x3, then the parameters a, b, c.
using QuantityPoint = std::array<Extended, basin::QuantityCount>;

// Pixel (i, j)'s point: its start point and its parameters
// (basin::PixelPoint).
QuantityPoint PointOfPixel(const BasinGrid& grid, std::int32_t i, std::int32_t j);

// Whether a view varies a parameter: a parameter plane, whose history the
// window keeps apart from that of the start-point planes.
inline bool IsParameterPlane(const MapView& view) { return view.grid.VariesParameters(); }

// `view` with every quantity that neither of its axes varies held at
// `point`'s value: the parameters in a, b, c, the start point's coordinates
// in one --fix each, their texts written with the digits that read back as
// the values (ExtendedToReadBackText) and read as typed ones are; or the
// problem of a text that does not read.  The grid keeps its ranges and size.
std::variant<MapView, ViewProblem> Through(const MapView& view, const QuantityPoint& point);

struct MapPixel {
  std::int32_t i, j;
  bool operator==(const MapPixel&) const = default;
};

// The pixel whose cell holds the point (across, up) of the grid's plane:
// i = floor((across - LO) / (HI - LO) * W), j from the top alike; nothing
// outside the map.  The inverse of basin::StartPoint, whose centres it maps
// back to their pixels.
std::optional<MapPixel> PixelOfPoint(const BasinGrid& grid, Extended across, Extended up);

// The point of the plane at (x, y) pixels from the map's top left corner,
// fractions of pixels allowed (a pixel's centre is at i + 1/2).
void PointAt(const BasinGrid& grid, double x, double y, Extended& across, Extended& up);

// Where a point of the plane lies, in pixels from the top left corner.
void PositionOf(const BasinGrid& grid, Extended across, Extended up, double& x, double& y);

// The navigations: each gives `view` with new ranges computed from the
// values of `grid`, the grid shown, their texts written with the digits that
// read back as the values (ExtendedToReadBackText), and read as typed ranges
// are, so that the view shown is always the one its texts describe; or the
// problem of a text that does not read, or ViewFault::ZoomLimit where two
// neighbouring pixels of the new view, at the shown grid's size, would start
// from the same point.  Only the new ranges are read; the grid is not
// checked otherwise (ResizeGrid).  (x, y) are in pixels as for PointAt.

// Ranges `factor` times narrower (wider below 1) around (x, y), which stays
// where it is.
std::variant<MapView, ViewProblem> Zoomed(const MapView& view, const BasinGrid& grid, double x, double y,
                                          double factor);
// The map moved by (dx, dy) pixels: what was at (x, y) is then at (x + dx, y + dy).
std::variant<MapView, ViewProblem> Panned(const MapView& view, const BasinGrid& grid, double dx, double dy);
// The ranges of the rectangle between the two corners.
std::variant<MapView, ViewProblem> ZoomedTo(const MapView& view, const BasinGrid& grid, double x0, double y0,
                                            double x1, double y1);

// The view at `width` x `height` pixels with the centre and each axis's
// scale of `view`'s grid, so that square pixels stay square and the ranges
// follow the new shape.  A grid never sized yet (OpenedView) keeps its typed
// ranges.
std::variant<MapView, ViewProblem> Resized(const MapView& view, std::int32_t width, std::int32_t height);

}  // namespace newton3::map
