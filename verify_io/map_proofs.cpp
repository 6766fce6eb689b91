#include "verify_io/map_proofs.h"

#include <cstdint>

#include "basin/basin_pixel.h"
#include "core/equation_parameters.h"
#include "verify/proof_report.h"

namespace newton3::verify {

std::vector<std::string> ProveMapRoots(const basin::BasinGrid& grid, const std::vector<basin::PixelPlace>& firstPixels) {
  const Extended eps = basin::GridTolerance(grid);
  // A grid whose b or c is 0 has no converged pixel, so no root to prove.
  std::vector<std::string> proofs;
  if (firstPixels.empty()) return proofs;
  ScopedParameters solving(grid.Parameters());
  const SystemParameters parameters(grid.Parameters());
  for (const basin::PixelPlace& first : firstPixels) {
    const basin::PixelSolve solve = basin::SolvePixel(grid, eps, solving, first.i, first.j);
    const ProofAttempt attempt = ProveRootNear(parameters, solve.x);
    proofs.push_back(attempt.proof ? RadiusAroundPrinted(*attempt.proof, solve.x) : "unproven");
  }
  return proofs;
}

}  // namespace newton3::verify
