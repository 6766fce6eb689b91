#include "verify/root_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "basin/basin_map.h"
#include "command/number_text.h"
#include "verify/decimal_texts.h"
#include "verify/exact_extended.h"

namespace newton3::verify {
namespace {

// The window's parameters.
constexpr Extended A = 5, B = 2, C = 1;

// The box where cos(1/(c*x2)) turns some thirty times: about sixty roots.
constexpr SearchBox Crowded = {{{0.1L, 6}, {0.005L, 0.2L}, {0.1L, 6}}};
// Around the root that the window's defaults converge to, and no other.
constexpr SearchBox AroundDefault = {{{1, 2}, {0.5L, 1}, {0.5L, 1}}};

std::vector<std::string> RootTexts(const SearchResult& result) {
  std::vector<std::string> texts;
  for (const FoundRoot& root : result.roots) {
    std::string text;
    for (const Ball& ball : root.enclosure) text += RoundedText(arb_midref(ball.get()), RootDigits) + " ";
    texts.push_back(text);
  }
  return texts;
}

bool InBox(const arb_t x, int k, const SearchBox& box) {
  arf_t lo, hi;
  arf_init(lo);
  arf_init(hi);
  SetExactExtended(lo, box[static_cast<std::size_t>(k)].lo);
  SetExactExtended(hi, box[static_cast<std::size_t>(k)].hi);
  const bool in = arf_cmp(lo, arb_midref(x)) <= 0 && arf_cmp(arb_midref(x), hi) <= 0;
  arf_clear(lo);
  arf_clear(hi);
  return in;
}

bool InBox(const FoundRoot& root, const SearchBox& box) {
  for (int k = 0; k < 3; ++k)
    if (!InBox(root.enclosure[static_cast<std::size_t>(k)].get(), k, box)) return false;
  return true;
}

// True when the root's enclosure lies in the box, faces included.
bool Holds(const SearchBox& box, const FoundRoot& root) {
  arf_t end, lo, hi;
  arf_init(end);
  arf_init(lo);
  arf_init(hi);
  bool holds = true;
  for (std::size_t k = 0; k < 3; ++k) {
    arb_get_lbound_arf(lo, root.enclosure[k].get(), ARF_PREC_EXACT);
    arb_get_ubound_arf(hi, root.enclosure[k].get(), ARF_PREC_EXACT);
    SetExactExtended(end, box[k].lo);
    holds = holds && arf_cmp(lo, end) >= 0;
    SetExactExtended(end, box[k].hi);
    holds = holds && arf_cmp(hi, end) <= 0;
  }
  arf_clear(end);
  arf_clear(lo);
  arf_clear(hi);
  return holds;
}

// True when the root's enclosure lies in one of the boxes.
bool HeldByOne(const std::vector<SearchBox>& boxes, const FoundRoot& root) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const SearchBox& box) { return Holds(box, root); });
}

SearchLimits Budget(std::uint64_t boxes) {
  SearchLimits limits;
  limits.maxBoxes = boxes;
  return limits;
}

bool Within(const SearchBox& inner, const SearchBox& outer) {
  for (std::size_t k = 0; k < 3; ++k)
    if (inner[k].lo < outer[k].lo || inner[k].hi > outer[k].hi || inner[k].lo > inner[k].hi) return false;
  return true;
}

struct CutCase {
  const char* name;
  Extended b;
  SearchBox box;
  DomainCut cut;
  std::vector<SearchBox> pieces;
};

TEST(RootSearchTest, CutsTheBoxToTheDomain) {
  const CutCase cases[] = {
      {"inside", 2, {{{1, 2}, {1, 2}, {1, 2}}}, DomainCut::Inside, {{{{1, 2}, {1, 2}, {1, 2}}}}},
      {"x2 below zero", 2, {{{1, 2}, {-1, 2}, {1, 2}}}, DomainCut::Cut, {{{{1, 2}, {0, 2}, {1, 2}}}}},
      {"x2 from zero", 2, {{{1, 2}, {0, 2}, {1, 2}}}, DomainCut::Cut, {{{{1, 2}, {0, 2}, {1, 2}}}}},
      {"x2 up to zero", 2, {{{1, 2}, {-1, 0}, {1, 2}}}, DomainCut::Outside, {}},
      {"x1 across zero", 2, {{{-1, 2}, {1, 2}, {1, 2}}}, DomainCut::Cut, {{{{0, 2}, {1, 2}, {1, 2}}}}},
      {"both signs, x1*x3 > 0",
       2,
       {{{-1, 2}, {1, 2}, {-3, 4}}},
       DomainCut::Cut,
       {{{{-1, 0}, {1, 2}, {-3, 0}}}, {{{0, 2}, {1, 2}, {0, 4}}}}},
      {"both signs, integer path",
       0.5L,
       {{{-1, 2}, {1, 2}, {-3, 4}}},
       DomainCut::Cut,
       {{{{-1, 0}, {1, 2}, {-3, 0}}},
        {{{-1, 0}, {1, 2}, {0, 4}}},
        {{{0, 2}, {1, 2}, {-3, 0}}},
        {{{0, 2}, {1, 2}, {0, 4}}}}},
      {"opposite signs", 2, {{{-2, -1}, {1, 2}, {1, 2}}}, DomainCut::Outside, {}},
      {"opposite signs, integer path", 1, {{{-2, -1}, {1, 2}, {1, 2}}}, DomainCut::Inside,
       {{{{-2, -1}, {1, 2}, {1, 2}}}}},
      // The power's integer path ends at |1/b| = 2147483647, as the solver's does.
      {"opposite signs, 1/b = 2^30", 0x1p-30L, {{{-2, -1}, {1, 2}, {1, 2}}}, DomainCut::Inside,
       {{{{-2, -1}, {1, 2}, {1, 2}}}}},
      {"opposite signs, 1/b = -2^30", -0x1p-30L, {{{-2, -1}, {1, 2}, {1, 2}}}, DomainCut::Inside,
       {{{{-2, -1}, {1, 2}, {1, 2}}}}},
      {"opposite signs, 1/b = 2^31", 0x1p-31L, {{{-2, -1}, {1, 2}, {1, 2}}}, DomainCut::Outside, {}},
      {"x3 up to zero", 2, {{{1, 2}, {1, 2}, {-1, 0}}}, DomainCut::Outside, {}},
  };
  for (const CutCase& test : cases) {
    const SystemParameters parameters(A, test.b, C);
    const DomainPieces domain = CutToDomain(parameters, test.box);
    EXPECT_EQ(domain.cut, test.cut) << test.name;
    ASSERT_EQ(domain.pieces.size(), test.pieces.size()) << test.name;
    for (std::size_t i = 0; i < test.pieces.size(); ++i)
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(domain.pieces[i][k].lo, test.pieces[i][k].lo) << test.name << " piece " << i << " x" << k + 1;
        EXPECT_EQ(domain.pieces[i][k].hi, test.pieces[i][k].hi) << test.name << " piece " << i << " x" << k + 1;
      }
  }
}

struct DecidedCase {
  const char* name;
  SearchBox box;
  std::size_t roots;
};

TEST(RootSearchTest, DecidesWholeBoxes) {
  const DecidedCase cases[] = {
      {"no root", {{{1, 2}, {2, 3}, {1, 2}}}, 0},
      {"the defaults' root", AroundDefault, 1},
      {"crowded", Crowded, 62},
  };
  const SystemParameters parameters(A, B, C);
  for (const DecidedCase& test : cases) {
    const SearchResult result = SearchRoots(parameters, test.box);
    EXPECT_EQ(result.cut, DomainCut::Inside) << test.name;
    EXPECT_EQ(result.roots.size(), test.roots) << test.name;
    EXPECT_TRUE(result.undecided.empty()) << test.name;
    EXPECT_GE(result.examined, 1u) << test.name;
    for (const FoundRoot& root : result.roots) {
      EXPECT_FALSE(root.onBoundary) << test.name;
      EXPECT_TRUE(InBox(root, test.box)) << test.name;
      for (const Ball& ball : root.enclosure) EXPECT_TRUE(SameRoundedText(ball.get(), RootDigits)) << test.name;
    }
    const auto texts = RootTexts(result);
    for (std::size_t i = 1; i < texts.size(); ++i) {
      EXPECT_NE(texts[i - 1], texts[i]) << test.name << ": a root listed twice";
      EXPECT_LT(arf_cmp(arb_midref(result.roots[i - 1].enclosure[0].get()),
                        arb_midref(result.roots[i].enclosure[0].get())),
                1)
          << test.name << ": not sorted by x1";
    }
  }
}

struct OneEquationCase {
  const char* name;
  Extended b;
  SearchBox box;
};

// A box that one equation rules out is decided at once, whatever the others
// give: f1 < 0 over each box below but the last, while f2 cannot be enclosed,
// the ball of x1*x3 reaching 0, or the box reaching outside the domain.
TEST(RootSearchTest, OneEquationRulesOutABox) {
  const OneEquationCase cases[] = {
      {"x1*x3 near 0", B, {{{1e-6L, 1}, {0.5L, 0.9L}, {0.01L, 0.9L}}}},
      {"x1 from 0", B, {{{-1, 1}, {0.5L, 0.9L}, {0.01L, 0.9L}}}},
      {"x3 across 0, integer path", 1, {{{0.01L, 1}, {0.5L, 0.9L}, {-0.5L, 0.5L}}}},
      // f2 alone, cleared of its quotient: x2*(x1*x3)^16 - (x1 - x3) < 0.
      {"x3 from 0, integer path, by f2", 0.0625L, {{{1.5L, 3}, {0.5L, 0.9L}, {-0.1L, 0.1L}}}},
  };
  for (const OneEquationCase& test : cases) {
    const SearchResult result = SearchRoots(SystemParameters(A, test.b, C), test.box, Budget(1000));
    EXPECT_TRUE(result.roots.empty()) << test.name;
    EXPECT_TRUE(result.undecided.empty()) << test.name;
    EXPECT_LE(result.examined, 4u) << test.name;
  }
}

struct SeveralCase {
  const char* name;
  std::vector<SearchBox> boxes;
  DomainCut cut;
  std::size_t roots;
  bool decided;  // a box reaching x2 = 0 never is
};

// Several boxes searched at once: their roots together, each once, and how
// they lie against the domain taken together.
TEST(RootSearchTest, SearchesSeveralBoxesAtOnce) {
  SearchBox lower = Crowded, upper = Crowded;
  lower[0].hi = upper[0].lo = 2.5L;
  const SearchBox outside = {{{1, 2}, {-2, -1}, {1, 2}}};
  const SearchBox reachingOut = {{{1, 2}, {-2, 0.5L}, {0.5L, 1}}};
  const SeveralCase cases[] = {
      {"the crowded box in two", {lower, upper}, DomainCut::Inside, 62, true},
      {"the same box twice", {AroundDefault, AroundDefault}, DomainCut::Inside, 1, true},
      {"one box outside", {outside, AroundDefault}, DomainCut::Cut, 1, true},
      {"one box reaching x2 = 0", {reachingOut, AroundDefault}, DomainCut::Cut, 1, false},
      {"every box outside", {outside, outside}, DomainCut::Outside, 0, true},
  };
  const SystemParameters parameters(A, B, C);
  for (const SeveralCase& test : cases) {
    const SearchResult result = SearchRootsInBoxes(parameters, test.boxes);
    EXPECT_EQ(result.cut, test.cut) << test.name;
    EXPECT_EQ(result.roots.size(), test.roots) << test.name;
    EXPECT_EQ(result.undecided.empty(), test.decided) << test.name;
    for (const FoundRoot& root : result.roots) EXPECT_FALSE(root.onBoundary) << test.name;
  }
}

TEST(RootSearchTest, FindsTheDefaultsRootToThirtyDigits) {
  const SearchResult result = SearchRoots(SystemParameters(A, B, C), AroundDefault);
  ASSERT_EQ(result.roots.size(), 1u);
  EXPECT_EQ(RoundedText(arb_midref(result.roots[0].enclosure[0].get()), RootDigits).substr(0, 25),
            "1.70160111438898917916512");
}

// A face a few units in the last place from a root: the root is listed when
// the box holds it, and not when it lies just outside, and either way the
// whole box is decided.
TEST(RootSearchTest, DecidesARootNextToTheFace) {
  const SystemParameters parameters(A, B, C);
  const Extended x1 = TextToExtended("1.70160111438898917916512172713");
  for (const bool inside : {true, false}) {
    SearchBox box = AroundDefault;
    box[0].lo = std::nextafter(std::nextafter(x1, inside ? 0.0L : 2.0L), inside ? 0.0L : 2.0L);
    const SearchResult result = SearchRoots(parameters, box);
    EXPECT_EQ(result.roots.size(), inside ? 1u : 0u) << (inside ? "inside" : "outside");
    EXPECT_TRUE(result.undecided.empty()) << (inside ? "inside" : "outside");
  }
}

// Whatever the budget, a root is either listed or inside a box listed as
// undecided, not both (a search of those boxes lists it), and every box
// listed lies in the box searched.
TEST(RootSearchTest, NeverDropsARootWhenTheBudgetRunsOut) {
  const SystemParameters parameters(A, B, C);
  const SearchResult full = SearchRoots(parameters, Crowded);
  const auto fullTexts = RootTexts(full);
  for (const std::uint64_t budget : {1u, 2u, 9u, 60u, 400u}) {
    const SearchResult partial = SearchRoots(parameters, Crowded, Budget(budget));
    EXPECT_EQ(partial.examined, budget);
    EXPECT_FALSE(partial.undecided.empty()) << budget;
    for (const SearchBox& box : partial.undecided) EXPECT_TRUE(Within(box, Crowded)) << budget;
    const auto texts = RootTexts(partial);
    for (const std::string& text : texts)
      EXPECT_NE(std::find(fullTexts.begin(), fullTexts.end(), text), fullTexts.end()) << budget << ": " << text;
    for (std::size_t i = 0; i < partial.roots.size(); ++i)
      EXPECT_FALSE(HeldByOne(partial.undecided, partial.roots[i])) << budget << ": listed and undecided " << texts[i];
    for (std::size_t i = 0; i < full.roots.size(); ++i) {
      if (std::find(texts.begin(), texts.end(), fullTexts[i]) != texts.end()) continue;
      bool held = false;
      for (const SearchBox& box : partial.undecided) held = held || InBox(full.roots[i], box);
      EXPECT_TRUE(held) << budget << ": dropped " << fullTexts[i];
    }
  }
}

// Time is kept back before the deadline for the lines of the boxes that
// would be left undecided: with more kept back per box than there is, the
// search stops before it examines one.
TEST(RootSearchTest, KeepsTimeBackForTheUndecidedLines) {
  SearchLimits limits;
  limits.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
  limits.reservePerBox = std::chrono::hours(2);
  const SearchResult result = SearchRoots(SystemParameters(A, B, C), Crowded, limits);
  EXPECT_TRUE(result.outOfTime);
  EXPECT_EQ(result.examined, 0u);
  ASSERT_EQ(result.undecided.size(), 1u);
  EXPECT_TRUE(Within(Crowded, result.undecided[0]) && Within(result.undecided[0], Crowded));
}

TEST(RootSearchTest, LeavesTheEdgeAtXTwoZeroUndecided) {
  SearchBox box = Crowded;
  box[1].lo = -0.1L;
  const SearchResult result = SearchRoots(SystemParameters(A, B, C), box, Budget(20000));
  EXPECT_EQ(result.cut, DomainCut::Cut);
  ASSERT_FALSE(result.undecided.empty());
  bool edge = false;
  for (const SearchBox& undecided : result.undecided) {
    EXPECT_GE(undecided[1].lo, 0);
    edge = edge || undecided[1].lo == 0;
  }
  EXPECT_TRUE(edge);
  for (const FoundRoot& root : result.roots) EXPECT_FALSE(HeldByOne(result.undecided, root));
}

// Newton from every start point of small maps over the crowded box reaches
// only roots that the search lists, wherever the root lies inside the box.
TEST(RootSearchTest, BasinMapsReachOnlyListedRoots) {
  const SearchResult result = SearchRoots(SystemParameters(A, B, C), Crowded);
  int reached = 0;
  for (const Extended x2 : {0.006L, 0.03L, 0.15L}) {
    basin::BasinGrid grid{};
    grid.a = A, grid.b = B, grid.c = C;
    grid.across = {0, Crowded[0].lo, Crowded[0].hi};
    grid.down = {2, Crowded[2].lo, Crowded[2].hi};
    grid.x[1] = x2;
    grid.width = grid.height = 40;
    grid.maxIterations = 100;
    grid.places = 18;
    for (const basin::BasinRoot& basinRoot : basin::ComputeBasinMap(grid, 1).roots) {
      Extended x[3];
      std::size_t at = 0;
      for (int k = 0; k < 3; ++k) {
        const std::size_t tab = basinRoot.texts.find('\t', at);
        x[k] = TextToExtended(basinRoot.texts.substr(at, tab - at));
        at = tab + 1;
      }
      // Leave out what lies on the faces within the texts' 15 digits.
      bool inside = true;
      for (std::size_t k = 0; k < 3; ++k)
        inside = inside && x[k] > Crowded[k].lo * (1 + 1e-12L) && x[k] < Crowded[k].hi * (1 - 1e-12L);
      if (!inside) continue;
      ++reached;
      bool listed = false;
      for (const FoundRoot& root : result.roots) {
        bool same = true;
        for (std::size_t k = 0; k < 3; ++k) {
          const double proven = arf_get_d(arb_midref(root.enclosure[k].get()), ARF_RND_NEAR);
          same = same && std::fabs(static_cast<double>(x[k]) - proven) <= 1e-12 * std::fabs(proven);
        }
        listed = listed || same;
      }
      EXPECT_TRUE(listed) << "x2 = " << static_cast<double>(x2) << ": " << basinRoot.texts;
    }
  }
  EXPECT_GE(reached, 10);
}

}  // namespace
}  // namespace newton3::verify
