// newton3-cli: the compute command and the number conversions without the
// window, for scripts and for checking the results line by line.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <variant>

#include "basin/worker_threads.h"
#include "cli/basin_run.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/parallel_lines.h"
#include "cli/roots_run.h"
#include "cli/solve_run.h"
#include "cli/verify_run.h"
#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/exceptions.h"

namespace {

using namespace newton3;
using namespace newton3::cli;

int Report(const std::string& message, int exitCode) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s\n", ProgramName, EscapedText(message).c_str());
  return exitCode;
}

int ReportFailure(const std::string& message) { return Report(message, ExitFailure); }

// Success once all that went to standard output and error is written; a
// write error on either, now or before, is a failure.
int SucceedIfWritten() {
  for (std::FILE* stream : {stdout, stderr}) {
    errno = EIO;  // for an error flag that the flush does not renew
    if (std::fflush(stream) != 0 || std::ferror(stream)) return ReportFailure(std::strerror(errno));
  }
  return ExitSuccess;
}

int RunSubcommand(const SolveTexts& texts) {
  const ComputeInputs inputs{texts.a,  texts.b,  texts.c,             texts.x1,
                             texts.x2, texts.x3, texts.iterationLimit, texts.places};
  try {
    if (const std::error_code error = RunSolve(inputs, stdout, texts.trace ? stderr : nullptr))
      return ReportFailure(error.message());
  } catch (const EConvertError& error) {
    return Report(error.what(), ExitUsage);  // a text that does not read is bad input everywhere
  } catch (const Exception& exception) {
    return ReportFailure(exception.what());
  }
  return SucceedIfWritten();
}

int RunSubcommand(const VerifyTexts& texts) {
  const ComputeInputs inputs{texts.a,  texts.b,  texts.c,             texts.x1,
                             texts.x2, texts.x3, texts.iterationLimit, texts.places};
  VerifyRun run;
  try {
    run = RunVerify(inputs, texts.tsv, stdout, texts.trace ? stderr : nullptr);
  } catch (const EConvertError& error) {
    return Report(error.what(), ExitUsage);
  } catch (const Exception& exception) {
    return ReportFailure(exception.what());
  }
  if (run.writeError) return ReportFailure(run.writeError.message());
  if (run.failure) {
    std::fprintf(stderr, "%s: no root could be proven near the last iterate: %s\n", ProgramName,
                 run.failure->c_str());
    const int written = SucceedIfWritten();
    return written == ExitSuccess ? ExitUnproven : written;
  }
  return SucceedIfWritten();
}

int RunSubcommand(const LineStream& stream) {
  try {
    const int jobs = stream.jobs > 0 ? stream.jobs : basin::DefaultJobs();
    if (const std::error_code error = StreamLinesOnWorkers(stdin, stdout, stream.command, jobs))
      return ReportFailure(error.message());
  } catch (const std::system_error& error) {
    return ReportFailure("cannot start the threads: " + error.code().message());
  }
  return SucceedIfWritten();
}

int RunSubcommand(const basin::BasinTexts& texts) {
  const int exitCode = RunBasin(texts, stdout, stderr);
  return exitCode == ExitSuccess ? SucceedIfWritten() : exitCode;
}

int RunSubcommand(const RootsTexts& texts) {
  const int exitCode = RunRoots(texts, stdout, stderr);
  if (exitCode == ExitUsage || exitCode == ExitFailure) return exitCode;
  const int written = SucceedIfWritten();
  return written == ExitSuccess ? exitCode : written;
}

int Run(int argc, char** argv) {
  LoadDecimalSeparator();
  const auto parsed = ParseCommandLine(argc, argv, stdout, stderr);
  // The help succeeds only once written; a usage error stays one, written or not.
  if (const int* exitCode = std::get_if<int>(&parsed))
    return *exitCode == ExitSuccess ? SucceedIfWritten() : *exitCode;
  const Invocation& invocation = std::get<Invocation>(parsed);
  if (invocation.separator) DecimalSeparatorChar = *invocation.separator;
  return std::visit([](const auto& subcommand) { return RunSubcommand(subcommand); }, invocation.subcommand);
}

}  // namespace

int main(int argc, char** argv) {
  ResetArithmeticUnit();

  // Lines go out in large blocks, not one write per line (a batch or a trace
  // can be long), except to a terminal, where each line shows as it is done.
  // The buffers are static so that a failure report needs no memory.
  static char outBuffer[1 << 16], errBuffer[1 << 16];
  std::setvbuf(stdout, outBuffer, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, sizeof outBuffer);
  std::setvbuf(stderr, errBuffer, isatty(STDERR_FILENO) ? _IOLBF : _IOFBF, sizeof errBuffer);

  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return ReportFailure(EOutOfMemory().Message());
  }
}
