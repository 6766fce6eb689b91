#include "verify/root_search.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "verify/decimal_texts.h"
#include "verify/exact_extended.h"
#include "verify/krawczyk.h"
#include "verify/root_proof.h"

namespace newton3::verify {
namespace {

constexpr long Precision = ProofPrecision;

// Where a box is split, as a share of its side.  Off the centre, so that a
// root that sits on the plane of one split (a simple fraction of the box)
// does not sit on the next one's too.
constexpr Extended SplitShare = 0.4609375L;
// A box is tested grown by this share of its radius on every side: a root on
// its face lies then inside, where the test can prove it.
constexpr int InflationShiftBits = 4;  // 1/16

// Exact ends of a ball.
struct Ends {
  Ends() = default;
  explicit Ends(arb_srcptr ball) {
    arb_get_lbound_arf(lo.get(), ball, ARF_PREC_EXACT);  // the ends, exactly
    arb_get_ubound_arf(hi.get(), ball, ARF_PREC_EXACT);
  }
  ExactFloat lo, hi;
};

BallBox BallsOf(const SearchBox& box) {
  BallBox balls;
  Ends ends;
  for (std::size_t k = 0; k < 3; ++k) {
    SetExactExtended(ends.lo.get(), box[k].lo);
    SetExactExtended(ends.hi.get(), box[k].hi);
    arb_set_interval_arf(balls[k].get(), ends.lo.get(), ends.hi.get(), Precision);
  }
  return balls;
}

BallBox Inflated(const BallBox& box) {
  BallBox grown = box;
  Magnitude extra;
  for (Ball& ball : grown) {
    mag_mul_2exp_si(extra.get(), arb_radref(ball.get()), -InflationShiftBits);
    arb_add_error_mag(ball.get(), extra.get());
  }
  return grown;
}

// The searched box's ends, exactly.
struct ExactBox {
  explicit ExactBox(const SearchBox& box) {
    for (int k = 0; k < 3; ++k) {
      SetExactExtended(ends[k].lo.get(), box[static_cast<std::size_t>(k)].lo);
      SetExactExtended(ends[k].hi.get(), box[static_cast<std::size_t>(k)].hi);
    }
  }
  Ends ends[3];
};

// True when the box meets `outer`.
bool Meets(const BallBox& box, const ExactBox& outer) {
  for (int k = 0; k < 3; ++k) {
    const Ends inner(box[static_cast<std::size_t>(k)].get());
    if (arf_cmp(inner.hi.get(), outer.ends[k].lo.get()) < 0 || arf_cmp(inner.lo.get(), outer.ends[k].hi.get()) > 0)
      return false;
  }
  return true;
}

// True when the box lies in the interior of `outer`.
bool InInterior(const BallBox& box, const ExactBox& outer) {
  for (int k = 0; k < 3; ++k) {
    const Ends inner(box[static_cast<std::size_t>(k)].get());
    if (arf_cmp(inner.lo.get(), outer.ends[k].lo.get()) <= 0 || arf_cmp(inner.hi.get(), outer.ends[k].hi.get()) >= 0)
      return false;
  }
  return true;
}

bool Overlap(const BallBox& first, const BallBox& second) {
  for (std::size_t k = 0; k < 3; ++k)
    if (!arb_overlaps(first[k].get(), second[k].get())) return false;
  return true;
}

bool Contains(const BallBox& outer, const BallBox& inner) {
  for (std::size_t k = 0; k < 3; ++k)
    if (!arb_contains(outer[k].get(), inner[k].get())) return false;
  return true;
}

// A root proven unique in `unique`, lying in `enclosure`.
struct Candidate {
  BallBox enclosure, unique;
};

struct Pending {
  SearchBox box;
  Extended size;  // the largest share of the searched box's side
  bool operator<(const Pending& other) const { return size < other.size; }
};

class Search {
 public:
  Search(const SystemParameters& parameters, const SearchBox& box, const std::vector<SearchBox>& pieces,
         const SearchLimits& limits)
      : parameters_(parameters), limits_(limits) {
    for (std::size_t k = 0; k < 3; ++k) width_[k] = box[k].hi - box[k].lo;
    for (const SearchBox& piece : pieces) Add(piece);
  }

  // Examines boxes until all are decided or the budget is spent.
  void Run() {
    while (!queue_.empty() && examined_ < limits_.maxBoxes) {
      SearchBox box = queue_.top().box;
      queue_.pop();
      ++examined_;
      Examine(box);
    }
    for (; !queue_.empty(); queue_.pop()) undecided_.push_back(queue_.top().box);
  }

  std::uint64_t Examined() const { return examined_; }
  std::vector<SearchBox>& Undecided() { return undecided_; }
  std::vector<Candidate>& Candidates() { return candidates_; }

 private:
  void Add(const SearchBox& box) { queue_.push({box, Size(box)}); }

  Extended Share(const SearchBox& box, int k) const {
    const auto side = static_cast<std::size_t>(k);
    return (box[side].hi - box[side].lo) / width_[side];
  }

  Extended Size(const SearchBox& box) const { return std::max({Share(box, 0), Share(box, 1), Share(box, 2)}); }

  int WidestOf(const SearchBox& box, const bool (&candidates)[3]) const {
    int widest = -1;
    for (int k = 0; k < 3; ++k)
      if (candidates[k] && (widest < 0 || Share(box, k) > Share(box, widest))) widest = k;
    return widest;
  }

  // A box partly outside the domain is split where it meets the domain's
  // edge, which only that narrows down.
  int DomainEdgeSide(const SearchBox& box) const {
    const auto reachesZero = [](const Range& range) { return range.lo <= 0 && range.hi >= 0; };
    const bool edges[3] = {reachesZero(box[0]), box[1].lo <= 0, reachesZero(box[2])};
    const int side = WidestOf(box, edges);
    if (side >= 0) return side;
    const bool all[3] = {true, true, true};
    return WidestOf(box, all);
  }

  // The side over which f varies most: the largest of |J(X)| by column
  // times the side's width.
  int SteepestSide(const SearchBox& box, const BallBox& balls) const {
    const bool all[3] = {true, true, true};
    BallMatrix jacobian;
    if (!EncloseJacobian(parameters_, balls, jacobian, Precision)) return WidestOf(box, all);
    int steepest = 0;
    Extended largest = -1;
    ExactFloat bound;
    for (std::size_t k = 0; k < 3; ++k) {
      double column = 0;
      for (std::size_t i = 0; i < 3; ++i) {
        arb_get_abs_ubound_arf(bound.get(), jacobian.Entry(i, k), 53);
        column = std::fmax(column, arf_get_d(bound.get(), ARF_RND_UP));
      }
      const Extended variation = column * (box[k].hi - box[k].lo);
      if (variation > largest) largest = variation, steepest = static_cast<int>(k);
    }
    return steepest;
  }

  void SplitOrSetAside(const SearchBox& box, int side) {
    const auto k = static_cast<std::size_t>(side);
    const Extended at = box[k].lo + (box[k].hi - box[k].lo) * SplitShare;
    if (Share(box, side) < limits_.minimumWidth || !(box[k].lo < at && at < box[k].hi)) {
      undecided_.push_back(box);
      return;
    }
    SearchBox lower = box, upper = box;
    lower[k].hi = at;
    upper[k].lo = at;
    Add(lower);
    Add(upper);
  }

  void Examine(SearchBox& box) {
    const BallBox balls = BallsOf(box);
    switch (WhereInDomain(parameters_, balls)) {
      case DomainPart::Outside: return;
      case DomainPart::Partly: SplitOrSetAside(box, DomainEdgeSide(box)); return;
      case DomainPart::Inside: break;
    }
    BallBox values;
    if (EncloseSystem(parameters_, balls, values, Precision))
      for (const Ball& value : values)
        if (!arb_contains_zero(value.get())) return;

    BallBox tested = Inflated(balls);
    if (WhereInDomain(parameters_, tested) != DomainPart::Inside) tested = balls;
    KrawczykResult test = KrawczykTest(parameters_, tested, Precision);
    if (test.outcome == KrawczykOutcome::Empty) return;
    if (test.outcome == KrawczykOutcome::ProvenUnique) {
      candidates_.push_back({std::move(test.image), std::move(tested)});
      return;
    }
    // Every root of the tested box lies in its image.
    if (test.reason == UndecidedReason::NoContraction) {
      for (std::size_t k = 0; k < 3; ++k) {
        const Ends image(test.image[k].get());
        box[k].lo = std::max(box[k].lo, ExtendedBound(image.lo.get(), Rounding::Down));
        box[k].hi = std::min(box[k].hi, ExtendedBound(image.hi.get(), Rounding::Up));
        if (box[k].lo > box[k].hi) return;
      }
      SplitOrSetAside(box, SteepestSide(box, BallsOf(box)));
      return;
    }
    SplitOrSetAside(box, SteepestSide(box, balls));
  }

  const SystemParameters& parameters_;
  SearchLimits limits_;
  Extended width_[3];
  std::priority_queue<Pending> queue_;
  std::vector<SearchBox> undecided_;
  std::vector<Candidate> candidates_;
  std::uint64_t examined_ = 0;
};

// Candidates that are the same root made one: those whose enclosures meet,
// one lying where the other is the only root.
std::vector<Candidate> Merged(std::vector<Candidate> candidates) {
  const auto lowerX1 = [](const Candidate& candidate) {
    Ends ends(candidate.enclosure[0].get());
    return arf_get_d(ends.lo.get(), ARF_RND_DOWN);
  };
  std::vector<std::pair<double, std::size_t>> order;
  for (std::size_t i = 0; i < candidates.size(); ++i) order.emplace_back(lowerX1(candidates[i]), i);
  std::sort(order.begin(), order.end());
  std::vector<bool> gone(candidates.size());
  std::vector<Candidate> merged;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::size_t i = order[at].second;
    if (gone[i]) continue;
    Candidate& root = candidates[i];
    const double upperX1 = [&] {
      Ends ends(root.enclosure[0].get());
      return arf_get_d(ends.hi.get(), ARF_RND_UP);
    }();
    for (std::size_t next = at + 1; next < order.size() && order[next].first <= upperX1; ++next) {
      Candidate& other = candidates[order[next].second];
      if (gone[order[next].second] || !Overlap(root.enclosure, other.enclosure)) continue;
      if (!Contains(other.unique, root.enclosure) && !Contains(root.unique, other.enclosure)) continue;
      for (std::size_t k = 0; k < 3; ++k)
        arb_intersection(root.enclosure[k].get(), root.enclosure[k].get(), other.enclosure[k].get(), Precision);
      gone[order[next].second] = true;
    }
    merged.push_back(std::move(root));
  }
  return merged;
}

bool ByMidpoints(const FoundRoot& first, const FoundRoot& second) {
  for (std::size_t k = 0; k < 3; ++k) {
    const int order = arf_cmp(arb_midref(first.enclosure[k].get()), arb_midref(second.enclosure[k].get()));
    if (order != 0) return order < 0;
  }
  return false;
}

bool ByLowerEnds(const SearchBox& first, const SearchBox& second) {
  for (std::size_t k = 0; k < 3; ++k)
    if (first[k].lo != second[k].lo) return first[k].lo < second[k].lo;
  return false;
}

}  // namespace

DomainPieces CutToDomain(const SystemParameters& parameters, const SearchBox& box) {
  DomainPieces result{DomainCut::Inside, {}};
  const Range& x2 = box[1];
  if (x2.hi <= 0) return {DomainCut::Outside, {}};
  SearchBox inside = box;
  if (x2.lo <= 0) {
    inside[1].lo = 0;
    result.cut = DomainCut::Cut;
  }
  // The parts of x1's and x3's ranges of each sign, without zero's side.
  struct Signed {
    bool has;
    Range range;
  };
  const auto part = [&](const Range& range, bool positive) {
    if (positive) return Signed{range.hi > 0, {std::max<Extended>(range.lo, 0), range.hi}};
    return Signed{range.lo < 0, {range.lo, std::min<Extended>(range.hi, 0)}};
  };
  for (int k : {0, 2})
    if (box[static_cast<std::size_t>(k)].lo <= 0 && box[static_cast<std::size_t>(k)].hi >= 0)
      result.cut = DomainCut::Cut;
  for (bool positive1 : {false, true})
    for (bool positive3 : {false, true}) {
      // x1*x3 > 0 needs one sign; on the integer path any signs will do.
      if (positive1 != positive3 && !parameters.IntegerPath()) continue;
      const Signed x1 = part(box[0], positive1), x3 = part(box[2], positive3);
      if (!x1.has || !x3.has) continue;
      result.pieces.push_back({x1.range, inside[1], x3.range});
    }
  if (result.pieces.empty()) result.cut = DomainCut::Outside;
  return result;
}

SearchResult SearchRoots(const SystemParameters& parameters, const SearchBox& box, const SearchLimits& limits) {
  const DomainPieces domain = CutToDomain(parameters, box);
  SearchResult result{domain.cut, {}, {}, 0};
  if (domain.cut == DomainCut::Outside) return result;

  Search search(parameters, box, domain.pieces, limits);
  search.Run();
  result.examined = search.Examined();
  result.undecided = std::move(search.Undecided());
  std::sort(result.undecided.begin(), result.undecided.end(), ByLowerEnds);

  for (Candidate& candidate : search.Candidates()) NarrowToRootDigits(parameters, candidate.enclosure);
  const ExactBox searched(box);
  for (Candidate& candidate : Merged(std::move(search.Candidates()))) {
    if (!Meets(candidate.enclosure, searched)) continue;
    const bool onBoundary = !InInterior(candidate.enclosure, searched);
    result.roots.push_back({std::move(candidate.enclosure), onBoundary});
  }
  std::sort(result.roots.begin(), result.roots.end(), ByMidpoints);
  return result;
}

}  // namespace newton3::verify
