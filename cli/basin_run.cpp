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
  const std::string& path;
  bool (*write)(std::FILE*, const BasinMap&, const BasinSweep&);
  OutputFile file;
};

}  // namespace

int RunBasin(const BasinTexts& texts, std::FILE* out, std::FILE* err) {
  BasinMap map;
  try {
    map = ReadBasinArguments(texts);
  } catch (const BasinInputError& error) {
    return Report(err, error.what(), ExitUsage);
  }

  // Created first, so that a folder that is not there fails before the sweep.
  RequestedFile files[] = {{texts.png, WriteBasinPng, {}}, {texts.tsv, WriteBasinTsv, {}}};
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
    return Report(err, EOutOfMemory().Message(), ExitFailure);
  } catch (const std::system_error& error) {
    return Report(err, "cannot start the threads: " + error.code().message(), ExitFailure);
  }
  if (bar) bar->Clear();

  for (RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    errno = 0;
    if (!requested.write(requested.file.Stream(), map, sweep)) return ReportFileError(err, requested.path);
  }
  for (RequestedFile& requested : files)
    if (!requested.path.empty() && !requested.file.Commit()) return ReportFileError(err, requested.path);

  if (legendWanted) {
    const std::string legend = BasinLegend(sweep);
    std::fwrite(legend.data(), 1, legend.size(), out);
  }
  return ExitSuccess;
}

}  // namespace newton3::cli
