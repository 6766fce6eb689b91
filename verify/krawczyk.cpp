/*
 * Decides whether a box holds exactly one root by computing its Krawczyk image and comparing the
 * two component by component. The Jacobian is enclosed over the whole box, the system only at its
 * midpoint. The Jacobian's midpoint matrix yields the approximate inverse that multiplies both,
 * and a failure before that point ends the test undecided.
 */
#include "verify/krawczyk.h"

namespace newton3::verify {

bool ApproximateInverse(const BallMatrix& matrix, BallMatrix& inverse, long prec) {
  BallMatrix mid;
  arb_mat_get_mid(mid.get(), matrix.get());
  if (!arb_mat_approx_inv(inverse.get(), mid.get(), prec)) return false;
  arb_mat_get_mid(inverse.get(), inverse.get());
  // An entry that is not finite counts as no inverse, even after the call above succeeded.
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < 3; ++k)
      if (!arb_is_finite(inverse.Entry(i, k))) return false;
  return true;
}

KrawczykResult KrawczykTest(const SystemParameters& parameters, const BallBox& box, long prec) {
  // The image starts as X, so the early returns below still hand back a box holding every root of
  // X.
  KrawczykResult result{KrawczykOutcome::Undecided, UndecidedReason::None, box};

  BallMatrix jacobian;
  BallBox mid, valueAtMid;
  for (std::size_t k = 0; k < 3; ++k) arb_get_mid_arb(mid[k].get(), box[k].get());
  if (!EncloseJacobian(parameters, box, jacobian, prec) ||
      !EncloseSystem(parameters, mid, valueAtMid, prec)) {
    result.reason = UndecidedReason::OutsideDomain;
    return result;
  }
  BallMatrix y;
  if (!ApproximateInverse(jacobian, y, prec)) {
    result.reason = UndecidedReason::SingularJacobian;
    return result;
  }

  // contraction = I - Y J(X)
  BallMatrix contraction;
  arb_mat_mul(contraction.get(), y.get(), jacobian.get(), prec);
  arb_mat_neg(contraction.get(), contraction.get());
  for (std::size_t i = 0; i < 3; ++i) arb_add_ui(contraction.Entry(i, i), contraction.Entry(i, i), 1, prec);

  Ball sumBall, termBall, offsetBall;
  arb_ptr sum = sumBall.get(), term = termBall.get(), offset = offsetBall.get();
  bool inside = true, disjoint = false;
  for (std::size_t i = 0; i < 3; ++i) {
    arb_set(sum, mid[i].get());
    for (std::size_t k = 0; k < 3; ++k) {
      arb_mul(term, y.Entry(i, k), valueAtMid[k].get(), prec);
      arb_sub(sum, sum, term, prec);
      // X - m is centred on zero: a half-width of 0.5 times a contraction entry within [-0.1, 0.1]
      // adds at most 0.05 either way.
      arb_sub(offset, box[k].get(), mid[k].get(), prec);
      arb_mul(term, contraction.Entry(i, k), offset, prec);
      arb_add(sum, sum, term, prec);
    }
    arb_set(result.image[i].get(), sum);
    // Touching an edge is not enough: for X = [1, 3], [1, 2] fails and [1.5, 2] passes.
    if (!arb_is_finite(sum) || !arb_contains_interior(box[i].get(), sum)) inside = false;
    // One component apart from X suffices to rule out a root.
    if (arb_is_finite(sum) && !arb_overlaps(box[i].get(), sum)) disjoint = true;
  }

  if (disjoint) {
    result.outcome = KrawczykOutcome::Empty;
    return result;
  }
  if (inside) {
    result.outcome = KrawczykOutcome::ProvenUnique;
    return result;
  }
  result.reason = UndecidedReason::NoContraction;
  for (std::size_t i = 0; i < 3; ++i)
    if (!arb_is_finite(result.image[i].get()) ||
        !arb_intersection(result.image[i].get(), result.image[i].get(), box[i].get(), prec))
      arb_set(result.image[i].get(), box[i].get());
  return result;
}

}  // namespace newton3::verify
