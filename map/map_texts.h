// The window's own words, in the user's language, for what the engine and
// the view report as values: what became of a start point, why a view makes
// no map, how a Newton path ended.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "basin/basin_pixel.h"
#include "map/map_view.h"
#include "map/newton_path.h"

namespace newton3::map {

class MapTexts {
  Q_DECLARE_TR_FUNCTIONS(newton3::map::MapTexts)

 public:
  // "converged", "singular matrix", … as the legend and the status bar name them.
  static QString Outcome(basin::PixelOutcome outcome);
  // A quantity's name (basin::QuantityNames), "?" for none.
  static QString Quantity(int quantity);
  // A colour rule as the panel offers it.
  static QString Colours(basin::ColourRule rule);
  // The reason a field is marked with, and the status bar shows.
  static QString Problem(const ViewProblem& problem);
  // The count and the end of the run, then the last iterate's x1=, x2=, x3=
  // unless a fault stopped it; lines ended by "\n" but the last.
  static QString PathEnd(const NewtonPath& path);
};

}  // namespace newton3::map
