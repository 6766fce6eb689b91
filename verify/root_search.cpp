#include "verify/root_search.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "basin/worker_threads.h"
#include "verify/decimal_texts.h"
#include "verify/exact_extended.h"
#include "verify/krawczyk.h"
#include "verify/newton_point.h"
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
// A box too small to split is tested again at most this often while its
// Krawczyk image keeps shrinking it.
constexpr int SettleRounds = 8;
// A box too small to split is split on, when a root near it is proven but
// does not decide it, down to this share of the minimum width.
constexpr double SettleFloorShare = 0x1p-16;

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

// True when the box lies in `outer`, faces included.
bool Within(const BallBox& box, const ExactBox& outer) {
  for (int k = 0; k < 3; ++k) {
    const Ends inner(box[static_cast<std::size_t>(k)].get());
    if (arf_cmp(inner.lo.get(), outer.ends[k].lo.get()) < 0 || arf_cmp(inner.hi.get(), outer.ends[k].hi.get()) > 0)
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

// What examining one box decided: a function of the box alone, so that boxes
// can be examined on any thread in any order.
struct Outcome {
  std::vector<SearchBox> children;  // still to examine
  std::vector<Candidate> candidates;
  std::vector<SearchBox> undecided;  // set aside
};

// A box to examine, with the searched box it comes from and its size: the
// largest share of that box's side.
struct Pending {
  SearchBox box;
  std::size_t origin;
  Extended size;
  enum class State { Waiting, Running, Done } state = State::Waiting;
  Outcome outcome;
};

// Largest first, as a heap orders them.
bool Smaller(const std::unique_ptr<Pending>& first, const std::unique_ptr<Pending>& second) {
  return first->size < second->size;
}

// A thread looks this many boxes per thread deep into the heap for one to
// examine ahead of its turn.
constexpr std::size_t LookAhead = 4;

// Uniqueness boxes by the lower end of x1, in classes of their width in x1
// by powers of two, so that those that may hold a box are found without
// trying them all, however many and however wide.  The doubles only narrow
// down which to try, with room for their rounding.
class UniquenessIndex {
 public:
  // Keeps a copy of `unique`.
  void Add(const BallBox& unique) {
    const Ends x1(unique[0].get());
    const double lo = arf_get_d(x1.lo.get(), ARF_RND_DOWN), hi = arf_get_d(x1.hi.get(), ARF_RND_UP);
    const double width = hi - lo;
    const int widthClass = width > 0 ? std::ilogb(width) : NoWidth;
    classes_[widthClass].emplace(lo, Entry{hi, unique});
  }

  // True when one of the boxes holds `box`.
  bool Holds(const BallBox& box) const {
    const Ends x1(box[0].get());
    const double lo = arf_get_d(x1.lo.get(), ARF_RND_DOWN), hi = arf_get_d(x1.hi.get(), ARF_RND_UP);
    const double loAbove = std::nextafter(lo, INFINITY), hiBelow = std::nextafter(hi, -INFINITY);
    for (const auto& [widthClass, entries] : classes_) {
      // No box of the class is wider than this.
      const double widest = widthClass == NoWidth ? 0 : std::ldexp(1.0, widthClass + 1);
      const double farthest = std::nextafter(std::nextafter(lo, -INFINITY) - widest, -INFINITY);
      for (auto at = entries.lower_bound(farthest); at != entries.end() && at->first <= loAbove; ++at)
        if (at->second.hi >= hiBelow && Contains(at->second.unique, box)) return true;
    }
    return false;
  }

 private:
  static constexpr int NoWidth = std::numeric_limits<int>::min();
  struct Entry {
    double hi;
    BallBox unique;
  };
  std::map<int, std::multimap<double, Entry>> classes_;
};

// A double at or below x, and one at or above it.
double DoubleBelow(Extended x) { return std::nextafter(static_cast<double>(x), -INFINITY); }
double DoubleAbove(Extended x) { return std::nextafter(static_cast<double>(x), INFINITY); }

// Candidates by the lower end of their enclosure's x1, so that those that
// may meet a box are found without trying them all.  Doubles only narrow
// down which to try, with room for their rounding.
class RootsByX1 {
 public:
  explicit RootsByX1(const std::vector<Candidate>& roots) : bounds_(roots.size()) {
    for (std::size_t i = 0; i < roots.size(); ++i) {
      for (std::size_t k = 0; k < 3; ++k) {
        const Ends ends(roots[i].enclosure[k].get());
        bounds_[i][k] = {arf_get_d(ends.lo.get(), ARF_RND_FLOOR), arf_get_d(ends.hi.get(), ARF_RND_CEIL)};
      }
      order_.emplace_back(bounds_[i][0].first, i);
      widest_ = std::fmax(widest_, std::nextafter(bounds_[i][0].second - bounds_[i][0].first, INFINITY));
    }
    std::sort(order_.begin(), order_.end());
  }

  // Calls visit(i) for every candidate whose enclosure meets the box, and
  // some that do not.
  template <class Visit>
  void ForEachMeeting(const SearchBox& box, Visit visit) const {
    std::array<std::pair<double, double>, 3> outer;
    for (std::size_t k = 0; k < 3; ++k) outer[k] = {DoubleBelow(box[k].lo), DoubleAbove(box[k].hi)};
    const double farthest = std::nextafter(outer[0].first - widest_, -INFINITY);
    for (auto at = std::lower_bound(order_.begin(), order_.end(), std::pair{farthest, std::size_t{0}});
         at != order_.end() && at->first <= outer[0].second; ++at) {
      const auto& inner = bounds_[at->second];
      bool meets = true;
      for (std::size_t k = 0; k < 3; ++k)
        meets = meets && inner[k].second >= outer[k].first && inner[k].first <= outer[k].second;
      if (meets) visit(at->second);
    }
  }

 private:
  // Each candidate's enclosure, each side rounded outwards to doubles.
  std::vector<std::array<std::pair<double, double>, 3>> bounds_;
  std::vector<std::pair<double, std::size_t>> order_;
  double widest_ = 0;  // at or above the width of every enclosure's x1, in doubles
};

class Search {
 public:
  Search(const SystemParameters& parameters, const std::vector<SearchBox>& boxes,
         const std::vector<std::vector<SearchBox>>& pieces, const SearchLimits& limits)
      : parameters_(parameters), limits_(limits), jobs_(std::max(limits.jobs, 1)) {
    double largestLog = -INFINITY;
    for (const SearchBox& box : boxes) {
      std::array<Extended, 3> width;
      double logVolume = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        width[k] = box[k].hi - box[k].lo;
        logVolume += static_cast<double>(std::log(width[k]));  // a width past double's range too
      }
      widths_.push_back(width);
      logVolumes_.push_back(logVolume);
      largestLog = std::fmax(largestLog, logVolume);
    }
    // Each searched box's volume as a share of the largest's, so that
    // volumes of any size add up.
    for (double& logVolume : logVolumes_) logVolume -= largestLog;
    for (std::size_t origin = 0; origin < pieces.size(); ++origin)
      for (const SearchBox& piece : pieces[origin]) Add(piece, origin);
    total_ = pending_;
  }

  // Examines boxes until all are decided, the budget is spent or the
  // deadline has come.
  void Run() {
    const auto work = [this](int, basin::WorkerGroup& group) { Work(group); };
    if (limits_.progress) {
      basin::RunWorkers(jobs_, work, [this] { limits_.progress(Progress()); },
                        limits_.progressPeriod);
    } else {
      basin::RunWorkers(jobs_, work);
    }
    for (const std::unique_ptr<Pending>& pending : heap_) undecided_.push_back(pending->box);
    heap_.clear();
  }

  std::uint64_t Examined() const { return examined_; }
  bool OutOfTime() const { return outOfTime_; }
  std::vector<SearchBox>& Undecided() { return undecided_; }
  std::vector<Candidate>& Candidates() { return candidates_; }

 private:
  SearchProgress Progress() {
    const std::lock_guard lock(mutex_);
    const double decided = total_ > 0 ? 1 - (pending_ + setAside_) / total_ : 1;
    // The volumes' roundings may take it a little out of range.
    return {examined_, distinct_, decided >= 0 ? std::fmin(decided, 1) : 0};
  }

  void Add(const SearchBox& box, std::size_t origin) {
    heap_.push_back(std::make_unique<Pending>(Pending{box, origin, Size(box, origin), Pending::State::Waiting, {}}));
    std::push_heap(heap_.begin(), heap_.end(), Smaller);
    pending_ += Volume(box, origin);
  }

  // The box's volume as a share of the largest searched box's.
  double Volume(const SearchBox& box, std::size_t origin) const {
    double share = std::exp(logVolumes_[origin]);
    for (int k = 0; k < 3; ++k) share *= static_cast<double>(Share(box, origin, k));
    return share;
  }

  bool Stopped() {
    if (heap_.empty() || examined_ >= limits_.maxBoxes) return true;
    // Time is kept back for writing the line of each box that would be
    // left undecided.
    const auto left = static_cast<std::chrono::nanoseconds::rep>(heap_.size() + undecided_.size());
    if (limits_.deadline && std::chrono::steady_clock::now() + limits_.reservePerBox * left >= *limits_.deadline)
      outOfTime_ = true;
    return outOfTime_;
  }

  // Takes the outcomes at the top of the heap, in the order one thread
  // would take them.
  void Commit() {
    while (!Stopped() && heap_.front()->state == Pending::State::Done) {
      std::pop_heap(heap_.begin(), heap_.end(), Smaller);
      const std::unique_ptr<Pending> taken = std::move(heap_.back());
      heap_.pop_back();
      Pending& done = *taken;
      ++examined_;
      pending_ -= Volume(done.box, done.origin);
      for (const SearchBox& child : done.outcome.children) Add(child, done.origin);
      for (Candidate& candidate : done.outcome.candidates) {
        if (!provenBefore_.Holds(candidate.enclosure)) ++distinct_;
        candidates_.push_back(std::move(candidate));
        provenBefore_.Add(candidates_.back().unique);
      }
      for (const SearchBox& box : done.outcome.undecided) {
        setAside_ += Volume(box, done.origin);
        undecided_.push_back(box);
      }
    }
  }

  void Work(basin::WorkerGroup& group) {
    try {
      WorkUntilStopped(group);
    } catch (...) {
      // The others may be waiting for this one's outcome: it will not come.
      {
        const std::lock_guard lock(mutex_);
        failed_ = true;
      }
      changed_.notify_all();
      throw;
    }
  }

  void WorkUntilStopped(basin::WorkerGroup& group) {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (failed_ || group.Failed()) return;
      Commit();
      if (Stopped()) {
        changed_.notify_all();
        return;
      }
      const std::size_t ahead = std::min(heap_.size(), LookAhead * static_cast<std::size_t>(jobs_));
      Pending* next = nullptr;
      for (std::size_t at = 0; at < ahead && !next; ++at)
        if (heap_[at]->state == Pending::State::Waiting) next = heap_[at].get();
      if (!next) {
        if (limits_.deadline)
          changed_.wait_until(lock, *limits_.deadline);
        else
          changed_.wait(lock);
        continue;
      }
      next->state = Pending::State::Running;
      const SearchBox box = next->box;
      const std::size_t origin = next->origin;
      lock.unlock();
      Outcome outcome = Examine(box, origin);
      lock.lock();
      // Only an outcome taken removes a box from the heap: this one is still there.
      next->outcome = std::move(outcome);
      next->state = Pending::State::Done;
      changed_.notify_all();
    }
  }

  Extended Share(const SearchBox& box, std::size_t origin, int k) const {
    const auto side = static_cast<std::size_t>(k);
    return (box[side].hi - box[side].lo) / widths_[origin][side];
  }

  Extended Size(const SearchBox& box, std::size_t origin) const {
    return std::max({Share(box, origin, 0), Share(box, origin, 1), Share(box, origin, 2)});
  }

  int WidestOf(const SearchBox& box, std::size_t origin, const bool (&candidates)[3]) const {
    int widest = -1;
    for (int k = 0; k < 3; ++k)
      if (candidates[k] && (widest < 0 || Share(box, origin, k) > Share(box, origin, widest))) widest = k;
    return widest;
  }

  // A box partly outside the domain is split where it meets the domain's
  // edge, which only that narrows down.
  int DomainEdgeSide(const SearchBox& box, std::size_t origin) const {
    const auto reachesZero = [](const Range& range) { return range.lo <= 0 && range.hi >= 0; };
    const bool edges[3] = {reachesZero(box[0]), box[1].lo <= 0, reachesZero(box[2])};
    const int side = WidestOf(box, origin, edges);
    if (side >= 0) return side;
    const bool all[3] = {true, true, true};
    return WidestOf(box, origin, all);
  }

  // The side over which f varies most: the largest of |J(X)| by column
  // times the side's width.
  int SteepestSide(const SearchBox& box, std::size_t origin, const BallBox& balls) const {
    const bool all[3] = {true, true, true};
    BallMatrix jacobian;
    if (!EncloseJacobian(parameters_, balls, jacobian, Precision)) return WidestOf(box, origin, all);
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

  void SplitOrSettle(const SearchBox& box, std::size_t origin, int side, Outcome& outcome) const {
    const auto k = static_cast<std::size_t>(side);
    const Extended at = box[k].lo + (box[k].hi - box[k].lo) * SplitShare;
    if (Share(box, origin, side) < limits_.minimumWidth || !(box[k].lo < at && at < box[k].hi)) {
      Settle(box, origin, outcome);
      return;
    }
    SearchBox lower = box, upper = box;
    lower[k].hi = at;
    upper[k].lo = at;
    outcome.children.push_back(lower);
    outcome.children.push_back(upper);
  }

  // True when the enclosure of some fi over the box excludes 0: the box
  // holds no root, whatever the other equations give, even those that
  // cannot be enclosed over it.
  bool SomeEquationExcludesZero(const BallBox& balls) const {
    BallBox values;
    EncloseEquations(parameters_, balls, values, Precision);
    for (const Ball& value : values)
      if (arb_is_finite(value.get()) && !arb_contains_zero(value.get())) return true;
    return false;
  }

  // How a test of a box inside the domain ended.
  enum class Tested { Decided, Cut, Undecided };

  // The box decided by the enclosure of f over it or by the Krawczyk test,
  // or cut to its Krawczyk image (which holds every root of it).
  Tested Test(SearchBox& box, const BallBox& balls, Outcome& outcome) const {
    if (SomeEquationExcludesZero(balls)) return Tested::Decided;
    BallBox tested = Inflated(balls);
    if (WhereInDomain(parameters_, tested) != DomainPart::Inside) tested = balls;
    KrawczykResult test = KrawczykTest(parameters_, tested, Precision);
    if (test.outcome == KrawczykOutcome::Empty) return Tested::Decided;
    if (test.outcome == KrawczykOutcome::ProvenUnique) {
      outcome.candidates.push_back({std::move(test.image), std::move(tested)});
      return Tested::Decided;
    }
    if (test.reason != UndecidedReason::NoContraction) return Tested::Undecided;
    for (std::size_t k = 0; k < 3; ++k) {
      const Ends image(test.image[k].get());
      box[k].lo = std::max(box[k].lo, ExtendedBound(image.lo.get(), Rounding::Down));
      box[k].hi = std::min(box[k].hi, ExtendedBound(image.hi.get(), Rounding::Up));
      if (box[k].lo > box[k].hi) return Tested::Decided;
    }
    return Tested::Cut;
  }

  Outcome Examine(SearchBox box, std::size_t origin) const {
    Outcome outcome;
    const BallBox balls = BallsOf(box);
    switch (WhereInDomain(parameters_, balls)) {
      case DomainPart::Outside: return outcome;
      case DomainPart::Partly:
        if (!SomeEquationExcludesZero(balls)) SplitOrSettle(box, origin, DomainEdgeSide(box, origin), outcome);
        return outcome;
      case DomainPart::Inside: break;
    }
    switch (Test(box, balls, outcome)) {
      case Tested::Decided: break;
      case Tested::Cut: SplitOrSettle(box, origin, SteepestSide(box, origin, BallsOf(box)), outcome); break;
      case Tested::Undecided: SplitOrSettle(box, origin, SteepestSide(box, origin, balls), outcome); break;
    }
    return outcome;
  }

  // A box too small to split: tested again while its Krawczyk image shrinks
  // it, then a root near it proven from the point Newton's iteration reaches
  // from its middle, as verify proves one.  The box is decided when that
  // root's uniqueness box holds it; otherwise it is split where that box
  // falls shortest of it, down to a floor far below the minimum width, off
  // the root's coordinate so that the root lies inside one half.
  void Settle(SearchBox box, std::size_t origin, Outcome& outcome) const {
    for (int round = 0; round < SettleRounds; ++round) {
      const BallBox balls = BallsOf(box);
      if (WhereInDomain(parameters_, balls) != DomainPart::Inside) break;
      const SearchBox before = box;
      const Tested tested = Test(box, balls, outcome);
      if (tested == Tested::Decided) return;
      if (tested == Tested::Undecided || !ShrankEnough(before, box)) break;
    }
    const BallBox balls = BallsOf(box);
    if (const std::optional<NewtonPoint> point = NewtonPointOf(parameters_, balls)) {
      ProofAttempt attempt = ProveRootNear(parameters_, point->x);
      if (attempt.proof) {
        BallBox unique;
        for (std::size_t k = 0; k < 3; ++k) {
          SetExactExtended(unique[k].get(), point->x[k]);
          arb_add_error(unique[k].get(), attempt.proof->uniquenessRadius[k].get());
        }
        // Decisions rest on this box: proven here as it is, or the enclosure,
        // which holds the root alone, stands in for it.
        if (KrawczykTest(parameters_, unique, Precision).outcome != KrawczykOutcome::ProvenUnique)
          unique = attempt.proof->enclosure;
        const bool holds = Contains(unique, balls);
        const int side = ShortestCover(box, unique);
        const Extended at = SplitOffRoot(box[static_cast<std::size_t>(side)], attempt.proof->enclosure[static_cast<std::size_t>(side)]);
        outcome.candidates.push_back({std::move(attempt.proof->enclosure), std::move(unique)});
        if (holds) return;
        if (Share(box, origin, side) >= limits_.minimumWidth * SettleFloorShare) {
          const auto k = static_cast<std::size_t>(side);
          if (box[k].lo < at && at < box[k].hi) {
            SearchBox lower = box, upper = box;
            lower[k].hi = at;
            upper[k].lo = at;
            outcome.children.push_back(lower);
            outcome.children.push_back(upper);
            return;
          }
        }
      }
    }
    outcome.undecided.push_back(box);
  }

  // The side where the uniqueness box covers the least share of the box.
  static int ShortestCover(const SearchBox& box, const BallBox& unique) {
    int shortest = 0;
    double least = INFINITY;
    for (std::size_t k = 0; k < 3; ++k) {
      const double cover = 2 * mag_get_d(arb_radref(unique[k].get())) / static_cast<double>(box[k].hi - box[k].lo);
      if (cover < least) least = cover, shortest = static_cast<int>(k);
    }
    return shortest;
  }

  // The split point of the range, moved past the root's enclosure when it
  // falls within it.
  static Extended SplitOffRoot(const Range& range, const Ball& root) {
    const Extended at = range.lo + (range.hi - range.lo) * SplitShare;
    const Ends ends(root.get());
    const Extended rootLo = ExtendedBound(ends.lo.get(), Rounding::Down);
    const Extended rootHi = ExtendedBound(ends.hi.get(), Rounding::Up);
    if (at < rootLo || at > rootHi) return at;
    return std::nextafter(rootHi, range.hi);
  }

  // Some side at most halved: testing once more is worth it.
  static bool ShrankEnough(const SearchBox& before, const SearchBox& after) {
    for (std::size_t k = 0; k < 3; ++k)
      if (after[k].hi - after[k].lo <= (before[k].hi - before[k].lo) / 2) return true;
    return false;
  }

  const SystemParameters& parameters_;
  const SearchLimits& limits_;
  const int jobs_;
  std::vector<std::array<Extended, 3>> widths_;
  std::vector<double> logVolumes_;

  std::mutex mutex_;  // guards all below
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Pending>> heap_;
  std::vector<SearchBox> undecided_;
  std::vector<Candidate> candidates_;
  UniquenessIndex provenBefore_;  // the candidates' uniqueness boxes
  std::uint64_t distinct_ = 0;    // candidates not inside an earlier one's uniqueness box
  std::uint64_t examined_ = 0;
  bool outOfTime_ = false;
  bool failed_ = false;  // a thread raised
  double total_ = 0, pending_ = 0, setAside_ = 0;  // volumes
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
  return SearchRootsInBoxes(parameters, {box}, limits);
}

SearchResult SearchRootsInBoxes(const SystemParameters& parameters, const std::vector<SearchBox>& boxes,
                                const SearchLimits& limits) {
  SearchResult result{DomainCut::Inside, {}, {}, 0, false};
  std::vector<std::vector<SearchBox>> pieces;
  bool inside = false, outside = false;
  for (const SearchBox& box : boxes) {
    DomainPieces domain = CutToDomain(parameters, box);
    inside = inside || domain.cut != DomainCut::Outside;
    outside = outside || domain.cut != DomainCut::Inside;
    pieces.push_back(std::move(domain.pieces));
  }
  result.cut = !inside ? DomainCut::Outside : outside ? DomainCut::Cut : DomainCut::Inside;
  if (!inside) return result;

  Search search(parameters, boxes, pieces, limits);
  search.Run();
  result.examined = search.Examined();
  result.outOfTime = search.OutOfTime();
  std::vector<Candidate>& candidates = search.Candidates();

  // A box set aside that a proven root's uniqueness box holds is decided:
  // that root, listed, is the only one it can hold.
  UniquenessIndex index;
  for (const Candidate& candidate : candidates) index.Add(candidate.unique);
  for (const SearchBox& undecided : search.Undecided())
    if (!index.Holds(BallsOf(undecided))) result.undecided.push_back(undecided);
  std::sort(result.undecided.begin(), result.undecided.end(), ByLowerEnds);

  for (Candidate& candidate : candidates) NarrowToRootDigits(parameters, candidate.enclosure);
  std::vector<Candidate> roots = Merged(std::move(candidates));
  const RootsByX1 byX1(roots);
  // Of each root: whether it meets a searched box, lies in the interior of
  // one, lies in a box set aside.
  std::vector<char> meets(roots.size()), inInterior(roots.size()), setAside(roots.size());
  for (const SearchBox& box : boxes) {
    const ExactBox exact(box);
    byX1.ForEachMeeting(box, [&](std::size_t i) {
      meets[i] = meets[i] || Meets(roots[i].enclosure, exact);
      inInterior[i] = inInterior[i] || InInterior(roots[i].enclosure, exact);
    });
  }
  // A root that lies in a box set aside is left to the search that goes on
  // from there, which lists it; listed here too, it would be listed twice.
  for (const SearchBox& box : result.undecided) {
    std::optional<ExactBox> exact;
    byX1.ForEachMeeting(box, [&](std::size_t i) {
      if (setAside[i]) return;
      if (!exact) exact.emplace(box);
      setAside[i] = Within(roots[i].enclosure, *exact);
    });
  }
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (meets[i] && !setAside[i]) result.roots.push_back({std::move(roots[i].enclosure), !inInterior[i]});
  std::sort(result.roots.begin(), result.roots.end(), ByMidpoints);
  return result;
}

}  // namespace newton3::verify
