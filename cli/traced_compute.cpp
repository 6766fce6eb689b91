/*
 * Runs the solver with a callback that passes each new iterate and its relative change on to the
 * observer.
 */
#include "cli/traced_compute.h"

#include "core/equation_parameters.h"
#include "core/relative_change.h"

namespace newton3::cli {

ComputeResult ComputeTraced(const SolverArguments& arguments, const TraceObserver& observer) {
  const ScopedParameters parameters(arguments.parameters);
  // The solver leaves the count unwritten when it rejects the limit.
  ComputeResult result{0, SolveStatus::Converged, {arguments.x[0], arguments.x[1], arguments.x[2]}};
  SolveEquationSystem(result.x, arguments.maxIterations, arguments.eps, result.iterations, result.status,
                      [&observer](int k, const Extended* from, const Extended* to) {
                        // The solver hands over bare pointers; the copies give arrays of three,
                        // which the observer's reference parameter requires.
                        const Extended before[3] = {from[0], from[1], from[2]};
                        const Extended after[3] = {to[0], to[1], to[2]};
                        observer(k, after, LargestRelativeChange(before, after));
                      });
  return result;
}

// ConvertInputs stores nothing, so unlike Compute on the same texts this leaves no a, b or c
// behind.
ComputeResult ComputeTraced(const ComputeInputs& inputs, const TraceObserver& observer) {
  return ComputeTraced(ConvertInputs(inputs), observer);
}

}  // namespace newton3::cli
