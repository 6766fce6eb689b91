#include "cli/roots_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "basin/worker_threads.h"
#include "basin_io/basin_arguments.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/progress_bar.h"
#include "cli/roots_boxes.h"
#include "cli/solve_run.h"
#include "command/decimal_separator.h"
#include "command/input_rules.h"
#include "command/whole_number.h"
#include "verify/decimal_texts.h"
#include "verify/exact_decimal.h"
#include "verify/proof_report.h"
#include "verify/root_search.h"

namespace newton3::cli {
namespace {

using basin::CoordinateNames;
using verify::DomainCut;

struct Request {
  EquationParameters parameters{};
  std::vector<GivenBox> boxes;
  std::uint64_t maxBoxes = 0;
  std::optional<double> timeLimit;  // seconds
};

// roots' bad input is the basin reader's: one kind, the option named first.
using InputError = basin::BasinInputError;

Request ReadRequest(const RootsTexts& texts) {
  Request request;
  EquationParameters& parameters = request.parameters;
  parameters.a = basin::ReadReal("--a", texts.a);
  parameters.b = basin::ReadReal("--b", texts.b);
  parameters.c = basin::ReadReal("--c", texts.c);
  if (const auto undefined = verify::UndefinedSystem(parameters.b, parameters.c))
    throw InputError((parameters.b == 0 ? "--b: " : "--c: ") + *undefined);
  if (texts.boxFile.empty() && texts.boxes.empty())
    throw InputError("--box is required, once for each of x1, x2, x3 (or --boxes FILE)");
  if (texts.boxFile.empty()) request.boxes.push_back({ReadBox("--box", texts.boxes), "--box"});
  const std::optional<std::int32_t> maxBoxes = CountFromText(texts.maxBoxes);
  if (!maxBoxes)
    throw InputError("--max-boxes: '" + texts.maxBoxes + "' must be " +
                     WholeNumberRule(1, std::numeric_limits<std::int32_t>::max()));
  if (*maxBoxes < 1) throw InputError("--max-boxes: at least 1 box must be examined");
  request.maxBoxes = static_cast<std::uint64_t>(*maxBoxes);
  if (!texts.timeLimit.empty()) {
    const Extended seconds = basin::ReadReal("--time-limit", texts.timeLimit);
    if (!(seconds > 0 && seconds <= LongestTimeLimit))
      throw InputError("--time-limit: '" + texts.timeLimit + "' must be a number of seconds above 0 and at most " +
                       std::to_string(static_cast<long>(LongestTimeLimit)));
    request.timeLimit = static_cast<double>(seconds);
  }
  // Last: the options are refused before standard input is read.
  if (!texts.boxFile.empty()) request.boxes = ReadBoxFile(texts.boxFile);
  return request;
}

std::string RootLine(const verify::FoundRoot& root) {
  const verify::WrittenRoot written = verify::WriteRoot(root.enclosure);
  std::string line = root.onBoundary ? "proven-boundary" : "proven";
  for (const std::string& component : written.components) line += '\t' + component;
  return line + '\t' + written.radius;
}

std::string UndecidedLine(const verify::SearchBox& box) {
  std::string line = "undecided";
  for (std::size_t k = 0; k < 3; ++k)
    line += '\t' + std::string(CoordinateNames[k]) + '=' + verify::EndText(box[k].lo, verify::Rounding::Down) +
            ':' + verify::EndText(box[k].hi, verify::Rounding::Up);
  return line;
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  for (char& c : text)
    if (c == '.') c = DecimalSeparatorChar;
  return text;
}

void Note(std::FILE* err, const std::string& message) {
  std::fprintf(err, "%s: roots: %s\n", ProgramName, EscapedText(message).c_str());
}

int Refuse(std::FILE* err, const std::string& message) {
  Note(err, message);
  return ExitUsage;
}

// The note on the first box that reaches outside the domain, or the
// refusal of one that lies wholly outside.  Returns false when refused.
bool CheckDomains(const verify::SystemParameters& parameters, const std::vector<GivenBox>& boxes, std::FILE* err) {
  bool noted = false;
  for (const GivenBox& given : boxes) {
    const std::string prefix = given.where == "--box" ? "" : given.where + ": ";
    switch (verify::CutToDomain(parameters, given.box).cut) {
      case DomainCut::Outside:
        Refuse(err, given.where + ": the box lies wholly outside the domain of the system (" +
                        verify::DomainText(parameters) + ")");
        return false;
      case DomainCut::Cut:
        if (!noted)
          Note(err, prefix + "the box reaches outside the domain of the system (" + verify::DomainText(parameters) +
                        "): only the part inside is searched");
        noted = true;
        break;
      case DomainCut::Inside: break;
    }
  }
  return true;
}

// "  boxes examined: N; roots proven: M" after the bar.
std::string ProgressNote(const verify::SearchProgress& progress) {
  return "  boxes examined: " + std::to_string(progress.examined) + "; roots proven: " +
         std::to_string(progress.proven);
}

// The progress bar's steps: the share decided in thousandths.
constexpr std::int64_t ProgressSteps = 1000;

}  // namespace

int RunRoots(const RootsTexts& texts, std::FILE* out, std::FILE* err) {
  const auto start = std::chrono::steady_clock::now();
  Request request;
  try {
    request = ReadRequest(texts);
  } catch (const InputError& error) {
    return Refuse(err, error.what());
  }
  const verify::SystemParameters parameters(request.parameters);
  if (!CheckDomains(parameters, request.boxes, err)) return ExitUsage;

  verify::SearchLimits limits;
  limits.maxBoxes = request.maxBoxes;
  limits.jobs = texts.jobs > 0 ? texts.jobs : basin::DefaultJobs();
  if (request.timeLimit)
    limits.deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(*request.timeLimit));
  std::optional<ProgressBar> bar;
  if (isatty(fileno(err))) {
    bar.emplace(err, ProgressSteps);
    limits.progress = [&](const verify::SearchProgress& progress) {
      bar->Show(static_cast<std::int64_t>(progress.decided * ProgressSteps), ProgressNote(progress));
    };
  }
  std::vector<verify::SearchBox> boxes;
  for (const GivenBox& given : request.boxes) boxes.push_back(given.box);
  verify::SearchResult result;
  try {
    result = verify::SearchRootsInBoxes(parameters, boxes, limits);
  } catch (...) {
    if (bar) bar->Clear();
    throw;
  }
  if (bar) bar->Clear();
  if (result.outOfTime)
    Note(err, "--time-limit: the time ran out: the boxes not yet decided are listed as undecided");

  WriteFailure failure;
  for (const verify::FoundRoot& root : result.roots) failure.WriteLine(out, RootLine(root));
  for (const verify::SearchBox& box : result.undecided) failure.WriteLine(out, UndecidedLine(box));
  // The time covers the writing, to the last line.
  const std::error_code writeError = failure.Flush({out});
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  Note(err, "proven roots: " + std::to_string(result.roots.size()) +
                "; undecided boxes: " + std::to_string(result.undecided.size()) +
                "; boxes examined: " + std::to_string(result.examined) + "; " + SecondsText(elapsed.count()) + " s");
  if (writeError) {
    std::fprintf(err, "%s: %s\n", ProgramName, EscapedText(writeError.message()).c_str());
    return ExitFailure;
  }
  return result.undecided.empty() ? ExitSuccess : ExitUnproven;
}

}  // namespace newton3::cli
