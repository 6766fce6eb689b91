/*
 * Takes one root search from its texts to an exit code. The request is read and its boxes are
 * checked against the domain first, so bad input ends the run before any search or result line.
 * The search then runs under limits that take in the start time and, on a terminal, a progress
 * callback. Roots and undecided boxes go to `out` through one WriteFailure, while the notes, the
 * bar and the summary go to `err`.
 */
#include "cli/roots_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "basin_io/basin_arguments.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/progress_bar.h"
#include "cli/roots_boxes.h"
#include "cli/solve_run.h"
#include "verify/root_search.h"
#include "verify_io/roots_lines.h"
#include "verify_io/roots_search.h"

namespace newton3::cli {
namespace {

verify::RootsRequest ReadRequest(const RootsTexts& texts) {
  // An empty boxFile means that the boxes come from the texts; otherwise they are filled in below.
  const bool fromFile = !texts.boxFile.empty();
  verify::RootsRequest request =
      verify::ReadRootsRequest(texts, fromFile ? verify::BoxSource::File : verify::BoxSource::Texts);
  // Last: the options are refused before standard input is read.
  if (fromFile) request.boxes = ReadBoxFile(texts.boxFile);
  return request;
}

void Note(std::FILE* err, std::string_view message) {
  std::fprintf(err, "%s: roots: %s\n", ProgramName, EscapedText(message).c_str());
}

int Refuse(std::FILE* err, std::string_view message) {
  Note(err, message);
  return ExitUsage;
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
  verify::RootsRequest request;
  // Only BasinInputError becomes a usage message here; other exceptions pass on to the caller.
  try {
    request = ReadRequest(texts);
  } catch (const basin::BasinInputError& error) {
    return Refuse(err, error.what());
  }
  const verify::SystemParameters parameters(request.parameters);
  const verify::DomainCheck domain = verify::CheckDomains(parameters, request.boxes);
  if (domain.note) Note(err, *domain.note);
  if (domain.refusal) return Refuse(err, *domain.refusal);

  verify::SearchLimits limits = verify::LimitsOf(request, start);
  std::optional<ProgressBar> bar;
  if (isatty(fileno(err))) {
    bar.emplace(err, ProgressSteps);
    limits.progress = [&](const verify::SearchProgress& progress) {
      // The cast drops the fraction, so a decided share of 0.4567 shows as step 456 of 1000.
      bar->Show(static_cast<std::int64_t>(progress.decided * ProgressSteps), ProgressNote(progress));
    };
  }
  verify::SearchResult result;
  // The bar is cleared on both ways out, so that what is written to the terminal next does not
  // land on its line.
  try {
    result = verify::SearchGivenBoxes(parameters, request.boxes, limits);
  } catch (...) {
    if (bar) bar->Clear();
    throw;
  }
  if (bar) bar->Clear();
  if (result.outOfTime) Note(err, verify::OutOfTimeNote);

  WriteFailure failure;
  // A failed write does not stop these loops; `failure` keeps the first error until the flush
  // reports it.
  for (const verify::FoundRoot& root : result.roots) failure.WriteLine(out, verify::RootLine(root));
  for (const verify::SearchBox& box : result.undecided) failure.WriteLine(out, verify::UndecidedLine(box));
  // The time covers the writing, to the last line.
  const std::error_code writeError = failure.Flush({out});
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  Note(err, verify::SummaryNote(result, elapsed.count()));
  if (writeError) {
    std::fprintf(err, "%s: %s\n", ProgramName, EscapedText(writeError.message()).c_str());
    return ExitFailure;
  }
  // Reached only when the lines were written, so a write failure outranks undecided boxes in the
  // exit code.
  return result.undecided.empty() ? ExitSuccess : ExitUnproven;
}

}  // namespace newton3::cli
