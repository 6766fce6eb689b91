// Nearer x2 = 0 the roots crowd until the boxes around them grow too small to
// split: each such box is still decided, by a root proven from the point
// Newton's iteration reaches from its middle, and every root listed is the
// one MPFR's Newton iteration finds from its printed digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/verify/mpfr_reference.h"
#include "verify/newton_point.h"
#include "verify/proof_report.h"
#include "verify/root_search.h"

namespace newton3::verify {
namespace {

using testing::Mp;
using testing::MpfrNewton;
using testing::SetText;
using testing::TextWithin;

constexpr Extended A = 5, B = 2, C = 1;

struct CrowdedCase {
  Extended x2lo;
  std::size_t roots;
};

TEST(SmallBoxesTest, DecidesTheBoxesNearXTwoZero) {
  const CrowdedCase cases[] = {
      {0.002L, 158},
      {0.001L, 318},
  };
  const SystemParameters parameters(A, B, C);
  for (const CrowdedCase& test : cases) {
    SCOPED_TRACE("x2 from " + std::to_string(static_cast<double>(test.x2lo)));
    const SearchResult result = SearchRoots(parameters, SearchBox{{{0.1L, 6}, {test.x2lo, 0.2L}, {0.1L, 6}}});
    EXPECT_TRUE(result.undecided.empty());
    ASSERT_EQ(result.roots.size(), test.roots);
    std::vector<std::string> seen;
    for (const FoundRoot& root : result.roots) {
      const WrittenRoot written = WriteRoot(root.enclosure);
      Mp reference[3];
      for (std::size_t k = 0; k < 3; ++k) SetText(reference[k], written.components[k]);
      ASSERT_TRUE(MpfrNewton(A, B, C, reference)) << written.components[0];
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(TextWithin(written.components[k], reference[k], written.radius)) << written.components[0];
      const std::string text = written.components[0] + written.components[1] + written.components[2];
      EXPECT_EQ(std::find(seen.begin(), seen.end(), text), seen.end()) << "listed twice: " << text;
      seen.push_back(text);
    }
  }
}

struct PointCase {
  const char* name;
  BallBox box;
  bool point;
};

BallBox BoxOf(double x1, double x2, double x3, double radius) {
  BallBox box;
  const double mids[3] = {x1, x2, x3};
  for (std::size_t k = 0; k < 3; ++k) {
    arb_set_d(box[k].get(), mids[k]);
    mag_set_d(arb_radref(box[k].get()), radius);
  }
  return box;
}

// A point only where each step stays in the domain.
TEST(SmallBoxesTest, NewtonsPointStaysInTheDomain) {
  const PointCase cases[] = {
      {"near the defaults' root", BoxOf(1.7, 0.7, 0.7, 0.01), true},
      {"middle at x2 < 0", BoxOf(1.7, -0.5, 0.7, 0.01), false},
      {"middle at x1*x3 < 0", BoxOf(-1.7, 0.7, 0.7, 0.01), false},
  };
  const SystemParameters parameters(A, B, C);
  for (const PointCase& test : cases)
    EXPECT_EQ(NewtonPointOf(parameters, test.box).has_value(), test.point) << test.name;
}

}  // namespace
}  // namespace newton3::verify
