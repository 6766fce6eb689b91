// Owning C++ values around Arb's balls and ball matrices, so that boxes and
// matrices can be returned and kept in containers.  Every ball is an
// enclosure: a midpoint and a radius, the real numbers it stands for all
// lying within.
#pragma once

#include <arb.h>
#include <arb_mat.h>

#include <array>
#include <cstddef>

namespace newton3::verify {

class Ball {
 public:
  Ball() { arb_init(value_); }
  Ball(const Ball& other) : Ball() { arb_set(value_, other.value_); }
  Ball& operator=(const Ball& other) {
    arb_set(value_, other.value_);
    return *this;
  }
  ~Ball() { arb_clear(value_); }

  arb_ptr get() { return value_; }
  arb_srcptr get() const { return value_; }

 private:
  arb_t value_;
};

// x1, x2, x3: a box is the product of three balls.
using BallBox = std::array<Ball, 3>;

// A 3 x 3 ball matrix, entry (i, k) for row i and column k from 0.
class BallMatrix {
 public:
  BallMatrix() { arb_mat_init(value_, 3, 3); }
  BallMatrix(const BallMatrix& other) : BallMatrix() { arb_mat_set(value_, other.value_); }
  BallMatrix& operator=(const BallMatrix& other) {
    arb_mat_set(value_, other.value_);
    return *this;
  }
  ~BallMatrix() { arb_mat_clear(value_); }

  arb_mat_struct* get() { return value_; }
  const arb_mat_struct* get() const { return value_; }
  arb_ptr Entry(std::size_t i, std::size_t k) { return arb_mat_entry(value_, i, k); }
  arb_srcptr Entry(std::size_t i, std::size_t k) const { return arb_mat_entry(value_, i, k); }

 private:
  arb_mat_t value_;
};

// out := base^n, for every whole n (a negative n takes the reciprocal).
void PowerOfWhole(arb_t out, const arb_t base, long n, long prec);

// True when every ball of the box has a finite midpoint and radius.
bool IsFinite(const BallBox& box);

}  // namespace newton3::verify
