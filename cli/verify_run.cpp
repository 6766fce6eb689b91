/*
 * Solves the system, then tries to prove that a root lies near the last iterate and writes what
 * the proof shows. The solve and its trace share their code and one WriteFailure with the solve
 * subcommand. The arguments are converted once and serve both the solve and the proof, so both see
 * the same parameters. A missing proof is returned as text beside the write error, not raised.
 */
#include "cli/verify_run.h"

#include <array>
#include <stdexcept>

#include "cli/solve_run.h"
#include "command/number_text.h"
#include "verify/decimal_texts.h"
#include "verify/proof_report.h"

namespace newton3::cli {
namespace {

// `k` counts from 0, so k = 0 gives the line of x1. Only the tab-separated form carries the
// printed value and the uniqueness radius.
std::string ProofLine(int k, const verify::ComponentReport& report, bool tsv) {
  const std::string name = "x" + std::to_string(k + 1);
  const std::string digits = IntegerToText(report.correctDigits);
  if (tsv)
    return name + '\t' + report.printed + '\t' + report.root + '\t' + report.rootRadius + '\t' +
           report.uniquenessRadius + '\t' + digits + '\t' + report.errorUlps;
  return name + ": " + report.root + " (" + digits + " of " + IntegerToText(verify::PrintedDigits) +
         " printed digits correct; error at most " + report.errorUlps + " ulp; the " +
         IntegerToText(verify::RootDigits) + " digits within " + report.rootRadius + " of the root)";
}

// The uniqueness radii bound a box, not each coordinate apart: another root
// may share one coordinate with this one.
std::string UniquenessLine(const std::array<verify::ComponentReport, 3>& reports, bool refined) {
  std::string line = std::string("the only root in the box around the ") + (refined ? "root" : "last iterate") +
                     " of half-width ";
  for (std::size_t k = 0; k < 3; ++k)
    line += reports[k].uniquenessRadius + " in x" + std::to_string(k + 1) + (k < 2 ? ", " : "");
  return line;
}

constexpr const char* RefinedLine =
    "no box around the last iterate contracts: the proof starts from where Newton's steps in ball arithmetic "
    "lead from it";

}  // namespace

VerifyRun RunVerify(const ComputeInputs& inputs, bool tsv, std::FILE* out, std::FILE* trace) {
  WriteFailure failure;
  const SolverArguments arguments = ConvertInputs(inputs);
  // Errors of the conversion and the solve leave before anything goes to `out`, though trace lines
  // may already be written.
  const ComputeResult result = ComputeWithTrace(arguments, trace, failure);
  // With `tsv` the result lines are left out, so `out` holds nothing but component lines.
  if (!tsv) {
    for (std::string& line : ResultLines(result)) failure.WriteLine(out, std::move(line));
  }
  verify::ProofAttempt attempt;
  try {
    const verify::SystemParameters parameters(arguments.parameters);
    attempt = verify::ProveRootNearRefined(parameters, result.x);
  } catch (const std::invalid_argument& error) {
    // The assignment did not take place, so `attempt` still has no proof and the message becomes
    // the reason returned.
    attempt.failure = error.what();
  }
  if (attempt.proof) {
    if (!tsv) failure.WriteLine(out, "");
    const auto reports = verify::ReportProof(*attempt.proof, result.x);
    for (int k = 0; k < 3; ++k)
      failure.WriteLine(out, ProofLine(k, reports[static_cast<std::size_t>(k)], tsv));
    if (!tsv) {
      if (attempt.proof->refined) failure.WriteLine(out, RefinedLine);
      failure.WriteLine(out, UniquenessLine(reports, attempt.proof->refined));
    }
  }
  VerifyRun run;
  run.writeError = failure.Flush({trace, out});
  // Set only without a proof, so the caller can tell from `failure` alone whether a root was
  // proven.
  if (!attempt.proof) run.failure = attempt.failure;
  return run;
}

}  // namespace newton3::cli
