#include "cli/basin_run.h"

#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "basin/worker_threads.h"
#include "basin_io/basin_outputs.h"
#include "basin_io/basin_parts.h"
#include "basin_io/output_file.h"
#include "basin_io/output_path.h"
#include "basin_io/write_error.h"
#include "cli/basin_proofs.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/progress_bar.h"
#include "core/exceptions.h"

namespace newton3::cli {
namespace {

using namespace basin;

int Report(std::FILE* err, const std::string& message, int exitCode) {
  std::fprintf(err, "%s: basin: %s\n", ProgramName, EscapedText(message).c_str());
  return exitCode;
}

int ReportFileError(std::FILE* err, const std::string& path, std::error_code error) {
  return Report(err, path + ": " + error.message(), ExitFailure);
}

struct RequestedFile {
  const char* option;
  const std::string& path;
  OutputFile file;
};

using RequestedFiles = RequestedFile[3];

// Writes `text` whole to `file`: returns the write error, if any.
std::error_code WriteText(std::FILE* file, const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return LastWriteError();
  return {};
}

std::error_code FlushError(std::FILE* file) {
  errno = 0;
  return std::fflush(file) == 0 ? std::error_code() : LastWriteError();
}

// The message for two requested files that land in the same place, where
// one would overwrite or run into the other; empty if none do.
std::string SharedOutput(const RequestedFiles& files) {
  for (const RequestedFile* first = files; first != std::end(files); ++first)
    for (const RequestedFile* second = first + 1; second != std::end(files); ++second) {
      if (first->path.empty() || second->path.empty()) continue;
      const auto one = IdentityOf(first->path), other = IdentityOf(second->path);
      if (one && one == other)
        return std::string(first->option) + " '" + first->path + "' and " + second->option + " '" +
               second->path + "' are the same file: each needs a file of its own";
    }
  return {};
}

// The message for a requested file that is also a part to merge, which the
// merged output would replace; empty if none is.
std::string OutputOfInput(const RequestedFiles& files, const std::vector<std::string>& parts) {
  for (const RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    const auto output = IdentityOf(requested.path);
    if (!output) continue;
    for (const std::string& part : parts)
      if (IdentityOf(part) == output)
        return std::string(requested.option) + " '" + requested.path + "' is the part '" + part +
               "' to merge: each output needs a file of its own";
  }
  return {};
}

// What the texts ask for, read before any file is touched.
struct Request {
  BasinGrid grid{};
  MapPart part;
  std::optional<PartsMerge> merge;
};

// Request, or the message of its bad input.
std::optional<std::string> ReadRequest(const BasinTexts& texts, Request& request) {
  try {
    if (!texts.merge.empty()) {
      request.merge.emplace(texts.merge, MemoryBudget());
      return std::nullopt;
    }
    request.grid = ReadBasinArguments(texts);
    request.part = ReadMapPart(texts.part);
  } catch (const BasinInputError& error) {
    return error.what();
  }
  if (!texts.part.empty())
    for (const auto& [option, path] : {std::pair{"--png", &texts.png}, std::pair{"--legend", &texts.legend}})
      if (!path->empty()) return std::string(option) + ": a part writes only its TSV";
  return std::nullopt;
}

// The map of the request's rows, with a progress bar on a terminal `err`.
BasinMap ComputeMap(const Request& request, int jobs, std::FILE* err) {
  const RowBand rows = BandOfRows(request.grid, request.part.part, request.part.parts);
  std::optional<ProgressBar> bar;
  if (isatty(fileno(err))) bar.emplace(err, std::int64_t{request.grid.width} * rows.count);
  try {
    BasinMap map = ComputeBasinMap(request.grid, rows, jobs,
                                   bar ? MapProgress([&](std::uint64_t done, std::uint64_t) {
                                     bar->Show(static_cast<std::int64_t>(done));
                                   })
                                       : MapProgress());
    if (bar) bar->Clear();
    return map;
  } catch (...) {
    if (bar) bar->Clear();
    throw;
  }
}

// RunBasin, but out of memory raises std::bad_alloc, past the files, which
// their destructors remove.
int RunBasinFiles(const BasinTexts& texts, std::FILE* out, std::FILE* err) {
  Request request;
  if (const auto message = ReadRequest(texts, request)) return Report(err, *message, ExitUsage);
  const bool part = !texts.part.empty();

  RequestedFiles files = {{"--png", texts.png, {}}, {"--tsv", texts.tsv, {}}, {"--legend", texts.legend, {}}};
  RequestedFile& png = files[0];
  RequestedFile& tsv = files[1];
  RequestedFile& legend = files[2];
  if (const std::string shared = SharedOutput(files); !shared.empty())
    return Report(err, shared, ExitUsage);
  if (const std::string replaced = OutputOfInput(files, texts.merge); !replaced.empty())
    return Report(err, replaced, ExitUsage);
  // Created first, so that a folder that is not there fails before the map.
  bool anyToOut = false;
  for (RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    if (!requested.file.Create(requested.path, out)) return ReportFileError(err, requested.path, LastWriteError());
    anyToOut = anyToOut || requested.file.Stream() == out;
  }
  // Without --legend, the legend is left out where another file went to
  // `out`, whose write errors are then the caller's.
  std::FILE* legendStream = part                  ? nullptr
                            : !legend.path.empty() ? legend.file.Stream()
                            : anyToOut             ? nullptr
                                                   : out;
  // A part without --tsv goes to `out`, whose write errors are the caller's.
  std::FILE* tsvStream = tsv.path.empty() ? (part ? out : nullptr) : tsv.file.Stream();
  const auto tsvFailed = [&](std::error_code error) { return error && !tsv.path.empty(); };

  BasinMap map;
  if (request.merge) {
    try {
      if (const std::error_code error = request.merge->Read(tsvStream); tsvFailed(error))
        return ReportFileError(err, tsv.path, error);
    } catch (const BasinInputError& error) {
      return Report(err, error.what(), ExitUsage);
    }
    map = request.merge->TakeMap();
  } else {
    try {
      map = ComputeMap(request, texts.jobs > 0 ? texts.jobs : DefaultJobs(), err);
    } catch (const std::system_error& error) {
      return Report(err, "cannot start the threads: " + error.code().message(), ExitFailure);
    }
    if (part) {
      if (const std::error_code error = WriteText(tsvStream, PartHeader(request.grid, request.part) + "\n");
          tsvFailed(error))
        return ReportFileError(err, tsv.path, error);
    }
    if (tsvStream)
      if (const std::error_code error = WriteBasinTsv(tsvStream, request.grid, map); tsvFailed(error))
        return ReportFileError(err, tsv.path, error);
  }
  const ColourRule colours = request.merge ? request.merge->Colours() : request.grid.colours;
  if (!png.path.empty())
    if (const std::error_code error = WriteBasinPng(png.file.Stream(), map, colours))
      return ReportFileError(err, png.path, error);
  // Made before any file is put in place, so that running out of memory
  // here leaves none.
  std::vector<std::string> proofs;
  if (texts.verify && legendStream) proofs = ProveMapRoots(request.grid, map);
  const std::string legendText =
      legendStream ? BasinLegend(map, colours, texts.verify ? &proofs : nullptr) : std::string();
  if (!legend.path.empty())
    if (const std::error_code error = WriteText(legendStream, legendText))
      return ReportFileError(err, legend.path, error);
  // Flushed before any is put in place, so that a write that fails only
  // then (a full device) leaves no other file behind.
  for (RequestedFile& requested : files)
    if (!requested.path.empty())
      if (const std::error_code error = FlushError(requested.file.Stream()))
        return ReportFileError(err, requested.path, error);
  for (RequestedFile& requested : files)
    if (!requested.path.empty() && !requested.file.Commit())
      return ReportFileError(err, requested.path, LastWriteError());
  if (legend.path.empty() && legendStream) WriteText(legendStream, legendText);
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
