/*
 * Puts the engine's and the view's enum values into translated sentences, without any state of its
 * own. Problem works in two stages, first the view's fault and then, for ViewFault::Grid, the
 * grid's. Quantity and Outcome also supply the words that the longer texts of Colours, Problem and
 * PathEnd are filled with.
 */
#include "map/map_texts.h"

#include "basin/basin_map.h"
#include "command/decimal_separator.h"
#include "command/input_defaults.h"
#include "command/number_text.h"

namespace newton3::map {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The last iterate, a line for each coordinate after the line that names it.
QString Iterate(const NewtonPath& path) {
  // Each line starts with its line break, so the result can be appended straight to a sentence and
  // ends without a break. The path must hold at least one point, since back() is read unchecked.
  QString text;
  for (std::size_t k = 0; k < 3; ++k)
    text += QStringLiteral("\nx%1=").arg(k + 1) + FromUtf8(ExtendedToGeneralText(path.points.back()[k]));
  return text;
}

// Whether `text` would read with the separator in place of the other one,
// as "0.15" typed where the separator is a comma.
bool ReadsWithTheSeparator(std::string text) {
  // Works on its own copy of the text. "abc" has none of the other character and is refused before
  // any parsing; a text that has it counts only if it reads as a number once each one is swapped.
  const char other = DecimalSeparatorChar == '.' ? ',' : '.';
  if (text.find(other) == std::string::npos) return false;
  for (char& c : text)
    if (c == other) c = DecimalSeparatorChar;
  return !NumberFault(text);
}

}  // namespace

QString MapTexts::Quantity(int quantity) {
  // Callers may pass -1 for a problem that concerns no quantity; the check keeps such a value from
  // indexing the names.
  if (!basin::IsQuantity(quantity)) return QStringLiteral("?");
  const std::string_view name = basin::QuantityNames[static_cast<std::size_t>(quantity)];
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString MapTexts::Outcome(basin::PixelOutcome outcome) {
  switch (outcome) {
    case basin::PixelOutcome::Converged: return tr("converged");
    case basin::PixelOutcome::Singular: return tr("singular matrix");
    case basin::PixelOutcome::Limit: return tr("iteration limit");
    case basin::PixelOutcome::ZeroDivide: return tr("division by zero");
    case basin::PixelOutcome::Overflow: return tr("overflow");
    case basin::PixelOutcome::Invalid: return tr("invalid operation");
  }
  // Reached only by a value that is none of the cases above; the text is then empty.
  return {};
}

QString MapTexts::Colours(basin::ColourRule rule) {
  switch (rule) {
    case basin::ColourRule::FirstMet: return tr("a hue for each root, in the order met");
    case basin::ColourRule::Root: return tr("a hue of each root's own");
    case basin::ColourRule::Iterations: return tr("by iterations, whatever the root");
    // The three value rules share one sentence, and ValueCoordinate tells which quantity it names.
    case basin::ColourRule::ValueX1:
    case basin::ColourRule::ValueX2:
    case basin::ColourRule::ValueX3:
      return tr("by the root's %1, log scale").arg(Quantity(basin::ValueCoordinate(rule)));
  }
  return {};
}

QString MapTexts::Problem(const ViewProblem& problem) {
  const QString text = FromUtf8(problem.text);
  switch (problem.fault) {
    case ViewFault::NotANumber:
      // The hint about the separator appears only where swapping it would make the text readable.
      // Both places are filled by one arg call, so a "%2" typed by the user stays as it was typed.
      return ReadsWithTheSeparator(problem.text)
                 ? tr("'%1' is not a number: the decimal separator is '%2'").arg(text, QChar::fromLatin1(DecimalSeparatorChar))
                 : tr("'%1' is not a number").arg(text);
    case ViewFault::OutOfRange: return tr("'%1' is out of range: too large or too small to compute with").arg(text);
    case ViewFault::NotAWholeNumber: return tr("'%1' is not a whole number").arg(text);
    case ViewFault::NotAQuantity: return tr("'%1' is not a quantity; x1, x2, x3, a, b and c are").arg(text);
    case ViewFault::NotARange: return tr("'%1' is not one range of two numbers").arg(text);
    // A parameter belongs to the equations and a coordinate to the start point, hence "solve with"
    // for the one and "start from" for the other.
    case ViewFault::ZoomLimit:
      return (basin::IsParameter(problem.coordinate)
                  ? tr("The zoom limit is reached: neighbouring pixels would solve with the same %1")
                  : tr("The zoom limit is reached: neighbouring pixels would start from the same %1"))
          .arg(Quantity(problem.coordinate));
    // The only fault that goes on to the second switch, where problem.grid says what is wrong.
    case ViewFault::Grid: break;
  }
  // "?" when the problem carries no coordinate; only the cases that concern one quantity use it.
  const QString name = Quantity(problem.coordinate);
  switch (problem.grid) {
    case basin::GridFault::LimitBelowOne: return tr("The iteration limit must be at least 1");
    case basin::GridFault::PlacesOutOfRange:
      return tr("The decimal places must be from %1 to %2").arg(PlacesRange.min).arg(PlacesRange.max);
    case basin::GridFault::NoSuchCoordinate: return tr("%1 is not a quantity; x1, x2, x3, a, b and c are").arg(name);
    case basin::GridFault::EmptyRange: return tr("The range is empty: its ends are the same number");
    case basin::GridFault::ReversedRange: return tr("The range is reversed: its first end must be below its second");
    case basin::GridFault::InfiniteRange: return tr("The range is too wide to compute in");
    // A fixed quantity can clash with either axis, so its text says "on the map"; otherwise it is
    // the down axis that repeats the across one.
    case basin::GridFault::CoordinateTwice:
      return problem.field == ViewField::Fixed ? tr("%1 is varied on the map already").arg(name)
                                               : tr("%1 is varied across already").arg(name);
    case basin::GridFault::NoPixels: return tr("The map has no pixels");
    case basin::GridFault::TooManyPixels: return tr("The map has more than %1 pixels").arg(basin::MaxPixels);
    case basin::GridFault::OverMemoryBudget: return tr("The map needs more memory than this program can still have");
  }
  return {};
}

QString MapTexts::PathEnd(const NewtonPath& path) {
  // For a singular matrix, the limit and convergence, n itself is the iteration named. The three
  // arithmetic faults name the one after it, so 7 iterations and an overflow read "Stopped by
  // overflow in iteration 8", with no iterate below.
  const int n = path.iterations;
  switch (path.outcome) {
    case basin::PixelOutcome::Converged: break;
    case basin::PixelOutcome::Singular: return tr("Iteration %1 met a singular matrix; the last iterate:").arg(n) + Iterate(path);
    case basin::PixelOutcome::Limit:
      return tr("The accuracy asked for was not reached by iteration %1, the limit; the last iterate:").arg(n) + Iterate(path);
    case basin::PixelOutcome::ZeroDivide:
    case basin::PixelOutcome::Overflow:
    case basin::PixelOutcome::Invalid:
      return tr("Stopped by %1 in iteration %2").arg(Outcome(path.outcome)).arg(n + 1);
  }
  return tr("Converged at iteration %1:").arg(n) + Iterate(path);
}

}  // namespace newton3::map
