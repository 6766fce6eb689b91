#include "basin_io/basin_parts.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <tuple>

#include "basin/first_met_numbers.h"
#include "basin_io/pixel_line.h"
#include "basin_io/write_error.h"
#include "command/decimal_separator.h"

namespace newton3::basin {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
static_assert(LongestPartHeader <= PartFile::LongestLineRead && LongestPixelLine <= PartFile::LongestLineRead);

[[noreturn]] void Fail(const std::string& what) { throw BasinInputError("--merge: " + what); }

std::string PartName(std::int32_t part, std::int32_t parts) {
  return std::to_string(part) + "/" + std::to_string(parts);
}

// The name of the first field in which two maps' texts differ.
std::string FirstDifference(std::string_view map, std::string_view other) {
  const auto at = static_cast<std::size_t>(std::mismatch(map.begin(), map.end(), other.begin(), other.end()).first -
                                           map.begin());
  // Where one ends, the field is the one that the other goes on with.
  const bool ended = at == map.size() || at == other.size();
  const std::string_view longer = at == map.size() ? other : map;
  const std::size_t tab = ended     ? longer.rfind('\t', at)
                          : at == 0 ? std::string_view::npos
                                    : map.rfind('\t', at - 1);
  const std::string_view field = longer.substr(tab == std::string_view::npos ? 0 : tab + 1);
  return std::string(field.substr(0, field.find('=') + 1));
}

// Finds a root's texts by a view of a line, without copying it.
// The decimal separator of the parts while their roots' texts are read.
class SeparatorInForce {
 public:
  explicit SeparatorInForce(char separator) : saved_(std::exchange(DecimalSeparatorChar, separator)) {}
  ~SeparatorInForce() { DecimalSeparatorChar = saved_; }
  SeparatorInForce(const SeparatorInForce&) = delete;
  SeparatorInForce& operator=(const SeparatorInForce&) = delete;

 private:
  char saved_;
};

}  // namespace

PartsMerge::PartsMerge(const std::vector<std::string>& paths, std::uint64_t memoryBudget) {
  std::vector<std::pair<std::int32_t, std::size_t>> partOfFile;  // and the file's index
  files_.reserve(paths.size());
  partOfFile.reserve(paths.size());
  for (const std::string& path : paths) {
    PartFile& file = files_.emplace_back(path);
    const auto line = file.NextLine(LongestPartHeader);
    if (!line) Fail(QuotedPath(path) + " is not a part of a map: it is empty");
    PartHeaderRead header = ReadPartHeader(*line);
    if (!header.fault.empty()) file.Fail(header.fault);
    if (files_.size() == 1) {
      header_ = std::move(header);
    } else if (header.map != header_.map || header.part.parts != header_.part.parts) {
      Fail(QuotedPath(path) + " is a part of another map than " + QuotedPath(paths[0]) + ": " +
           (header.part.parts != header_.part.parts ? std::string("its number of parts")
                                                    : FirstDifference(header_.map, header.map)) +
           " differs");
    }
    partOfFile.emplace_back(header.part.part, files_.size() - 1);
  }
  // Never more than the files: N itself may be forged.
  std::sort(partOfFile.begin(), partOfFile.end());
  const std::int32_t parts = header_.part.parts;
  for (std::size_t k = 1; k < partOfFile.size(); ++k)
    if (partOfFile[k].first == partOfFile[k - 1].first)
      Fail(QuotedPath(paths[partOfFile[k - 1].second]) + " and " + QuotedPath(paths[partOfFile[k].second]) +
           " are both part " + PartName(partOfFile[k].first, parts));
  for (std::int32_t part = 1; part <= parts; ++part) {
    const auto k = static_cast<std::size_t>(part - 1);
    if (k >= partOfFile.size() || partOfFile[k].first != part)
      Fail("missing band: no file is part " + PartName(part, parts));
  }

  const BasinGrid& grid = header_.grid;
  if (PixelBytes(grid.width, grid.height) > memoryBudget)
    Fail("the map of " + std::to_string(grid.width) + "x" + std::to_string(grid.height) + " pixels would need " +
         std::to_string(PixelBytes(grid.width, grid.height) / MiB) + " MiB, more than the " +
         std::to_string(memoryBudget / MiB) + " MiB of memory that this process can still have");
  std::vector<PartFile> inBands;
  inBands.reserve(files_.size());
  for (const auto& [part, k] : partOfFile) inBands.push_back(std::move(files_[k]));
  files_ = std::move(inBands);
}

std::error_code PartsMerge::Read(std::FILE* tsv) {
  const SeparatorInForce separator(header_.separator);
  const BasinGrid& grid = header_.grid;
  map_.width = grid.width;
  map_.rows = {0, grid.height};
  map_.pixels.resize(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
  FirstMetNumbers numbers;
  Pixel* pixel = map_.pixels.data();
  const std::int32_t parts = header_.part.parts;
  std::string copy;
  for (std::int32_t part = 1; part <= parts; ++part) {
    PartFile& file = files_[static_cast<std::size_t>(part - 1)];
    const RowBand band = BandOfRows(grid, part, parts);
    for (std::int32_t j = band.first; j < band.first + band.count; ++j)
      for (std::int32_t i = 0; i < grid.width; ++i, ++pixel) {
        const auto line = file.NextLine(LongestPixelLine);
        if (!line) file.Fail("the file ends where the line of pixel (" + std::to_string(i) + ", " +
                             std::to_string(j) + ") comes");
        const PixelLine read = ReadPixelLine(*line, grid, i, j);
        if (!read.fault.empty()) file.Fail(read.fault);
        std::uint32_t root = 0;
        if (read.outcome == PixelOutcome::Converged) {
          bool added = false;
          std::tie(root, added) = numbers.Of(read.rootTexts);
          if (added) {
            // Checked once per root: a map has few, and its pixels many.
            if (const std::string fault = RootTextsFault(read.rootTexts); !fault.empty()) file.Fail(fault);
            map_.roots.push_back({std::string(read.rootTexts), 0});
          }
          ++map_.roots[root].pixels;
        }
        *pixel = {read.iterations, root, read.outcome, 0, true};
        ++map_.counts[static_cast<std::size_t>(read.outcome)];
        if (tsv) {
          copy.assign(*line);
          copy += '\n';
          errno = 0;
          if (std::fwrite(copy.data(), 1, copy.size(), tsv) != copy.size()) return LastWriteError();
        }
      }
    if (file.NextLine(LongestPixelLine))
      file.Fail("is a line after the band's last pixel (" + std::to_string(grid.width - 1) + ", " +
                std::to_string(band.first + band.count - 1) + ")");
  }
  if (tsv) {
    errno = 0;
    if (std::fflush(tsv) != 0 || std::ferror(tsv)) return LastWriteError();
  }
  return {};
}

}  // namespace newton3::basin
