#include "cli/roots_run.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "basin_io/basin_arguments.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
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
  verify::SearchBox box{};
  std::uint64_t maxBoxes = 0;
};

// roots' bad input is the basin reader's: one kind, the option named first.
using InputError = basin::BasinInputError;

// The box means the real numbers its texts name: each end is read outwards
// from its exact value, so that the searched box holds the typed one.
verify::SearchBox ReadBox(const std::vector<std::string>& texts) {
  verify::SearchBox box{};
  bool given[3] = {};
  for (const std::string& text : texts) {
    const basin::GridAxis axis = basin::ReadCoordinateRange("--box", text);
    const auto ends = basin::SplitRange(std::string_view(text).substr(text.find('=') + 1));
    const auto k = static_cast<std::size_t>(axis.coordinate);
    const std::string name(CoordinateNames[k]);
    if (given[k]) throw InputError("--box: " + name + " is given twice");
    given[k] = true;
    // Empty and reversed are told from the exact values; too wide, from the
    // ends read outwards.
    const verify::ExactDecimal lo(ends->first), hi(ends->second);
    const int order = Compare(lo, hi);
    if (order >= 0)
      basin::FailRange("--box", text, order == 0 ? basin::GridFault::EmptyRange : basin::GridFault::ReversedRange);
    const basin::GridAxis outwards{axis.coordinate, lo.Below(), hi.Above()};
    if (const auto fault = basin::CheckRange(outwards)) basin::FailRange("--box", text, *fault);
    box[k] = {outwards.lo, outwards.hi};
  }
  for (std::size_t k = 0; k < 3; ++k)
    if (!given[k]) {
      const std::string name(CoordinateNames[k]);
      throw InputError("--box: " + name + " has no range: give --box " + name + "=LO:HI");
    }
  return box;
}

Request ReadRequest(const RootsTexts& texts) {
  Request request;
  EquationParameters& parameters = request.parameters;
  parameters.a = basin::ReadReal("--a", texts.a);
  parameters.b = basin::ReadReal("--b", texts.b);
  parameters.c = basin::ReadReal("--c", texts.c);
  if (const auto undefined = verify::UndefinedSystem(parameters.b, parameters.c))
    throw InputError((parameters.b == 0 ? "--b: " : "--c: ") + *undefined);
  request.box = ReadBox(texts.boxes);
  const std::optional<std::int32_t> maxBoxes = CountFromText(texts.maxBoxes);
  if (!maxBoxes)
    throw InputError("--max-boxes: '" + texts.maxBoxes + "' must be " +
                     WholeNumberRule(1, std::numeric_limits<std::int32_t>::max()));
  if (*maxBoxes < 1) throw InputError("--max-boxes: at least 1 box must be examined");
  request.maxBoxes = static_cast<std::uint64_t>(*maxBoxes);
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
  switch (verify::CutToDomain(parameters, request.box).cut) {
    case DomainCut::Outside:
      return Refuse(err, "--box: the box lies wholly outside the domain of the system (" +
                             verify::DomainText(parameters) + ")");
    case DomainCut::Cut:
      Note(err, "the box reaches outside the domain of the system (" + verify::DomainText(parameters) +
                    "): only the part inside is searched");
      break;
    case DomainCut::Inside: break;
  }

  verify::SearchLimits limits;
  limits.maxBoxes = request.maxBoxes;
  const verify::SearchResult result = verify::SearchRoots(parameters, request.box, limits);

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
