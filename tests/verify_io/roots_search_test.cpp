// Which roots roots lists: those whose enclosure meets the box of the real
// numbers the texts name, not the box read outwards from them, and on its
// boundary when the enclosure reaches a typed end.
#include "verify_io/roots_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "verify/decimal_texts.h"

namespace newton3::verify {
namespace {

struct ListedCase {
  const char* name;
  const char* x1;  // x2 = 0.8:0.9, x3 = 0.7:0.75; the root's is 1.701601114388989179165121727125768949...
  bool typed;      // typed (--box), or an undecided line's box
  const char* kind;  // the line's first field; nothing for none
};

TEST(RootsSearchTest, ListsAgainstTheRealNumbersTheTextsName) {
  const ListedCase cases[] = {
      {"inside", "1.6:1.8", true, "proven"},
      {"upper end past 19 digits, above the root", "1.6:1.70160111438898917917", true, "proven"},
      // Read outwards, each end lies below the root, which lies below the text.
      {"lower end 2.3e-28 above the root", "1.701601114388989179165121727126:1.8", true, nullptr},
      {"lower end 4.9e-21 above the root", "1.70160111438898917917:1.8", true, nullptr},
      // The end lies within the root's enclosure.
      {"lower end on the root", "1.7016011143889891791651217271257689497:1.8", true, "proven-boundary"},
      {"lower end just below the root", "1.70160111438898917916512172712576:1.8", true, "proven"},
      // An undecided line's box is what its ends read to, which holds the root.
      {"a line's box, read outwards past the root", "1.70160111438898917917:1.8", false, "proven"},
  };
  const SystemParameters parameters(5, 2, 1);
  for (const ListedCase& test : cases) {
    const TypedBox typed = ReadBox("--box", {std::string("x1=") + test.x1, "x2=0.8:0.9", "x3=0.7:0.75"});
    GivenBox given{typed.box, "--box", std::nullopt};
    if (test.typed) given.typed = typed.ends;
    const SearchResult result = SearchGivenBoxes(parameters, {given}, {});
    EXPECT_TRUE(result.undecided.empty()) << test.name;
    if (!test.kind) {
      EXPECT_TRUE(result.roots.empty()) << test.name;
      continue;
    }
    ASSERT_EQ(result.roots.size(), 1u) << test.name;
    EXPECT_EQ(result.roots[0].onBoundary ? "proven-boundary" : "proven", std::string(test.kind)) << test.name;
    EXPECT_EQ(RoundedText(arb_midref(result.roots[0].enclosure[0].get()), 20), "1.7016011143889891792") << test.name;
  }
}

}  // namespace
}  // namespace newton3::verify
