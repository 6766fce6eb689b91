// Arb's balls and ball matrices as owned values, so that boxes and matrices
// can be returned and kept in containers.  Every ball is an
// enclosure: a midpoint and a radius, the real numbers it stands for all
// lying within.
#pragma once

#include <arb.h>
#include <arb_mat.h>

#include <array>
#include <cstddef>

#include "verify/arb_value.h"

namespace newton3::verify {

// A ball: an arb_t.
using Ball = ArbValue<arb_struct>;

// x1, x2, x3: a box is the product of three balls.
using BallBox = std::array<Ball, 3>;

// A 3 x 3 ball matrix, entry (i, k) for row i and column k from 0.
class BallMatrix : public ArbValue<arb_mat_struct> {
 public:
  arb_ptr Entry(std::size_t i, std::size_t k) { return arb_mat_entry(get(), i, k); }
  arb_srcptr Entry(std::size_t i, std::size_t k) const { return arb_mat_entry(get(), i, k); }
};

// out := base^n, for every whole n (a negative n takes the reciprocal).
void PowerOfWhole(arb_t out, const arb_t base, long n, long prec);

// True when every ball of the box has a finite midpoint and radius.
bool IsFinite(const BallBox& box);

}  // namespace newton3::verify
