/*
 * Runs the root search on the boxes' own ends, then sifts its roots against the ends as typed.
 * Each root's enclosure is compared exactly with every given box: one that meets none is dropped,
 * and the rest get their boundary flag set anew. When no box has typed ends, the search's result
 * goes back unchanged.
 */
#include "verify_io/roots_search.h"

#include <algorithm>
#include <utility>

#include "verify/exact_decimal.h"

namespace newton3::verify {
namespace {

// A given box's ends, exactly: LO and HI of x1, x2, x3.
class ExactEnds {
 public:
  explicit ExactEnds(const GivenBox& given) {
    // Low and High rely on this order: LO then HI for each coordinate, so x2 has indices 2 and 3.
    ends_.reserve(6);
    for (std::size_t k = 0; k < 3; ++k)
      for (std::size_t end = 0; end < 2; ++end) {
        if (given.typed)
          ends_.emplace_back((*given.typed)[k][end]);
        else
          ends_.emplace_back(end == 0 ? given.box[k].lo : given.box[k].hi);
      }
  }

  // True when the enclosure meets the box.
  bool Meets(const BallBox& enclosure) const {
    // Touching counts as meeting: against LO=1, HI=2, an enclosure [2, 2.1] passes here but fails
    // HoldsInInterior.
    for (std::size_t k = 0; k < 3; ++k) {
      const Ends ends(enclosure[k]);
      if (Compare(ends.lo.get(), High(k)) > 0 || Compare(ends.hi.get(), Low(k)) < 0) return false;
    }
    return true;
  }

  // True when the enclosure lies in the box's interior.
  bool HoldsInInterior(const BallBox& enclosure) const {
    for (std::size_t k = 0; k < 3; ++k) {
      const Ends ends(enclosure[k]);
      if (Compare(ends.lo.get(), Low(k)) <= 0 || Compare(ends.hi.get(), High(k)) >= 0) return false;
    }
    return true;
  }

 private:
  // A ball's ends, exactly.
  struct Ends {
    explicit Ends(const Ball& ball) {
      // Exact precision keeps these ends unrounded; rounding would widen the enclosure and could
      // change a comparison at a box's end.
      arb_get_lbound_arf(lo.get(), ball.get(), ARF_PREC_EXACT);
      arb_get_ubound_arf(hi.get(), ball.get(), ARF_PREC_EXACT);
    }
    ExactFloat lo, hi;
  };

  const ExactDecimal& Low(std::size_t k) const { return ends_[2 * k]; }
  const ExactDecimal& High(std::size_t k) const { return ends_[2 * k + 1]; }

  std::vector<ExactDecimal> ends_;
};

}  // namespace

SearchResult SearchGivenBoxes(const SystemParameters& parameters, const std::vector<GivenBox>& boxes,
                              const SearchLimits& limits) {
  std::vector<SearchBox> searched;
  for (const GivenBox& given : boxes) searched.push_back(given.box);
  SearchResult result = SearchRootsInBoxes(parameters, searched, limits);
  // Boxes that are what their ends read to, the search has listed against.
  const auto typed = [](const GivenBox& given) { return given.typed.has_value(); };
  if (std::none_of(boxes.begin(), boxes.end(), typed)) return result;

  std::vector<ExactEnds> listed;
  // One typed box is enough to bring every box here, untyped ones with their lo and hi.
  for (const GivenBox& given : boxes) listed.emplace_back(given);
  std::vector<FoundRoot> roots;
  for (FoundRoot& root : result.roots) {
    const auto meets = [&](const ExactEnds& box) { return box.Meets(root.enclosure); };
    const auto holds = [&](const ExactEnds& box) { return box.HoldsInInterior(root.enclosure); };
    if (std::none_of(listed.begin(), listed.end(), meets)) continue;
    // One box must hold the whole enclosure, so a root straddling a face shared by two boxes is
    // flagged.
    root.onBoundary = std::none_of(listed.begin(), listed.end(), holds);
    roots.push_back(std::move(root));
  }
  result.roots = std::move(roots);
  return result;
}

}  // namespace newton3::verify
