#include "cli/basin_run.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <system_error>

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

// The message for two requested files that land in the same place, where
// one would overwrite or run into the other; empty if none do.
std::string SharedOutput(const RequestedFile (&files)[2]) {
  if (files[0].path.empty() || files[1].path.empty()) return {};
  const auto first = IdentityOf(files[0].path), second = IdentityOf(files[1].path);
  if (!first || first != second) return {};
  return std::string(files[0].option) + " '" + files[0].path + "' and " + files[1].option + " '" +
         files[1].path + "' are the same file: each needs a file of its own";
}

// The message for a requested file that is also a part to merge, which the
// merged output would replace; empty if none is.
std::string OutputOfInput(const RequestedFile (&files)[2], const std::vector<std::string>& parts) {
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
  if (!texts.part.empty() && !texts.png.empty()) return "--png: a part writes only its TSV";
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

  RequestedFile files[] = {{"--png", texts.png, {}}, {"--tsv", texts.tsv, {}}};
  RequestedFile& png = files[0];
  RequestedFile& tsv = files[1];
  if (const std::string shared = SharedOutput(files); !shared.empty())
    return Report(err, shared, ExitUsage);
  if (const std::string replaced = OutputOfInput(files, texts.merge); !replaced.empty())
    return Report(err, replaced, ExitUsage);
  // Created first, so that a folder that is not there fails before the map.
  bool legendWanted = !part;
  for (RequestedFile& requested : files) {
    if (requested.path.empty()) continue;
    if (!requested.file.Create(requested.path, out)) return ReportFileError(err, requested.path, LastWriteError());
    legendWanted = legendWanted && requested.file.Stream() != out;
  }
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
      const std::string header = PartHeader(request.grid, request.part) + "\n";
      errno = 0;
      if (std::fwrite(header.data(), 1, header.size(), tsvStream) != header.size() && tsvFailed(LastWriteError()))
        return ReportFileError(err, tsv.path, LastWriteError());
    }
    if (tsvStream)
      if (const std::error_code error = WriteBasinTsv(tsvStream, request.grid, map); tsvFailed(error))
        return ReportFileError(err, tsv.path, error);
  }
  if (!png.path.empty())
    if (const std::error_code error = WriteBasinPng(png.file.Stream(), map)) return ReportFileError(err, png.path, error);
  // Made before any file is put in place, so that running out of memory
  // here leaves none.
  std::vector<std::string> proofs;
  if (texts.verify && legendWanted) proofs = ProveMapRoots(request.grid, map);
  const std::string legend =
      legendWanted ? BasinLegend(map, texts.verify ? &proofs : nullptr) : std::string();
  for (RequestedFile& requested : files)
    if (!requested.path.empty() && !requested.file.Commit())
      return ReportFileError(err, requested.path, LastWriteError());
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
