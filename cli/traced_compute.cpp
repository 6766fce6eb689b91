#include "cli/traced_compute.h"

#include "cli/relative_change.h"

namespace newton3::cli {

ComputeResult ComputeTraced(const ComputeInputs& inputs, const IterationObserver& observer) {
  const SolverArguments arguments = ConvertInputs(inputs);
  ComputeResult result{0, SolveStatus::BadArguments, {}};
  for (int k = 0; k < 3; ++k) result.x[k] = arguments.x[k];
  if (arguments.maxIterations < 1) return result;

  for (int k = 1;; ++k) {
    Extended next[3] = {result.x[0], result.x[1], result.x[2]};
    int iterations = 0;
    SolveStatus status = SolveStatus::Converged;
    SolveEquationSystem(next, 1, arguments.eps, iterations, status);
    result.iterations = k;
    if (status == SolveStatus::SingularMatrix) {
      // The failed iteration counts, and the iterate stays the one before it.
      result.status = status;
      return result;
    }
    observer(k, next, LargestRelativeChange(result.x, next));
    for (int i = 0; i < 3; ++i) result.x[i] = next[i];
    if (status == SolveStatus::Converged || k == arguments.maxIterations) {
      result.status = status == SolveStatus::Converged ? status : SolveStatus::IterationLimit;
      return result;
    }
  }
}

}  // namespace newton3::cli
