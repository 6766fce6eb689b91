// Saving a map as `newton3-cli basin` writes it: the picture, the table of
// pixels and the legend, with the same bytes.
#pragma once

#include <QString>

#include "basin/basin_map.h"

namespace newton3::map {

// NAME.tsv and NAME.legend.tsv beside NAME.png (or beside NAME, for a
// name without ".png").
QString TsvPathFor(const QString& pngPath);
QString LegendPathFor(const QString& pngPath);

// Writes the three files of the map of `grid`.  Returns the first failure as
// "FILE: reason", or an empty text when all three are written.
QString SaveMapFiles(const QString& pngPath, const basin::BasinGrid& grid, const basin::BasinMap& map);

}  // namespace newton3::map
