// The built-in system over boxes, in ball arithmetic:
//   f1 = x1 - x2^(x3 - a)
//   f2 = x2 - (x1 - x3) / (x1*x3)^(1/b)
//   f3 = x3 - x1*cos(1 / (c*x2))
// with a, b, c the extended reals of a run taken exactly and the exponent the
// exact real 1/b, not the quotient the unit rounds: a proof is about this
// real function.  Every result encloses the value at every point of the box.
#pragma once

#include <arb.h>

#include <optional>
#include <string>

#include "core/equation_parameters.h"
#include "core/extended.h"
#include "verify/ball_types.h"

namespace newton3::verify {

// Why the system is defined nowhere for these parameters ("the system is
// not defined for b = 0", or c = 0: 1/b and 1/(c*x2) have no value), or
// nothing when it is defined somewhere.
std::optional<std::string> UndefinedSystem(Extended b, Extended c);

// The real function is defined where x2 > 0 and x1*x3 > 0; when 1/b is a
// whole number within the power's integer path (|1/b| <=
// LargestIntegerPathExponent, as the unit's power takes it: b = +-2^-k, k
// from 0 to 30) x1*x3 only has to be
// non-zero.  Beyond, as for b = 2^-31, the unit's power takes the logarithm
// of x1*x3, which must then be positive.
class SystemParameters {
 public:
  // Raises std::invalid_argument for a parameter that is not finite, and
  // with the message of UndefinedSystem for b or c of zero.
  explicit SystemParameters(const EquationParameters& parameters);
  SystemParameters(Extended a, Extended b, Extended c);
  SystemParameters(const SystemParameters&) = delete;
  SystemParameters& operator=(const SystemParameters&) = delete;

  bool IntegerPath() const { return integerPath_; }

  arb_srcptr A() const { return a_.get(); }
  arb_srcptr B() const { return b_.get(); }
  arb_srcptr C() const { return c_.get(); }
  // 1/b enclosed at `prec` bits (exact when b is a power of two).
  void InverseB(arb_t out, long prec) const;
  // The whole number 1/b, only on the integer path.
  long WholeInverseB() const { return wholeInverseB_; }

 private:
  Ball a_, b_, c_;
  bool integerPath_ = false;
  long wholeInverseB_ = 0;
};

// The domain for these parameters as the messages write it:
// "x2 > 0, x1*x3 > 0", or "x2 > 0, x1*x3 != 0" on the integer path.
std::string DomainText(const SystemParameters& parameters);

// Where a box lies against the domain.
enum class DomainPart {
  Inside,   // every point of the box is in the domain
  Outside,  // no point of the box is in the domain
  Partly,   // some points may be, some may not (or it cannot be told)
};

DomainPart WhereInDomain(const SystemParameters& parameters, const BallBox& box);

// Each fi over the box at `prec` bits into out[i], wherever that equation is
// defined over the whole box: f1 and f3 need x2 > 0 alone, f2 also the signs
// of x1 and x3 that the domain asks.  On the power's integer path, over a box
// where x1*x3 may be 0, out[1] is f2 cleared of its quotient, with the same
// zeros where x1*x3 != 0: x2*Q - (x1 - x3) for 1/b > 0, and for 1/b < 0 f2
// itself, Q's reciprocal being a power.  An equation that is not defined, or
// whose enclosure blows up (a product x1*x3 whose ball reaches 0), gets a
// ball that is not finite.  A finite out[i] that excludes 0 shows that the box holds
// no root, whatever the other equations give.
void EncloseEquations(const SystemParameters& parameters, const BallBox& box, BallBox& out, long prec);

// f(box) at `prec` bits into `out`.  Returns false, with `out` not meaningful,
// unless the box is wholly inside the domain.
bool EncloseSystem(const SystemParameters& parameters, const BallBox& box, BallBox& out, long prec);

// The Jacobian over the box, written from the derivatives of the formulas:
//   row 1: 1, -P*(x3 - a)/x2, -P*ln x2                         P = x2^(x3 - a)
//   row 2: -1/Q + (x1 - x3)/(b*Q*x1), 1, 1/Q + (x1 - x3)/(b*Q*x3)   Q = (x1*x3)^(1/b)
//   row 3: -cos u, -x1*sin u/(c*x2^2), 1                       u = 1/(c*x2)
// Returns false, with `out` not meaningful, unless the box is wholly inside
// the domain.
bool EncloseJacobian(const SystemParameters& parameters, const BallBox& box, BallMatrix& out, long prec);

}  // namespace newton3::verify
