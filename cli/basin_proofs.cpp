/*
 * Picks one pixel for each root, solves it again and tries to prove a root near the iterate where
 * the solver stops. The results are in the order of map.roots, one text for each.
 */
#include "cli/basin_proofs.h"

#include <cstdint>

#include "basin/basin_pixel.h"
#include "core/equation_parameters.h"
#include "verify/proof_report.h"

namespace newton3::cli {

std::vector<std::string> ProveMapRoots(const basin::BasinGrid& grid, const basin::BasinMap& map) {
  constexpr std::size_t None = SIZE_MAX;
  std::vector<std::size_t> firstPixel(map.roots.size(), None);
  // Goes up through the pixels, so the first one to meet a root keeps its place.
  for (std::size_t k = 0; k < map.pixels.size(); ++k) {
    const basin::Pixel& pixel = map.pixels[k];
    if (pixel.outcome == basin::PixelOutcome::Converged && firstPixel[pixel.root] == None)
      firstPixel[pixel.root] = k;
  }

  const Extended eps = basin::GridTolerance(grid);
  // A grid whose b or c is 0 has no converged pixel, so no root to prove.
  std::vector<std::string> proofs;
  if (map.roots.empty()) return proofs;
  ScopedParameters solving(grid.Parameters());
  const verify::SystemParameters parameters(grid.Parameters());
  const auto width = static_cast<std::size_t>(map.width);
  // Each root needs a converged pixel, so that no None is left here. With width 800, k = 805 is
  // column 5 of row 1.
  for (const std::size_t k : firstPixel) {
    const basin::PixelSolve solve = basin::SolvePixel(grid, eps, solving, static_cast<std::int32_t>(k % width),
                                                      static_cast<std::int32_t>(k / width));
    const verify::ProofAttempt attempt = verify::ProveRootNear(parameters, solve.x);
    proofs.push_back(attempt.proof ? verify::RadiusAroundPrinted(*attempt.proof, solve.x) : "unproven");
  }
  return proofs;
}

}  // namespace newton3::cli
