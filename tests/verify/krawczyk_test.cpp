/*
 * Checks, in 128-bit ball arithmetic, the enclosures of the system and its Jacobian, the sorting
 * of boxes by the domain, and the outcomes of the Krawczyk test. Values worked out by hand at (1,
 * 1, 1) pin the formulas. Two tables of boxes, given by their decimal ends and built by BoxOf,
 * then drive the domain and Krawczyk checks, and the second table is used again to see that the
 * image keeps a known root.
 */
#include "verify/krawczyk.h"

#include <gtest/gtest.h>

#include "verify/exact_extended.h"

namespace newton3::verify {
namespace {

// The box x1 = lo1:hi1 and so on, from decimal texts.
BallBox BoxOf(const char* lo1, const char* hi1, const char* lo2, const char* hi2, const char* lo3,
              const char* hi3) {
  BallBox box;
  const char* ends[3][2] = {{lo1, hi1}, {lo2, hi2}, {lo3, hi3}};
  Ball lo, hi;
  for (std::size_t k = 0; k < 3; ++k) {
    arb_set_str(lo.get(), ends[k][0], 128);
    arb_set_str(hi.get(), ends[k][1], 128);
    // Each end is itself a ball around its decimal text, and the union covers both, so rounding
    // can only widen the box and never cut off an end.
    arb_union(box[static_cast<std::size_t>(k)].get(), lo.get(), hi.get(), 128);
  }
  return box;
}

// At the window's defaults, f(1, 1, 1) = (0, 1, 1 - cos 1) and the Jacobian
// rows are (1, 4, 0), (-1, 1, 1), (-cos 1, -sin 1, 1).
TEST(SystemBalls, ValuesAtTheDefaultStart) {
  const SystemParameters parameters(5, 2, 1);
  BallBox point, f;
  for (Ball& ball : point) arb_one(ball.get());
  // With x2 = 1 the power 1^(1 - 5) is 1, so f1 = 1 - 1 = 0; x1 = x3 makes the quotient in f2
  // vanish and leaves x2 = 1. A refusal must stop the test here, since the checks below read f.
  ASSERT_TRUE(EncloseSystem(parameters, point, f, 128));
  Ball cos1, sin1, want;
  // Serves first as the angle 1/(c*x2) = 1, then is reused for the expected values.
  arb_set_ui(want.get(), 1);
  arb_sin_cos(sin1.get(), cos1.get(), want.get(), 128);
  EXPECT_TRUE(arb_contains_zero(f[0].get()));
  EXPECT_TRUE(arb_contains_si(f[1].get(), 1));
  arb_sub_ui(want.get(), cos1.get(), 1, 128);
  arb_neg(want.get(), want.get());
  // 1 - cos 1 is known only as a ball, so the two enclosures are asked to overlap; a whole number
  // can be tested for containment.
  EXPECT_TRUE(arb_overlaps(f[2].get(), want.get()));

  BallMatrix j;
  ASSERT_TRUE(EncloseJacobian(parameters, point, j, 128));
  const int exact[2][3] = {{1, 4, 0}, {-1, 1, 1}};
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(arb_contains_si(j.Entry(i, k), exact[i][k])) << i << k;
  arb_neg(want.get(), cos1.get());
  EXPECT_TRUE(arb_overlaps(j.Entry(2, 0), want.get()));
  arb_neg(want.get(), sin1.get());
  EXPECT_TRUE(arb_overlaps(j.Entry(2, 1), want.get()));
  EXPECT_TRUE(arb_contains_si(j.Entry(2, 2), 1));
}

struct DomainCase {
  Extended b;
  // The lower and upper end of x1, then of x2, then of x3.
  const char* ends[6];
  DomainPart part;
};

// x2 > 0 and x1*x3 > 0; x1*x3 < 0 as well where 1/b is whole (b = 1, 1/2,
// -1/4), not where it is only close (b = 1/3 rounded) or a fraction (b = 2).
const DomainCase DomainCases[] = {
    {2, {"1", "2", "0.1", "1", "1", "2"}, DomainPart::Inside},
    {2, {"-2", "-1", "0.1", "1", "-2", "-1"}, DomainPart::Inside},
    {2, {"1", "2", "-1", "-0.5", "1", "2"}, DomainPart::Outside},
    {2, {"1", "2", "-1", "1", "1", "2"}, DomainPart::Partly},
    {2, {"1", "2", "0.1", "1", "-2", "-1"}, DomainPart::Outside},
    {2, {"-1", "2", "0.1", "1", "1", "2"}, DomainPart::Partly},
    {1, {"1", "2", "0.1", "1", "-2", "-1"}, DomainPart::Inside},
    {0.5L, {"1", "2", "0.1", "1", "-2", "-1"}, DomainPart::Inside},
    {-0.25L, {"1", "2", "0.1", "1", "-2", "-1"}, DomainPart::Inside},
    {1.0L / 3, {"1", "2", "0.1", "1", "-2", "-1"}, DomainPart::Outside},
    {1, {"0", "2", "0.1", "1", "-2", "-1"}, DomainPart::Partly},
    {1, {"0", "0", "0.1", "1", "-2", "-1"}, DomainPart::Outside},
};

TEST(SystemBalls, Domain) {
  for (const DomainCase& c : DomainCases) {
    const SystemParameters parameters(5, c.b, 1);
    const BallBox box = BoxOf(c.ends[0], c.ends[1], c.ends[2], c.ends[3], c.ends[4], c.ends[5]);
    const std::string name = std::to_string(static_cast<double>(c.b)) + " " + c.ends[0] + " " + c.ends[2] + " " + c.ends[4];
    EXPECT_EQ(WhereInDomain(parameters, box), c.part) << name;
    BallBox f;
    BallMatrix j;
    // Enclosures exist only for a box wholly inside. Partly must be refused like Outside: with x1
    // in -1:2 and x3 in 1:2 the product reaches from -2 to 4, and for b = 2 its square root is not
    // real throughout.
    EXPECT_EQ(EncloseSystem(parameters, box, f, 128), c.part == DomainPart::Inside) << name;
    EXPECT_EQ(EncloseJacobian(parameters, box, j, 128), c.part == DomainPart::Inside) << name;
  }
}

TEST(SystemBalls, RefusesParametersWithoutASystem) {
  // The second equation takes a power 1/b, which b = 0 does not have.
  EXPECT_THROW(SystemParameters(5, 0, 1), std::invalid_argument);
  EXPECT_THROW(SystemParameters(5, 2, 0), std::invalid_argument);  // 1/(c*x2) nowhere
  EXPECT_THROW(SystemParameters(5, 2, std::numeric_limits<Extended>::infinity()), std::invalid_argument);
}

struct KrawczykCase {
  const char* name;
  const char* ends[6];
  KrawczykOutcome outcome;
  // None whenever the outcome is a decision.
  UndecidedReason reason;
};

// Around the default problem's root 1.7016..., 0.8831..., 0.7224...
const KrawczykCase KrawczykCases[] = {
    {"tight box around the root", {"1.695", "1.705", "0.878", "0.888", "0.717", "0.727"},
     KrawczykOutcome::ProvenUnique, UndecidedReason::None},
    {"box without a root", {"2.5", "2.6", "0.5", "0.6", "2.5", "2.6"}, KrawczykOutcome::Empty,
     UndecidedReason::None},
    {"box too wide to contract", {"1.5", "1.9", "0.8", "0.95", "0.65", "0.8"}, KrawczykOutcome::Undecided,
     UndecidedReason::NoContraction},
    {"box reaching x2 = 0", {"1.7", "1.71", "-0.1", "0.9", "0.72", "0.73"}, KrawczykOutcome::Undecided,
     UndecidedReason::OutsideDomain},
};

// The rootless box shows why Empty is right: x1 - x3 stays within 0.1 of zero and the square root
// of x1*x3 is at least 2.5, so f2 lies between 0.5 - 0.04 and 0.6 + 0.04 and cannot vanish. The
// last box is only partly outside the domain, yet that already gives OutsideDomain.
TEST(Krawczyk, Outcomes) {
  const SystemParameters parameters(5, 2, 1);
  for (const KrawczykCase& c : KrawczykCases) {
    const BallBox box = BoxOf(c.ends[0], c.ends[1], c.ends[2], c.ends[3], c.ends[4], c.ends[5]);
    const KrawczykResult result = KrawczykTest(parameters, box, 128);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(static_cast<int>(result.reason), static_cast<int>(c.reason)) << c.name;
  }
}

// Proven or not, the image keeps the root of the box.
TEST(Krawczyk, ImageHoldsTheRoot) {
  const SystemParameters parameters(5, 2, 1);
  const char* root[] = {"1.7016011143889891791651217", "0.88314214108242627393607600",
                        "0.72243163661691023723345614"};
  // Picked by position, so reordering the table changes what is tested. Row 1 has no root to keep;
  // row 3 spans the root too, but stops at the domain.
  for (const KrawczykCase& c : {KrawczykCases[0], KrawczykCases[2]}) {
    const BallBox box = BoxOf(c.ends[0], c.ends[1], c.ends[2], c.ends[3], c.ends[4], c.ends[5]);
    const KrawczykResult result = KrawczykTest(parameters, box, 128);
    Ball want;
    for (std::size_t k = 0; k < 3; ++k) {
      arb_set_str(want.get(), root[k], 128);
      // The texts give the root to about 26 digits, so want lies beside the true root, and overlap
      // is the fitting check.
      EXPECT_TRUE(arb_overlaps(result.image[static_cast<std::size_t>(k)].get(), want.get())) << c.name << k;
    }
  }
}

}  // namespace
}  // namespace newton3::verify
