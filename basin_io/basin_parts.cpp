#include "basin_io/basin_parts.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "basin/value_scale.h"
#include "basin_io/part_format.h"
#include "basin_io/pixel_line.h"
#include "command/decimal_separator.h"

namespace newton3::basin {
namespace {

constexpr std::uint64_t MiB = 1 << 20;
static_assert(LongestPartHeader <= PartFile::LongestLineRead && LongestPixelLine <= PartFile::LongestLineRead);

[[noreturn]] void Fail(const std::string& what) { throw BasinInputError("--merge: " + what); }

std::string PartName(std::int32_t part, std::int32_t parts) {
  return std::to_string(part) + "/" + std::to_string(parts);
}

std::string PixelName(std::int32_t i, std::int32_t j) {
  return "pixel (" + std::to_string(i) + ", " + std::to_string(j) + ")";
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

// The room for a row of `width` pixels once `held` of them fill what it has:
// doubled, then the whole width once a quarter of it is read, so that it
// grows with what is read (never past 4 times) and no move to more room
// holds more pixels at once than the width (the old room, copied into the
// new).
std::size_t RowRoom(std::size_t held, std::size_t width) {
  return held * 4 > width ? width : std::min(width, std::max<std::size_t>(2 * held, 4096));
}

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
  std::vector<Band> opened;
  opened.reserve(paths.size());
  partOfFile.reserve(paths.size());
  for (const std::string& path : paths) {
    Band& band = opened.emplace_back(Band{PartFile(path), std::nullopt, {}, {}});
    PartFile& file = band.file;
    PartHeaderRead header;
    if (IsBinaryPart(file.Peek(PartMagic.size()))) {
      header = ReadPartHeader(band.binary.emplace().ReadHeader(file));
      if (!header.fault.empty()) file.FailBytes(header.fault);
    } else {
      const auto line = file.NextLine(LongestPartHeader);
      if (!line) Fail(QuotedPath(path) + " is not a part of a map: it is empty");
      header = ReadPartHeader(*line);
      if (!header.fault.empty()) file.Fail(header.fault);
    }
    if (opened.size() == 1) {
      header_ = std::move(header);
    } else if (header.map != header_.map || header.part.parts != header_.part.parts) {
      Fail(QuotedPath(path) + " is a part of another map than " + QuotedPath(paths[0]) + ": " +
           (header.part.parts != header_.part.parts ? std::string("its number of parts")
                                                    : FirstDifference(header_.map, header.map)) +
           " differs");
    }
    partOfFile.emplace_back(header.part.part, opened.size() - 1);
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
  if (PixelBytes(grid.width, 1) > memoryBudget)
    Fail("a row of " + std::to_string(grid.width) + " pixels would need " +
         std::to_string(PixelBytes(grid.width, 1) / MiB) + " MiB, more than the " +
         std::to_string(memoryBudget / MiB) + " MiB of memory that this process can still have");
  bands_.reserve(opened.size());
  for (const auto& [part, k] : partOfFile) {
    bands_.push_back(std::move(opened[k]));
    bands_.back().rows = BandOfRows(grid, part, parts);
  }
  tally_ = MapTally(grid.width, {0, grid.height}, grid.colours);
  if (!tally_.NumbersRoots())
    for (Band& band : bands_)
      if (band.binary) band.binary->ReadLevels();
}

Pixel PartsMerge::ReadPixel(Band& band, std::int32_t i, std::int32_t j) {
  const BasinGrid& grid = header_.grid;
  PartFile& file = band.file;
  std::string_view texts;
  Pixel pixel{0, 0, PixelOutcome::Converged, 0, true};
  bool known = false;  // a root that the part has numbered already
  if (band.binary) {
    BinaryPartReader::Record record;
    if (!band.binary->Next(file, grid.maxIterations, record))
      file.FailBytes("it ends where " + PixelName(i, j) + " comes");
    pixel.iterations = record.iterations;
    pixel.outcome = record.outcome;
    if (!tally_.NumbersRoots()) {
      pixel.root = record.root;  // its level
      known = true;
    } else if (record.outcome == PixelOutcome::Converged && !record.newRoot) {
      pixel.root = band.rootNumbers[record.root];
      known = true;
    }
    texts = record.rootTexts;
  } else {
    const auto line = file.NextLine(LongestPixelLine);
    if (!line) file.Fail("the file ends where the line of " + PixelName(i, j) + " comes");
    const PixelLine read = ReadPixelLine(*line, grid, i, j);
    if (!read.fault.empty()) file.Fail(read.fault);
    pixel.iterations = read.iterations;
    pixel.outcome = read.outcome;
    texts = read.rootTexts;
  }
  if (pixel.outcome == PixelOutcome::Converged && !known && !tally_.NumbersRoots()) {
    // A value rule's TSV part gives the texts of every pixel's root.
    const SeparatorInForce separator(header_.separator);
    if (const std::string fault = RootTextsFault(texts); !fault.empty()) file.Fail(fault);
    pixel.root = ValueLevelOfRoot(texts, ValueCoordinate(grid.colours));
  } else if (pixel.outcome == PixelOutcome::Converged && !known) {
    const auto [root, added] = tally_.RootOf(texts, {i, j});
    // Checked once per root: a map has few, and its pixels many.
    if (added) {
      const SeparatorInForce separator(header_.separator);
      if (const std::string fault = RootTextsFault(texts); !fault.empty())
        band.binary ? file.FailBytes("root " + std::to_string(band.rootNumbers.size() + 1) + ": " + fault)
                    : file.Fail(fault);
    }
    if (band.binary) {
      // A part lists each of its roots once: another number for the same
      // texts is no part's.
      if (listedBy_.size() <= root) listedBy_.resize(root + 1);
      const auto listing = static_cast<std::uint32_t>(band_ + 1);
      if (listedBy_[root] == listing) {
        const auto earlier = std::find(band.rootNumbers.begin(), band.rootNumbers.end(), root);
        file.FailBytes("root " + std::to_string(band.rootNumbers.size() + 1) + " repeats the texts of root " +
                       std::to_string(earlier - band.rootNumbers.begin() + 1));
      }
      listedBy_[root] = listing;
      band.rootNumbers.push_back(root);
    }
    pixel.root = root;
  }
  tally_.Count(pixel);
  return pixel;
}

void PartsMerge::EndBand(Band& band) {
  const BasinGrid& grid = header_.grid;
  const std::string last = PixelName(grid.width - 1, band.rows.first + band.rows.count - 1);
  if (band.binary) {
    BinaryPartReader::Record record;
    if (band.binary->Next(band.file, grid.maxIterations, record))
      band.file.FailBytes("holds more pixels than its band, whose last is " + last);
  } else if (band.file.NextLine(LongestPixelLine)) {
    band.file.Fail("is a line after the band's last pixel (" + std::to_string(grid.width - 1) + ", " +
                   std::to_string(band.rows.first + band.rows.count - 1) + ")");
  }
}

const Pixel* PartsMerge::Row(std::int32_t j) {
  if (band_ >= bands_.size() || j != nextRow_) throw std::out_of_range("the merge's rows are read in order");
  Band& band = bands_[band_];
  // Grown as the pixels are read, not to the width that a header claims.
  const auto width = static_cast<std::size_t>(header_.grid.width);
  row_.clear();
  for (std::int32_t i = 0; i < header_.grid.width; ++i) {
    if (row_.size() == row_.capacity()) row_.reserve(RowRoom(row_.size(), width));
    row_.push_back(ReadPixel(band, i, j));
  }
  if (++nextRow_ == band.rows.first + band.rows.count) {
    EndBand(band);
    band.binary.reset();
    band.rootNumbers = {};
    ++band_;
  }
  return row_.data();
}

}  // namespace newton3::basin
