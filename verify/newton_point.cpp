#include "verify/newton_point.h"

#include <cmath>

#include "verify/exact_extended.h"
#include "verify/krawczyk.h"
#include "verify/root_proof.h"

namespace newton3::verify {
namespace {

// Newton converges quadratically from where a box is small enough to be
// examined this way: a few steps reach the extended reals' precision.
constexpr int MostSteps = 8;
// A step below this share of the point no longer moves its extended reals.
constexpr double SettledStep = 0x1p-72;

}  // namespace

std::optional<NewtonPoint> NewtonPointOf(const SystemParameters& parameters, const BallBox& box) {
  constexpr long prec = ProofPrecision;
  BallBox point;
  for (std::size_t k = 0; k < 3; ++k) arb_get_mid_arb(point[k].get(), box[k].get());
  BallMatrix jacobian, inverse;
  BallBox value;
  Ball step, term;
  for (int n = 0; n < MostSteps; ++n) {
    if (WhereInDomain(parameters, point) != DomainPart::Inside ||
        !EncloseJacobian(parameters, point, jacobian, prec) || !EncloseSystem(parameters, point, value, prec) ||
        !ApproximateInverse(jacobian, inverse, prec))
      return std::nullopt;
    double largest = 0;
    BallBox next;
    for (std::size_t i = 0; i < 3; ++i) {
      arb_zero(step.get());
      for (std::size_t k = 0; k < 3; ++k) {
        arb_mul(term.get(), inverse.Entry(i, k), value[k].get(), prec);
        arb_add(step.get(), step.get(), term.get(), prec);
      }
      arb_sub(next[i].get(), point[i].get(), step.get(), prec);
      arb_get_mid_arb(next[i].get(), next[i].get());
      if (!arb_is_finite(next[i].get())) return std::nullopt;
      arb_div(term.get(), step.get(), point[i].get(), prec);
      largest = std::fmax(largest, std::fabs(arf_get_d(arb_midref(term.get()), ARF_RND_UP)));
    }
    point = next;
    if (largest < SettledStep) break;
  }
  if (WhereInDomain(parameters, point) != DomainPart::Inside) return std::nullopt;
  NewtonPoint result;
  for (std::size_t k = 0; k < 3; ++k) result.x[k] = ExtendedBound(arb_midref(point[k].get()), Rounding::Down);
  return result;
}

}  // namespace newton3::verify
