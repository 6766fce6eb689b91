#include "cli/basin_run.h"

#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "basin/worker_threads.h"
#include "basin/map_in_bands.h"
#include "basin_io/basin_outputs.h"
#include "basin_io/basin_parts.h"
#include "basin_io/map_rows_writer.h"
#include "basin_io/output_file.h"
#include "basin_io/output_path.h"
#include "basin_io/part_writer.h"
#include "basin_io/write_error.h"
#include "cli/command_line.h"
#include "cli/escaped_text.h"
#include "cli/progress_bar.h"
#include "core/exceptions.h"
#include "verify_io/map_proofs.h"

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

using RequestedFiles = RequestedFile[4];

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
  RowBand rows{};
  std::optional<PartsMerge> merge;
};

// Request, or the message of its bad input.
std::optional<std::string> ReadRequest(const BasinTexts& texts, Request& request) {
  try {
    if (!texts.merge.empty()) {
      if (!texts.out.empty()) return "--out: only a part (--part K/N) is written there";
      request.merge.emplace(texts.merge, MemoryBudget());
      request.grid = request.merge->Grid();
      request.rows = {0, request.grid.height};
      return std::nullopt;
    }
    request.grid = ReadBasinArguments(texts, MemoryBudget(), RowsHeld::InBands);
    request.part = ReadMapPart(texts.part);
  } catch (const BasinInputError& error) {
    return error.Message();
  }
  if (texts.verify && request.grid.VariesParameters()) return "--verify: " + std::string(verify::VariedParametersUnproven);
  if (texts.verify && !NumbersRoots(request.grid.colours))
    return "--verify: a map coloured by value (--colours " + std::string(NameOf(request.grid.colours)) +
           ") lists no roots to prove";
  request.rows = BandOfRows(request.grid, request.part.part, request.part.parts);
  if (texts.part.empty() && !texts.out.empty()) return "--out: only a part (--part K/N) is written there";
  if (!texts.part.empty())
    for (const auto& [option, path] : {std::pair{"--png", &texts.png}, std::pair{"--legend", &texts.legend}})
      if (!path->empty()) return std::string(option) + ": a part writes only its TSV and its binary part";
  return std::nullopt;
}

// The rows of the map, merged from parts or computed band by band, with a
// progress bar on a terminal `err`.
class RowSource {
 public:
  RowSource(Request& request, int jobs, std::FILE* err) : merge_(request.merge ? &*request.merge : nullptr) {
    if (merge_) return;
    if (isatty(fileno(err)))
      bar_.emplace(err, std::int64_t{request.grid.width} * request.rows.count);
    computed_.emplace(request.grid, request.rows, jobs,
                      bar_ ? MapProgress([this](std::uint64_t done, std::uint64_t) {
                        bar_->Show(static_cast<std::int64_t>(done));
                      })
                           : MapProgress());
  }
  ~RowSource() {
    if (bar_) bar_->Clear();
  }
  RowSource(const RowSource&) = delete;
  RowSource& operator=(const RowSource&) = delete;

  const Pixel* Row(std::int32_t j) { return merge_ ? merge_->Row(j) : computed_->Row(j); }
  const MapTally& Tally() const { return merge_ ? merge_->Tally() : computed_->Tally(); }

 private:
  PartsMerge* merge_;
  std::optional<ProgressBar> bar_;
  std::optional<MapInBands> computed_;
};

// RunBasin, but out of memory raises std::bad_alloc, past the files, which
// their destructors remove.
int RunBasinFiles(const BasinTexts& texts, std::FILE* out, std::FILE* err) {
  Request request;
  if (const auto message = ReadRequest(texts, request)) return Report(err, *message, ExitUsage);
  const bool part = !texts.part.empty();
  // A part goes to --out, or to standard output unless its TSV goes to --tsv.
  const bool binaryPart = part && (!texts.out.empty() || texts.tsv.empty());
  const auto onTerminal = [&] {
    return Report(err, "--part: a part is binary, not for a terminal: name its file with --out, or send "
                       "standard output to a file or a pipe", ExitUsage);
  };
  if (binaryPart && texts.out.empty() && isatty(fileno(out))) return onTerminal();

  RequestedFiles files = {
      {"--png", texts.png, {}}, {"--tsv", texts.tsv, {}}, {"--legend", texts.legend, {}}, {"--out", texts.out, {}}};
  RequestedFile& png = files[0];
  RequestedFile& tsv = files[1];
  RequestedFile& legend = files[2];
  RequestedFile& binary = files[3];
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
  // --out may lead to the terminal too (/dev/tty).
  if (binaryPart && !binary.path.empty() && isatty(fileno(binary.file.Stream()))) return onTerminal();
  const BasinGrid& grid = request.grid;
  std::FILE* tsvStream = tsv.path.empty() ? nullptr : tsv.file.Stream();
  const std::string binaryName = binary.path.empty() ? "standard output" : binary.path;
  if (part && tsvStream)
    if (const std::error_code error = WriteText(tsvStream, PartHeader(grid, request.part) + "\n"))
      return ReportFileError(err, tsv.path, error);
  std::optional<PartWriter> partWriter;
  if (binaryPart)
    if (const std::error_code error =
            partWriter.emplace(binary.path.empty() ? out : binary.file.Stream(), grid, request.part).Started())
      return ReportFileError(err, binaryName, error);
  MapRowsWriter rowsWriter(grid, request.rows, png.path.empty() ? nullptr : png.file.Stream(), tsvStream);
  const auto failed = [&](MapWriteError error) {
    return ReportFileError(err, error.file == MapWriteError::File::Png ? png.path : tsv.path, error.error);
  };
  if (const MapWriteError error = rowsWriter.Started()) return failed(error);

  std::vector<std::string> proofs;
  std::string legendText;
  {
    RowSource source(request, texts.jobs > 0 ? texts.jobs : DefaultJobs(), err);
    const std::vector<BasinRoot>& roots = source.Tally().Summary().roots;
    for (std::int32_t j = request.rows.first; j < request.rows.first + request.rows.count; ++j) {
      const Pixel* row = nullptr;
      try {
        row = source.Row(j);
      } catch (const BasinInputError& error) {
        return Report(err, error.Message(), ExitUsage);
      } catch (const std::system_error& error) {
        return Report(err, "cannot start the threads: " + error.code().message(), ExitFailure);
      }
      if (const MapWriteError error = rowsWriter.Row(j, row, roots)) return failed(error);
      // A part's roots are the run's: numbered by their first pixel in the part.
      if (partWriter)
        if (const std::error_code error = partWriter->AddRow(row, grid.width, roots))
          return ReportFileError(err, binaryName, error);
    }
    if (const MapWriteError error = rowsWriter.Finish()) return failed(error);
    if (partWriter)
      if (const std::error_code error = partWriter->Finish()) return ReportFileError(err, binaryName, error);
    // Made before any file is put in place, so that running out of memory
    // here leaves none.
    if (texts.verify && legendStream) proofs = verify::ProveMapRoots(grid, source.Tally().FirstPixels());
    if (legendStream)
      legendText = BasinLegend(source.Tally().Summary(), grid.colours, texts.verify ? &proofs : nullptr);
  }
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
