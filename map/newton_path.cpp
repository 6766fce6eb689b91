/*
 * Solves one start point on the calling thread, keeps each iterate both as a point to draw and as
 * a line of text, and sums up the end as the outcome a map's pixel would carry. The solver reports
 * every step through a callback that fills the path, so the steps completed before a fault are
 * still there. The other functions write extended values as text and check that the text reads
 * back to the same bits.
 */
#include "map/newton_path.h"

#include "command/compute_command.h"
#include "command/number_text.h"
#include "command/trace_line.h"
#include "core/equation_parameters.h"
#include "core/exceptions.h"
#include "core/relative_change.h"

namespace newton3::map {
namespace {

SolveFault FaultOf(const EMathError& fault) {
  if (dynamic_cast<const EZeroDivide*>(&fault)) return SolveFault::ZeroDivide;
  if (dynamic_cast<const EOverflow*>(&fault)) return SolveFault::Overflow;
  return SolveFault::InvalidOperation;
}

}  // namespace

NewtonPath PathFrom(const basin::BasinGrid& grid, const QuantityPoint& point) {
  NewtonPath path;
  path.points.push_back({point[0], point[1], point[2]});
  const ScopedParameters parameters(EquationParameters{point[3], point[4], point[5]});
  ComputeResult result{0, SolveStatus::Converged, {point[0], point[1], point[2]}};
  try {
    SolveEquationSystem(result.x, grid.maxIterations, basin::GridTolerance(grid), result.iterations, result.status,
                        [&path](int k, const Extended* from, const Extended* to) {
                          const Extended before[3] = {from[0], from[1], from[2]};
                          const Extended after[3] = {to[0], to[1], to[2]};
                          path.points.push_back({to[0], to[1], to[2]});
                          path.lines.push_back(TraceLine(k, after, LargestRelativeChange(before, after)));
                        });
  } catch (const EMathError& fault) {
    path.outcome = basin::OutcomeOf(FaultOf(fault), SolveStatus::Converged);
    // The exception skipped the solver's normal return, so the count comes from the lines: a fault
    // after three completed steps gives 3.
    path.iterations = static_cast<std::int32_t>(path.lines.size());
    return path;
  }
  path.outcome = basin::OutcomeOf(SolveFault::None, result.status);
  path.iterations = result.iterations;
  return path;
}

ValueText TextOfValue(Extended value) {
  std::string text = ExtendedToReadBackText(value);
  bool readsBack = false;
  try {
    // Bits are compared, not values, since == would take a negative zero for a positive one. A
    // text the reader refuses leaves readsBack false.
    readsBack = BitsOf(TextToExtended(text)) == BitsOf(value);
  } catch (const EConvertError&) {
  }
  return {std::move(text), readsBack};
}

std::string PointTexts(const QuantityPoint& point, std::size_t first) {
  return TextOfValue(point[first]).text + '\t' + TextOfValue(point[first + 1]).text + '\t' +
         TextOfValue(point[first + 2]).text;
}

std::string StartLine(const NewtonPath& path) {
  const std::array<Extended, 3>& start = path.points.front();
  return "0\t" + PointTexts({start[0], start[1], start[2]}, 0);
}

}  // namespace newton3::map
