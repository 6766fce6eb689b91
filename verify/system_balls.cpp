/*
 * Encloses the three equations and their Jacobian over a box in Arb balls, so that one evaluation
 * bounds the value at every point. The parameters convert a, b and c once and settle whether 1/b
 * is taken as a whole power; that choice decides which signs of x1 and x3 count as defined and how
 * Q is raised. EncloseSystem and EncloseJacobian refuse a box not proven inside the domain, while
 * EncloseEquations goes equation by equation and leaves a ball that is not finite where it has no
 * enclosure.
 */
#include "verify/system_balls.h"

#include <cmath>
#include <stdexcept>

#include "core/elementary.h"
#include "verify/exact_extended.h"

namespace newton3::verify {
namespace {

// base^n for a ball that excludes 0, from its two ends: the power is
// monotonic on either side of 0, and a midpoint-radius product of a wide ball
// would reach across 0.
void WholePowerOfEnds(arb_t out, const arb_t base, long n, long prec) {
  if (!arb_is_nonzero(base)) {
    PowerOfWhole(out, base, n, prec);
    return;
  }
  Ball lower, upper;
  ExactFloat end;
  // The lower end is rounded down and the upper one up, so the two powers still bracket the whole
  // ball. For 2 +- 1 and n = 2 the ends give 1 and 9, hence about [1, 9]; squaring by midpoint and
  // radius gives 4 +- 5, which holds 0. The union needs no order, so a decreasing power works too.
  arb_get_lbound_arf(end.get(), base, prec);
  arb_set_arf(lower.get(), end.get());
  arb_get_ubound_arf(end.get(), base, prec);
  arb_set_arf(upper.get(), end.get());
  PowerOfWhole(lower.get(), lower.get(), n, prec);
  PowerOfWhole(upper.get(), upper.get(), n, prec);
  arb_union(out, lower.get(), upper.get(), prec);
}

// Q = (x1*x3)^(1/b) into q; x1*x3 into product.
void PowerOfProduct(const SystemParameters& parameters, arb_srcptr x1, arb_srcptr x3, arb_t q,
                    arb_t product, long prec) {
  arb_mul(product, x1, x3, prec);
  if (parameters.IntegerPath()) {
    WholePowerOfEnds(q, product, parameters.WholeInverseB(), prec);
    return;
  }
  Ball exponent;
  parameters.InverseB(exponent.get(), prec);
  // Signs that are right for x1 and x3 do not keep their product's ball off 0: x1 = x3 = 2 +- 1
  // multiply to 4 +- 5. Callers therefore test the finished values for finiteness.
  arb_pow(q, product, exponent.get(), prec);
}

bool Signs(arb_srcptr x1, arb_srcptr x3, bool nonZeroEnough) {
  if (nonZeroEnough) return arb_is_nonzero(x1) && arb_is_nonzero(x3);
  return (arb_is_positive(x1) && arb_is_positive(x3)) || (arb_is_negative(x1) && arb_is_negative(x3));
}

}  // namespace

std::optional<std::string> UndefinedSystem(Extended b, Extended c) {
  // b is tested first, and ReadRootsRequest relies on it: it names --b whenever b is 0, even if c
  // is 0 as well.
  if (b == 0) return "the system is not defined for b = 0";
  if (c == 0) return "the system is not defined for c = 0";
  return std::nullopt;
}

SystemParameters::SystemParameters(const EquationParameters& parameters)
    : SystemParameters(parameters.a, parameters.b, parameters.c) {}

SystemParameters::SystemParameters(Extended a, Extended b, Extended c) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
    throw std::invalid_argument("the parameters must be finite");
  if (const auto undefined = UndefinedSystem(b, c)) throw std::invalid_argument(*undefined);
  SetExactExtended(a_.get(), a);
  SetExactExtended(b_.get(), b);
  SetExactExtended(c_.get(), c);
  // 1/b is whole exactly when b is +-2^-k, k >= 0.
  int e = 0;
  const Extended m = std::frexp(b, &e);  // |b| = |m| * 2^e, |m| = 1/2 for a power of two
  // For b = 0.25, frexp gives m = 0.5 and e = -1, so k = 2 and 1/b = 1 << 2 = 4. For b = 2, k =
  // -1: 1/b is a half and the integer path stays off.
  const long k = 1 - e;
  if ((m == 0.5L || m == -0.5L) && k >= 0 && k < IntegerPathBits) {
    integerPath_ = true;
    wholeInverseB_ = (m > 0 ? 1L : -1L) << k;
  }
}

std::string DomainText(const SystemParameters& parameters) {
  return parameters.IntegerPath() ? "x2 > 0, x1*x3 != 0" : "x2 > 0, x1*x3 > 0";
}

void SystemParameters::InverseB(arb_t out, long prec) const { arb_inv(out, b_.get(), prec); }

DomainPart WhereInDomain(const SystemParameters& parameters, const BallBox& box) {
  arb_srcptr x1 = box[0].get();
  arb_srcptr x2 = box[1].get();
  arb_srcptr x3 = box[2].get();
  // A box that is not finite is never called Outside, which would count as a proof that it holds
  // no root.
  if (!IsFinite(box)) return DomainPart::Partly;
  const bool integerPath = parameters.IntegerPath();
  if (arb_is_positive(x2) && Signs(x1, x3, integerPath)) return DomainPart::Inside;
  // Touching 0 is enough off the integer path: x1 in [0, 1] with x3 in [-1, 0] has no positive
  // product. On the integer path only a coordinate that is exactly 0 rules out the whole box.
  const bool productOutside =
      integerPath ? (arb_is_zero(x1) || arb_is_zero(x3))
                  : ((arb_is_nonnegative(x1) && arb_is_nonpositive(x3)) ||
                     (arb_is_nonpositive(x1) && arb_is_nonnegative(x3)));
  if (arb_is_nonpositive(x2) || productOutside) return DomainPart::Outside;
  return DomainPart::Partly;
}

void EncloseEquations(const SystemParameters& parameters, const BallBox& box, BallBox& out, long prec) {
  // Set first, so that an equation skipped below cannot seem to exclude 0. This also means that
  // `out` must not be the same object as `box`.
  for (Ball& value : out) arb_indeterminate(value.get());
  arb_srcptr x1 = box[0].get();
  arb_srcptr x2 = box[1].get();
  arb_srcptr x3 = box[2].get();
  if (!IsFinite(box) || !arb_is_positive(x2)) return;
  Ball scratch[3];
  arb_ptr t = scratch[0].get(), q = scratch[1].get(), product = scratch[2].get();

  arb_sub(t, x3, parameters.A(), prec);
  arb_pow(t, x2, t, prec);
  arb_sub(out[0].get(), x1, t, prec);

  if (Signs(x1, x3, parameters.IntegerPath())) {
    PowerOfProduct(parameters, x1, x3, q, product, prec);
    arb_sub(t, x1, x3, prec);
    arb_div(t, t, q, prec);
    arb_sub(out[1].get(), x2, t, prec);
  } else if (parameters.IntegerPath()) {
    // x1*x3 may be 0: f2 cleared of its quotient, a polynomial there.
    arb_mul(product, x1, x3, prec);
    // With b = 0.5, n = 2 and the value is x2*(x1*x3)^2 - (x1 - x3); with b = -0.5, n = -2 and it
    // is x2 - (x1 - x3)*(x1*x3)^2. EncloseSystem never gets this form, since its domain test
    // already guarantees the signs of the branch above.
    const long n = parameters.WholeInverseB();
    PowerOfWhole(q, product, n > 0 ? n : -n, prec);
    arb_sub(t, x1, x3, prec);
    if (n > 0) {
      arb_mul(q, q, x2, prec);
      arb_sub(out[1].get(), q, t, prec);
    } else {
      arb_mul(t, t, q, prec);
      arb_sub(out[1].get(), x2, t, prec);
    }
  }

  arb_mul(t, parameters.C(), x2, prec);
  arb_inv(t, t, prec);
  arb_cos(t, t, prec);
  arb_mul(t, t, x1, prec);
  arb_sub(out[2].get(), x3, t, prec);
}

bool EncloseSystem(const SystemParameters& parameters, const BallBox& box, BallBox& out, long prec) {
  if (WhereInDomain(parameters, box) != DomainPart::Inside) return false;
  EncloseEquations(parameters, box, out, prec);
  return IsFinite(out);
}

bool EncloseJacobian(const SystemParameters& parameters, const BallBox& box, BallMatrix& out, long prec) {
  if (WhereInDomain(parameters, box) != DomainPart::Inside) return false;
  arb_srcptr x1 = box[0].get();
  arb_srcptr x2 = box[1].get();
  arb_srcptr x3 = box[2].get();
  Ball scratch[6];
  arb_ptr d = scratch[0].get(), p = scratch[1].get(), t = scratch[2].get(), q = scratch[3].get(),
          product = scratch[4].get(), w = scratch[5].get();

  // Row 1.
  arb_one(out.Entry(0, 0));
  arb_sub(d, x3, parameters.A(), prec);
  arb_pow(p, x2, d, prec);
  arb_div(t, d, x2, prec);
  arb_mul(t, t, p, prec);
  arb_neg(out.Entry(0, 1), t);
  arb_log(t, x2, prec);
  arb_mul(t, t, p, prec);
  arb_neg(out.Entry(0, 2), t);

  // Row 2: w = (x1 - x3)/(b*Q), then divided by x1 and by x3.
  PowerOfProduct(parameters, x1, x3, q, product, prec);
  arb_sub(w, x1, x3, prec);
  arb_mul(t, parameters.B(), q, prec);
  arb_div(w, w, t, prec);
  // q becomes 1/Q only now, after b*Q has been formed from it. With b = 1, x1 = 4, x3 = 2: Q = 8,
  // w = 0.25 and 1/Q = 0.125, so the x1 entry is 0.0625 - 0.125 = -0.0625 and the x3 entry 0.125 +
  // 0.125 = 0.25.
  arb_inv(q, q, prec);
  arb_div(t, w, x1, prec);
  arb_sub(out.Entry(1, 0), t, q, prec);
  arb_one(out.Entry(1, 1));
  arb_div(t, w, x3, prec);
  arb_add(out.Entry(1, 2), t, q, prec);

  // Row 3.
  arb_mul(t, parameters.C(), x2, prec);
  arb_inv(t, t, prec);
  arb_sin_cos(p, d, t, prec);  // p = sin u, d = cos u
  arb_neg(out.Entry(2, 0), d);
  // Squared from its ends, since the divisor c*x2^2 must stay off 0 for a wide x2 as well.
  WholePowerOfEnds(t, x2, 2, prec);
  arb_mul(t, t, parameters.C(), prec);
  arb_div(p, p, t, prec);
  arb_mul(p, p, x1, prec);
  arb_neg(out.Entry(2, 1), p);
  arb_one(out.Entry(2, 2));

  // A division by a ball that reaches 0 shows up here as an entry that is not finite, and one such
  // entry refuses the whole matrix.
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < 3; ++k)
      if (!arb_is_finite(out.Entry(i, k))) return false;
  return true;
}

}  // namespace newton3::verify
