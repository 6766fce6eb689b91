#include "basin_io/basin_parts.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "basin_io/write_error.h"
#include "command/decimal_separator.h"
#include "command/extended_hex.h"
#include "command/number_text.h"

namespace newton3::basin {
namespace {


constexpr std::string_view PartField = "part\t";
constexpr std::uint64_t MiB = 1 << 20;

[[noreturn]] void Fail(const std::string& what) { throw BasinInputError("--merge: " + what); }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string AxisText(const GridAxis& axis) {
  return std::string(CoordinateNames[axis.coordinate]) + ":" + ExtendedToHex(axis.lo) + ":" + ExtendedToHex(axis.hi);
}

// A whole text of decimal digits, with an optional "-".
std::optional<std::int32_t> Integer(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text between `name` and the next TAB (or the end) in a header.
std::string_view HeaderField(std::string_view header, std::string_view name) {
  for (std::size_t at = 0; at < header.size();) {
    const std::size_t end = std::min(header.find('\t', at), header.size());
    const std::string_view field = header.substr(at, end - at);
    if (field.starts_with(name)) return field.substr(name.size());
    at = end + 1;
  }
  return {};
}

struct Header {
  std::int32_t part, parts;
  std::string grid;  // all after K/N
};

std::optional<Header> ReadHeader(const std::string& line) {
  if (!line.starts_with(PartField)) return std::nullopt;
  const std::size_t tab = line.find('\t', PartField.size());
  if (tab == std::string::npos) return std::nullopt;
  const std::string_view number = std::string_view(line).substr(PartField.size(), tab - PartField.size());
  const std::size_t slash = number.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto part = Integer(number.substr(0, slash)), parts = Integer(number.substr(slash + 1));
  if (!part || !parts || *parts < 1 || *part < 1 || *part > *parts) return std::nullopt;
  return Header{*part, *parts, line.substr(tab + 1)};
}

std::string PartName(std::int32_t part, std::int32_t parts) {
  return std::to_string(part) + "/" + std::to_string(parts);
}

// A part's file, failing with its name when it cannot be read.
std::ifstream OpenPart(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail(Quoted(path) + ": " + std::strerror(errno));
  return file;
}

}  // namespace

std::string PartHeader(const BasinGrid& grid, MapPart part) {
  std::string header = std::string(PartField) + PartName(part.part, part.parts);
  header += "\ta=" + ExtendedToHex(grid.a);
  header += "\tb=" + ExtendedToHex(grid.b);
  header += "\tc=" + ExtendedToHex(grid.c);
  header += "\tx=" + AxisText(grid.across);
  header += "\ty=" + AxisText(grid.down);
  header += "\tfix=" + std::string(CoordinateNames[grid.fixed.coordinate]) + ":" + ExtendedToHex(grid.fixed.value);
  header += "\tsize=" + std::to_string(grid.width) + "x" + std::to_string(grid.height);
  header += "\tlimit=" + std::to_string(grid.maxIterations);
  header += "\tplaces=" + std::to_string(grid.places);
  header += "\tseparator=";
  header += DecimalSeparatorChar;
  return header;
}

PartsMerge::PartsMerge(const std::vector<std::string>& paths, std::uint64_t memoryBudget) {
  std::string grid;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    std::ifstream file = OpenPart(paths[k]);
    std::string line;
    std::getline(file, line);
    const auto header = ReadHeader(line);
    if (!header) Fail(Quoted(paths[k]) + " is not a part of a map: it does not start with a part's header");
    if (k == 0) {
      grid = header->grid;
      bands_.resize(static_cast<std::size_t>(header->parts));
    } else if (header->grid != grid || static_cast<std::size_t>(header->parts) != bands_.size()) {
      Fail(Quoted(paths[k]) + " is a part of another map than " + Quoted(paths[0]));
    }
    std::string& band = bands_[static_cast<std::size_t>(header->part - 1)];
    if (!band.empty())
      Fail(Quoted(band) + " and " + Quoted(paths[k]) + " are both part " +
           PartName(header->part, header->parts));
    band = paths[k];
  }
  for (std::size_t k = 0; k < bands_.size(); ++k)
    if (bands_[k].empty())
      Fail("part " + PartName(static_cast<std::int32_t>(k + 1), static_cast<std::int32_t>(bands_.size())) +
           " is missing");

  const std::string_view size = HeaderField(grid, "size=");
  const std::size_t x = size.find('x');
  const auto width = Integer(size.substr(0, x)), height = Integer(size.substr(x + 1));
  if (x == std::string_view::npos || !width || !height || *width < 1 || *height < 1)
    Fail(Quoted(paths[0]) + " has no size WxH in its header");
  if (PixelBytes(*width, *height) > memoryBudget)
    Fail("the map of " + std::string(size) + " pixels would need " +
         std::to_string(PixelBytes(*width, *height) / MiB) + " MiB, more than the " +
         std::to_string(memoryBudget / MiB) + " MiB of memory that this process can still have");
  map_.width = *width;
  height_ = *height;
}

std::error_code PartsMerge::Read(std::FILE* tsv) {
  map_.rows = {0, height_};
  map_.pixels.resize(static_cast<std::size_t>(map_.width) * static_cast<std::size_t>(height_));
  BasinGrid grid{};
  grid.height = height_;
  std::unordered_map<std::string, std::uint32_t> byTexts;
  Pixel* pixel = map_.pixels.data();
  const auto parts = static_cast<std::int32_t>(bands_.size());
  for (std::int32_t part = 1; part <= parts; ++part) {
    const std::string& path = bands_[static_cast<std::size_t>(part - 1)];
    std::ifstream file = OpenPart(path);
    std::string line;
    std::getline(file, line);
    const RowBand band = BandOfRows(grid, part, parts);
    for (std::int32_t j = band.first; j < band.first + band.count; ++j)
      for (std::int32_t i = 0; i < map_.width; ++i, ++pixel) {
        const auto fail = [&](const std::string& what) {
          Fail(Quoted(path) + ": the line of pixel (" + std::to_string(i) + ", " + std::to_string(j) + ") " + what);
        };
        if (!std::getline(file, line)) fail("is missing");
        if (file.eof()) fail("does not end in LF");
        const std::string_view text = line;
        std::size_t tabs[9];
        int fields = 1;
        for (std::size_t at = 0; (at = text.find('\t', at)) != std::string_view::npos; ++at)
          if (fields++ <= 9) tabs[fields - 2] = at;
        const auto field = [&](int k) {
          const std::size_t begin = k == 0 ? 0 : tabs[k - 1] + 1;
          const std::size_t end = k + 1 < fields ? tabs[k] : text.size();
          return text.substr(begin, end - begin);
        };
        if (fields != 7 && fields != 10) fail("has " + std::to_string(fields) + " fields");
        if (field(0) != IntegerToText(i) || field(1) != IntegerToText(j)) fail("is not there");
        const auto iterations = Integer(field(5));
        int outcome = 0;
        while (outcome < OutcomeCount && OutcomeNames[outcome] != field(6)) ++outcome;
        const bool converged = outcome == static_cast<int>(PixelOutcome::Converged);
        if (!iterations || outcome == OutcomeCount || converged != (fields == 10))
          fail("has no iterations and outcome");
        std::uint32_t root = 0;
        if (converged) {
          const auto [entry, added] =
              byTexts.try_emplace(std::string(text.substr(tabs[6] + 1)), static_cast<std::uint32_t>(map_.roots.size()));
          if (added) map_.roots.push_back({entry->first, 0});
          root = entry->second;
          ++map_.roots[root].pixels;
        }
        *pixel = {*iterations, root, static_cast<PixelOutcome>(outcome), 0, true};
        ++map_.counts[static_cast<std::size_t>(outcome)];
        if (tsv) {
          line += '\n';
          errno = 0;
          if (std::fwrite(line.data(), 1, line.size(), tsv) != line.size()) return LastWriteError();
        }
      }
    if (std::getline(file, line)) Fail(Quoted(path) + " has more lines than its band of rows");
  }
  if (tsv) {
    errno = 0;
    if (std::fflush(tsv) != 0 || std::ferror(tsv)) return LastWriteError();
  }
  return {};
}

}  // namespace newton3::basin
