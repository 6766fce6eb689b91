// A basin map's colour as Qt takes it, for every picture the window draws.
#pragma once

#include <QColor>

#include "basin/basin_colours.h"

namespace newton3::map {

inline QRgb ToQRgb(basin::Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); }

}  // namespace newton3::map
