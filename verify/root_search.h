// Every root of the system in some boxes, each proven, and the rest of the
// boxes proven to hold none: branch and bound over boxes.  A box is decided
// when it lies outside the domain, when the enclosure of some fi over it
// excludes 0 (whatever the others give, where they cannot be enclosed, and
// over a box that reaches outside the domain too), when the Krawczyk
// operator proves it empty, or when the operator proves a single root in
// it.  Any other box is cut to its Krawczyk image and split in two,
// off-centre, along the side over which f varies most.  Boxes are taken
// largest first.  A box whose side to split is narrower than the minimum
// width is tested again as long as its Krawczyk image shrinks it, then a root near it is proven from the point Newton's
// iteration reaches from its middle, and the box is decided when that root's
// uniqueness box, or a neighbouring root's, holds it; when the uniqueness box
// falls short, the box is split on, beside the root rather than through it,
// down to a floor far below the minimum width.  What is still not decided is
// set aside undecided, and so is every box left when the budget of
// boxes or the time is spent: nothing is dropped without a proof.
//
// The boxes are examined on several threads, but their outcomes are taken in
// the order one thread would take them: the result is the same for any
// number of threads.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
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

// How far a search has come, for a progress display.
struct SearchProgress {
  std::uint64_t examined;  // boxes examined
  std::uint64_t proven;    // roots proven so far, one root possibly more than once
  double decided;          // the share of the searched volume decided, 0 to 1
};

struct SearchLimits {
  // Boxes examined at most; those left then are undecided.
  std::uint64_t maxBoxes = 1000000;
  // The narrowest side split, as a share of the searched box's side.
  double minimumWidth = 0x1p-20;
  // Threads to examine boxes on, at least 1.
  int jobs = 1;
  // When set, the boxes not examined by then are undecided.
  std::optional<std::chrono::steady_clock::time_point> deadline;
  // Kept back before the deadline for each box that would be undecided if
  // the search stopped: the time to write its line, so that the run as a
  // whole ends by the deadline.
  std::chrono::nanoseconds reservePerBox{0};
  // When set, called on the calling thread about every `progressPeriod`
  // while the search runs.
  std::function<void(const SearchProgress&)> progress;
  std::chrono::milliseconds progressPeriod{200};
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
  // Sorted by x1, then x2, then x3 (their midpoints); no two are the same
  // root, and none whose enclosure lies in a box of `undecided`: a search of
  // those boxes finds it.
  std::vector<FoundRoot> roots;
  // Together they hold every point of the searched box not decided, each
  // within the box cut to the domain; sorted by the lower ends of x1, then
  // x2, then x3.
  std::vector<SearchBox> undecided;
  std::uint64_t examined;  // boxes examined
  bool outOfTime;          // the deadline came before the search ended
};

// Searches `box` (each range finite, lo < hi) for every root of the system.
// The roots found are those whose enclosure meets the box.  A box wholly
// outside the domain gives cut == Outside and nothing else.  Raises nothing
// but std::bad_alloc, and std::system_error when a thread cannot be started.
SearchResult SearchRoots(const SystemParameters& parameters, const SearchBox& box,
                         const SearchLimits& limits = {});

// The same over several boxes at once, each split by shares of its own
// sides; the roots found are those whose enclosure meets one of them, and a
// root is on the boundary unless it lies in the interior of one of them.
// `cut` is Outside when every box lies wholly outside the domain, Inside when
// every box lies wholly inside, and Cut otherwise.
SearchResult SearchRootsInBoxes(const SystemParameters& parameters, const std::vector<SearchBox>& boxes,
                                const SearchLimits& limits = {});

}  // namespace newton3::verify
