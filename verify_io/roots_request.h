// What roots is asked, as the command line and the Python module take it:
// the texts read into the parameters, the boxes and the search's limits,
// and the boxes held against the system's domain.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command/input_defaults.h"
#include "core/equation_parameters.h"
#include "verify/root_search.h"
#include "verify/system_balls.h"
#include "verify_io/box_texts.h"

namespace newton3::verify {

// The longest time limit, in seconds (some 30 years): any longer is no
// limit, and would overflow the clock.
inline constexpr double LongestTimeLimit = 1e9;

// As typed, under the command line's option names; the parameters default
// to the window's.
struct RootsTexts {
  std::string a{DefaultInputTexts.a}, b{DefaultInputTexts.b}, c{DefaultInputTexts.c};
  std::vector<std::string> boxes;  // --box NAME=LO:HI, once for each of x1, x2, x3
  std::string maxBoxes = "1000000";
  std::string timeLimit;  // --time-limit SECONDS; empty: none
  int jobs = 0;           // threads; 0: one per processor
};

struct RootsRequest {
  EquationParameters parameters{};
  std::vector<GivenBox> boxes;  // none when they come from a file
  std::uint64_t maxBoxes = 0;
  std::optional<double> timeLimit;  // seconds
  int jobs = 1;
};

// Where the boxes come from: the --box texts, or a file of boxes that the
// caller reads once the rest has been read (the command line's --boxes).
enum class BoxSource { Texts, File };

// Reads the texts (the numbers as everywhere, with the decimal separator in
// force; a box by ReadBox, as "--box"), in the order of the fields.  Raises
// basin::BasinInputError, its message naming the option, for a text that
// does not read, b or c = 0, no --box from Texts, a bad box, a budget below
// 1 or past a 32-bit count, a time limit not above 0 or above
// LongestTimeLimit.
RootsRequest ReadRootsRequest(const RootsTexts& texts, BoxSource source = BoxSource::Texts);

// How the boxes lie against the domain, as messages: `refusal` for the first
// box that lies wholly outside ("--box: the box lies wholly outside the
// domain of the system (...)"), which leaves nothing to search; `note` for
// the first before it that reaches outside, whose part inside alone is
// searched.  Neither when every box lies inside.
struct DomainCheck {
  std::optional<std::string> note;
  std::optional<std::string> refusal;
};
DomainCheck CheckDomains(const SystemParameters& parameters, const std::vector<GivenBox>& boxes);

// The request's limits for a search that started at `start`; no progress.
// With a time limit, the time that writing an undecided line takes here,
// measured on lines of the first box's size, is kept back for each box that
// would be left undecided.
SearchLimits LimitsOf(const RootsRequest& request, std::chrono::steady_clock::time_point start);

}  // namespace newton3::verify
