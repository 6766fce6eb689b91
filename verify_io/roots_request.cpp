/*
 * Checks the command's texts and turns them into a request, then derives from it what the search
 * needs. ReadRootsRequest stops at the first fault with a message naming the option; CheckDomains
 * then tells a box that cannot be searched from one searched only in part, and LimitsOf sets the
 * deadline and the time reserved for writing.
 */
#include "verify_io/roots_request.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "basin/worker_threads.h"
#include "basin_io/basin_arguments.h"
#include "command/input_rules.h"
#include "command/whole_number.h"
#include "verify_io/roots_lines.h"

namespace newton3::verify {

using InputError = basin::BasinInputError;

namespace {

// Lines timed, in rounds: the fastest round is taken, so that a pause of
// the machine's is not.
constexpr int TimedLines = 4, TimedRounds = 5;

// The time an undecided line takes to write, twice over for the rest of the
// writing: measured on lines whose every end needs its digits, as deep
// boxes' do (the ends of `box`, each a unit in the last place inwards).
std::chrono::nanoseconds UndecidedLineTime(const SearchBox& box) {
  SearchBox inner = box;
  // Both new ends are computed from the old range before it is replaced.
  for (Range& range : inner) range = {std::nextafter(range.lo, range.hi), std::nextafter(range.hi, range.lo)};
  UndecidedLine(inner);  // the first sets up what the others reuse
  auto fastest = std::chrono::steady_clock::duration::max();
  for (int round = 0; round < TimedRounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int line = 0; line < TimedLines; ++line) UndecidedLine(inner);
    fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
  }
  // If the fastest round of 4 lines took 40 microseconds, each undecided box reserves 2 * 40 / 4 =
  // 20.
  return 2 * std::chrono::duration_cast<std::chrono::nanoseconds>(fastest) / TimedLines;
}

}  // namespace

RootsRequest ReadRootsRequest(const RootsTexts& texts, BoxSource source) {
  RootsRequest request;
  EquationParameters& parameters = request.parameters;
  parameters.a = basin::ReadReal("--a", texts.a);
  parameters.b = basin::ReadReal("--b", texts.b);
  parameters.c = basin::ReadReal("--c", texts.c);
  if (const auto undefined = UndefinedSystem(parameters.b, parameters.c))
    throw InputError((parameters.b == 0 ? "--b: " : "--c: ") + *undefined);
  // For any other source the request leaves here with no boxes, and LimitsOf allows for that.
  if (source == BoxSource::Texts) {
    if (texts.boxes.empty()) throw InputError("--box is required, once for each of x1, x2, x3 (or --boxes FILE)");
    TypedBox typed = ReadBox("--box", texts.boxes);
    request.boxes.push_back({typed.box, "--box", std::move(typed.ends)});
  }
  const std::optional<std::int32_t> maxBoxes = CountFromText(texts.maxBoxes);
  if (!maxBoxes)
    throw InputError("--max-boxes: '" + texts.maxBoxes + "' must be " +
                     WholeNumberRule(1, std::numeric_limits<std::int32_t>::max()));
  // Zero gets its own message, as it can be a well-formed count and still leave nothing to
  // examine.
  if (*maxBoxes < 1) throw InputError("--max-boxes: at least 1 box must be examined");
  request.maxBoxes = static_cast<std::uint64_t>(*maxBoxes);
  if (!texts.timeLimit.empty()) {
    const Extended seconds = basin::ReadReal("--time-limit", texts.timeLimit);
    // Written as a negated range, so that a value that compares false with everything, such as a
    // NaN, is refused too.
    if (!(seconds > 0 && seconds <= LongestTimeLimit))
      throw InputError("--time-limit: '" + texts.timeLimit + "' must be a number of seconds above 0 and at most " +
                       std::to_string(static_cast<long>(LongestTimeLimit)));
    request.timeLimit = static_cast<double>(seconds);
  }
  // A count of zero or less means that none was chosen, and the default is taken.
  request.jobs = texts.jobs > 0 ? texts.jobs : basin::DefaultJobs();
  return request;
}

DomainCheck CheckDomains(const SystemParameters& parameters, const std::vector<GivenBox>& boxes) {
  DomainCheck check;
  for (const GivenBox& given : boxes) {
    const std::string prefix = given.where == "--box" ? "" : given.where + ": ";
    switch (CutToDomain(parameters, given.box).cut) {
      case DomainCut::Outside:
        // One box outside refuses the whole request, even when an earlier box has already left a
        // note; callers must look at the refusal first.
        check.refusal = given.where + ": the box lies wholly outside the domain of the system (" +
                        DomainText(parameters) + ")";
        return check;
      case DomainCut::Cut:
        // Only the first box that is cut is noted, but the loop goes on, as a later box may still
        // lie wholly outside.
        if (!check.note)
          check.note = prefix + "the box reaches outside the domain of the system (" + DomainText(parameters) +
                       "): only the part inside is searched";
        break;
      case DomainCut::Inside: break;
    }
  }
  return check;
}

SearchLimits LimitsOf(const RootsRequest& request, std::chrono::steady_clock::time_point start) {
  SearchLimits limits;
  limits.maxBoxes = request.maxBoxes;
  limits.jobs = request.jobs;
  if (request.timeLimit) {
    // Counted from the caller's `start`, so time already spent since then, and the timing of lines
    // below, comes out of the limit.
    limits.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(*request.timeLimit));
    // The first box stands for all of them in the timing. Without a time limit nothing is measured
    // and the reserve stays 0.
    if (!request.boxes.empty()) limits.reservePerBox = UndecidedLineTime(request.boxes.front().box);
  }
  return limits;
}

}  // namespace newton3::verify
