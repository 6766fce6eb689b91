/*
 * Writes a solved basin map as a PNG image, as a tab-separated table of pixels and as a text
 * legend. The two file writers go through the rows that the map holds, which may be a band of the
 * grid, and return an error code, also when the `written` callback stops them. For the table,
 * PixelRootTexts finds or solves a pixel's root and AppendPixelLine formats the line. The legend
 * lists roots or a colour bar, depending on whether the colour rule numbers roots.
 */
#include "basin_io/basin_outputs.h"

#include <cerrno>
#include <vector>

#include "basin/value_scale.h"
#include "basin_io/pixel_line.h"
#include "basin_io/png_image.h"
#include "basin_io/write_error.h"
#include "command/extended_hex.h"
#include "command/number_text.h"

namespace newton3::basin {
namespace {

constexpr char Tab = '\t';

void AppendCount(std::string& text, std::uint64_t count) { text += std::to_string(count); }

// The header and a line for each root, in its colour by `rule`.
void AppendRoots(std::string& text, const BasinMap& map, ColourRule rule, const std::vector<std::string>* proofs) {
  const MapColours colours(rule, map);
  text += proofs ? "outcome\tcolour\tpixels\tx1\tx2\tx3\tproven radius\n" : "outcome\tcolour\tpixels\tx1\tx2\tx3\n";
  for (std::uint32_t id = 0; id < map.roots.size(); ++id) {
    text += "root ";
    // Ids count from 0 and the printed roots from 1: id 0 is "root 1". The same id indexes
    // `proofs`, which therefore needs a text for each root.
    AppendCount(text, id + 1);
    text += Tab;
    text += ColourText(colours.OfRoot(id));
    text += Tab;
    AppendCount(text, map.roots[id].pixels);
    text += Tab;
    text += map.roots[id].texts;
    if (proofs) {
      text += Tab;
      text += (*proofs)[id];
    }
    text += '\n';
  }
}

// The colour bar of a value rule: the converged pixels, then a line for each
// mark of the scale, its colour and its value.
void AppendColourBar(std::string& text, const BasinMap& map, ColourRule rule) {
  text += "outcome\tcolour\tpixels\t";
  text += CoordinateNames[static_cast<std::size_t>(ValueCoordinate(rule))];
  // Two tabs leave the colour column empty: the converged pixels have no single colour under a
  // value rule.
  text += "\nconverged\t\t";
  AppendCount(text, map.counts[static_cast<std::size_t>(PixelOutcome::Converged)]);
  text += '\n';
  for (const ValueTick& tick : ValueTicks) {
    text += Tab;
    text += ColourText(ValueColour(tick.level, 1));
    text += Tab;
    text += Tab;
    text += tick.text;
    text += '\n';
  }
}

}  // namespace

// The view returned points into `roots` or into `solved`, so it holds only until `roots` changes
// or `solved` is written again, as the next call may do.
std::string_view PixelRootTexts(const BasinGrid& grid, std::int32_t i, std::int32_t j, const Pixel& pixel,
                                const std::vector<BasinRoot>& roots, std::string& solved) {
  if (pixel.outcome != PixelOutcome::Converged) return {};
  if (NumbersRoots(grid.colours)) return roots[pixel.root].texts;
  solved = SolvedRootTexts(grid, i, j);
  return solved;
}

void RgbRow(const Pixel* row, std::int32_t width, const MapColours& colours, std::uint8_t* rgb) {
  // Writes three bytes a pixel, so `rgb` must have room for 3 * width.
  for (std::int32_t i = 0; i < width; ++i, rgb += 3) {
    const Rgb colour = colours.Of(row[i]);
    rgb[0] = colour.red;
    rgb[1] = colour.green;
    rgb[2] = colour.blue;
  }
}

void AppendPixelLine(std::string& line, const BasinGrid& grid, std::int32_t i, std::int32_t j, const Pixel& pixel,
                     std::string_view rootTexts) {
  Extended reals[QuantityCount];
  const std::size_t realCount = LineReals(grid, i, j, reals);
  line += IntegerToText(i);
  line += Tab;
  line += IntegerToText(j);
  for (std::size_t k = 0; k < realCount; ++k) {
    line += Tab;
    line += ExtendedToHex(reals[k]);
  }
  line += Tab;
  line += IntegerToText(pixel.iterations);
  line += Tab;
  line += OutcomeNames[static_cast<int>(pixel.outcome)];
  if (pixel.outcome == PixelOutcome::Converged) {
    line += Tab;
    line += rootTexts;
  }
  line += '\n';
}

std::error_code WriteBasinPng(std::FILE* file, const BasinMap& map, ColourRule rule, const RowsWritten& written) {
  // Widened so that j * width is computed in std::size_t and cannot overflow 32 bits on a large
  // map. Here j counts from the first row held, not from the top of the grid.
  const auto width = static_cast<std::size_t>(map.width);
  const MapColours colours(rule, map);
  return WritePng(file, static_cast<std::uint32_t>(map.width), static_cast<std::uint32_t>(map.rows.count),
                  [&](std::uint32_t j, std::uint8_t* rgb) { RgbRow(&map.pixels[j * width], map.width, colours, rgb); },
                  written);
}

std::error_code WriteBasinTsv(std::FILE* file, const BasinGrid& grid, const BasinMap& map,
                              const RowsWritten& written) {
  std::string line, solved;
  // Walks the held pixels without a break while j is the row in the whole grid. For a band with
  // first row 300 and 150 rows, j runs from 300 to 449 and `written` is told 1 to 150.
  const Pixel* pixel = map.pixels.data();
  for (std::int32_t j = map.rows.first; j < map.rows.first + map.rows.count; ++j) {
    for (std::int32_t i = 0; i < map.width; ++i, ++pixel) {
      line.clear();
      AppendPixelLine(line, grid, i, j, *pixel, PixelRootTexts(grid, i, j, *pixel, map.roots, solved));
      // Cleared first, so that an error left by an earlier call is not taken for this write's.
      errno = 0;
      if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return LastWriteError();
    }
    if (written && !written(static_cast<std::uint32_t>(j - map.rows.first + 1)))
      return std::make_error_code(std::errc::operation_canceled);
  }
  errno = 0;
  // Buffered bytes may fail only when they are flushed, so success is known only after this.
  if (std::fflush(file) != 0 || std::ferror(file)) return LastWriteError();
  return {};
}

std::string BasinLegend(const BasinMap& map, ColourRule rule, const std::vector<std::string>* proofs) {
  std::string text;
  if (NumbersRoots(rule))
    AppendRoots(text, map, rule, proofs);
  else
    AppendColourBar(text, map, rule);
  for (int outcome = 0; outcome < OutcomeCount; ++outcome) {
    // Skipped because the roots' lines or the "converged" line above have already counted these
    // pixels.
    if (static_cast<PixelOutcome>(outcome) == PixelOutcome::Converged) continue;
    text += OutcomeNames[outcome];
    text += Tab;
    text += ColourText(OutcomeColour(static_cast<PixelOutcome>(outcome)));
    text += Tab;
    AppendCount(text, map.counts[static_cast<std::size_t>(outcome)]);
    text += '\n';
  }
  return text;
}

}  // namespace newton3::basin
