// roots writes each root to 30 digits with one radius for the three: checked
// against MPFR's root, Newton's method at 256 bits from the written digits,
// for every root of the README's box.
#include <gtest/gtest.h>

#include <string>

#include "tests/verify/mpfr_reference.h"
#include "verify/proof_report.h"
#include "verify/root_search.h"

namespace newton3::verify {
namespace {

using testing::Mp;

TEST(WrittenRoot, EveryRootOfTheReadmeBoxLiesWithinItsRadius) {
  constexpr Extended A = 5, B = 2, C = 1;
  const SystemParameters parameters(A, B, C);
  const SearchResult result = SearchRoots(parameters, {{{0.1L, 6}, {0.005L, 0.2L}, {0.1L, 6}}});
  ASSERT_EQ(result.roots.size(), 62u);
  for (const FoundRoot& root : result.roots) {
    const WrittenRoot written = WriteRoot(root.enclosure);
    SCOPED_TRACE(written.components[0] + " " + written.components[1] + " " + written.components[2]);
    Mp reference[3];
    for (std::size_t k = 0; k < 3; ++k) testing::SetText(reference[k], written.components[k]);
    ASSERT_TRUE(testing::MpfrNewton(A, B, C, reference));
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_TRUE(testing::TextWithin(written.components[k], reference[k], written.radius)) << "x" << k + 1;
  }
}

}  // namespace
}  // namespace newton3::verify
