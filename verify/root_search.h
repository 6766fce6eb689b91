// Every root of the system in a box, each proven, and the rest of the box
// proven to hold none: branch and bound over boxes.  A box is decided when
// it lies outside the domain, when the enclosure of some fi over it excludes
// 0, when the Krawczyk operator proves it empty, or when the operator proves
// a single root in it.  Any other box is cut to its Krawczyk image and split
// in two, off-centre, along the side over which f varies most.  Boxes are
// taken largest first; a box whose side to split is narrower than the
// minimum width is set aside undecided, and so is every box left when the
// budget of boxes is spent: nothing is dropped without a proof.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/extended.h"
#include "verify/ball_types.h"
#include "verify/system_balls.h"

namespace newton3::verify {

// A closed range of one coordinate, lo < hi.
struct Range {
  Extended lo, hi;
};
// x1, x2, x3.
using SearchBox = std::array<Range, 3>;

// How the box lies against the domain (x2 > 0 and x1*x3 > 0, or x1*x3 != 0
// on the power's integer path).
enum class DomainCut {
  Inside,   // wholly inside: searched as it is
  Cut,      // partly outside, including its faces: only the parts inside are searched
  Outside,  // wholly outside: nothing to search
};

// The pieces of `box` that lie in the closure of the domain, each a box,
// cut where x2 = 0, x1 = 0 or x3 = 0, and how the box lay.  No pieces when it
// lies wholly outside.
struct DomainPieces {
  DomainCut cut;
  std::vector<SearchBox> pieces;
};
DomainPieces CutToDomain(const SystemParameters& parameters, const SearchBox& box);

struct SearchLimits {
  // Boxes examined at most; those left then are undecided.
  std::uint64_t maxBoxes = 1000000;
  // The narrowest side split, as a share of the searched box's side.
  double minimumWidth = 0x1p-20;
};

struct FoundRoot {
  // Holds the root, narrowed until every point has the same 30-digit text in
  // each component where that could be done.
  BallBox enclosure;
  // The enclosure is not inside the interior of the searched box: the root
  // lies on its face or just outside.
  bool onBoundary;
};

struct SearchResult {
  DomainCut cut;
  // Sorted by x1, then x2, then x3 (their midpoints); no two are the same root.
  std::vector<FoundRoot> roots;
  // Together they hold every point of the searched box not decided, each
  // within the box cut to the domain; sorted by the lower ends of x1, then
  // x2, then x3.
  std::vector<SearchBox> undecided;
  std::uint64_t examined;  // boxes examined
};

// Searches `box` (each range finite, lo < hi) for every root of the system.
// The roots found are those whose enclosure meets the box.  A box wholly
// outside the domain gives cut == Outside and nothing else.  Raises nothing
// but std::bad_alloc.
SearchResult SearchRoots(const SystemParameters& parameters, const SearchBox& box,
                         const SearchLimits& limits = {});

}  // namespace newton3::verify
