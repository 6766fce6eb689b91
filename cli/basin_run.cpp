#include "cli/basin_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <system_error>

#include "cli/basin_outputs.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/output_file.h"
#include "cli/output_path.h"
#include "cli/progress_bar.h"
#include "cli/worker_threads.h"
#include "core/exceptions.h"

namespace newton3::cli {
namespace {

int Report(std::FILE* err, const std::string& message, int exitCode) {
  std::fprintf(err, "%s: basin: %s\n", ProgramName, EscapedText(message).c_str());
  return exitCode;
}

int ReportFileError(std::FILE* err, const std::string& path) {
  return Report(err, path + ": " + std::strerror(errno != 0 ? errno : EIO), ExitFailure);
}

struct RequestedFile {
  const char* option;
  const std::string& path;
  bool (*write)(std::FILE*, const BasinMap&, const BasinSweep&);
  OutputFile file;
};

// The message for two requested files that land in the same place, where
// one would overwrite or run into the other; empty if none do.
std::string SharedOutput(const RequestedFile (&files)[2]) {
  if (files[0].path.empty() || files[1].path.empty()) return {};
  const auto first = IdentityOf(files[0].path), second = IdentityOf(files[1].path);
  if (!first || first != second) return {};
  return std::string(files[0].option) + " '" + files[0].path + "' and " + files[1].option + " '" +
         files[1].path + "' are the same file: each needs a file of its own";
}

// RunBasin, but out of memory raises std::bad_alloc, past the files, which
// their destructors remove.
int RunBasinFiles(const BasinTexts& texts, std::FILE* out, std::FILE* err) {
  BasinMap map;
  try {
    map = ReadBasinArguments(texts);
  } catch (const BasinInputError& error) {
    return Report(err, error.what(), ExitUsage);
  }

  RequestedFile files[] = {{"--png", texts.png, WriteBasinPng, {}},
                           {"--tsv", texts.tsv, WriteBasinTsv, {}}};
  if (const std::string shared = SharedOutput(files); !shared.empty())
    return Report(err, shared, ExitUsage);
  // Created first, so that a folder that is not there fails before the sweep.
  bool legendWanted = true;
  for (RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    if (!requested.file.Create(requested.path, out)) return ReportFileError(err, requested.path);
    legendWanted = legendWanted && requested.file.Stream() != out;
  }

  std::optional<ProgressBar> bar;
  if (isatty(fileno(err))) bar.emplace(err, map.height);
  BasinSweep sweep;
  try {
    const int jobs = texts.jobs > 0 ? texts.jobs : DefaultJobs();
    sweep = SweepBasin(map, jobs, bar ? SweepProgress([&](std::int32_t rows) { bar->Show(rows); })
                                      : SweepProgress());
  } catch (const std::bad_alloc&) {
    if (bar) bar->Clear();
    throw;
  } catch (const std::system_error& error) {
    return Report(err, "cannot start the threads: " + error.code().message(), ExitFailure);
  }
  if (bar) bar->Clear();

  for (RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    errno = 0;
    if (!requested.write(requested.file.Stream(), map, sweep)) return ReportFileError(err, requested.path);
  }
  // Made before any file is put in place, so that running out of memory
  // here leaves none.
  const std::string legend = legendWanted ? BasinLegend(sweep) : std::string();
  for (RequestedFile& requested : files)
    if (!requested.path.empty() && !requested.file.Commit()) return ReportFileError(err, requested.path);
  std::fwrite(legend.data(), 1, legend.size(), out);
  return ExitSuccess;
}

}  // namespace

int RunBasin(const BasinTexts& texts, std::FILE* out, std::FILE* err) {
  try {
    return RunBasinFiles(texts, out, err);
  } catch (const std::bad_alloc&) {
    // Its message is short enough to need no memory of its own.
    std::fprintf(err, "%s: %s\n", ProgramName, EOutOfMemory().what());
    return ExitFailure;
  }
}

}  // namespace newton3::cli
