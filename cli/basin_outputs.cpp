/*
 * Writes a finished sweep in three forms: a PNG image, a TSV with a line for each pixel, and the
 * legend as text. All three rely on a converged pixel's `root` being an index into sweep.roots,
 * and the two pixel writers on the pixels lying row by row from the top. The writers return false
 * when writing fails and leave the stream open for the caller.
 */
#include "cli/basin_outputs.h"

#include <cerrno>
#include <vector>

#include "cli/extended_hex.h"
#include "cli/png_image.h"
#include "command/number_text.h"

namespace newton3::cli {
namespace {

constexpr char Tab = '\t';

void AppendCount(std::string& text, std::uint64_t count) { text += std::to_string(count); }

}  // namespace

Rgb PixelColour(const Pixel& pixel) {
  return pixel.outcome == PixelOutcome::Converged ? RootColour(pixel.root, pixel.iterations)
                                                  : OutcomeColour(pixel.outcome);
}

bool WriteBasinPng(std::FILE* file, const BasinMap& map, const BasinSweep& sweep) {
  const auto width = static_cast<std::uint32_t>(map.width);
  return WritePng(file, width, static_cast<std::uint32_t>(map.height),
                  [&](std::uint32_t j, std::uint8_t* rgb) {
                    // Widened before multiplying: at 70000 by 70000 the last rows start beyond
                    // what 32 bits can hold.
                    const Pixel* row = &sweep.pixels[static_cast<std::size_t>(j) * width];
                    for (std::uint32_t i = 0; i < width; ++i) {
                      const Rgb colour = PixelColour(row[i]);
                      rgb[3 * i] = colour.red;
                      rgb[3 * i + 1] = colour.green;
                      rgb[3 * i + 2] = colour.blue;
                    }
                  });
}

bool WriteBasinTsv(std::FILE* file, const BasinMap& map, const BasinSweep& sweep) {
  std::string line;
  // Runs on from row to row without a reset, so the loops must keep the order of the pixels.
  const Pixel* pixel = sweep.pixels.data();
  for (std::int32_t j = 0; j < map.height; ++j) {
    for (std::int32_t i = 0; i < map.width; ++i, ++pixel) {
      Extended start[3];
      StartPoint(map, i, j, start);
      line = IntegerToText(i);
      line += Tab;
      line += IntegerToText(j);
      for (const Extended value : start) {
        line += Tab;
        line += ExtendedToHex(value);
      }
      line += Tab;
      line += IntegerToText(pixel->iterations);
      line += Tab;
      line += OutcomeNames[static_cast<int>(pixel->outcome)];
      // `root` is used only when converged; other lines end after seven columns.
      if (pixel->outcome == PixelOutcome::Converged) {
        line += Tab;
        line += sweep.roots[pixel->root].texts;
      }
      line += '\n';
      if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
    }
  }
  // Cleared so that an old errno is not taken for the flush's. ferror also catches an error the
  // stream recorded earlier.
  errno = 0;
  return std::fflush(file) == 0 && !std::ferror(file);
}

std::string BasinLegend(const BasinSweep& sweep) {
  std::string text = "outcome\tcolour\tpixels\tx1\tx2\tx3\n";
  for (std::uint32_t id = 0; id < sweep.roots.size(); ++id) {
    text += "root ";
    AppendCount(text, id + 1);
    text += Tab;
    text += ColourText(RootColour(id, 1));
    text += Tab;
    AppendCount(text, sweep.roots[id].pixels);
    text += Tab;
    text += sweep.roots[id].texts;
    text += '\n';
  }
  // An outcome that no pixel had is still listed, with 0 pixels. Converged is skipped, as the root
  // lines above cover it.
  for (int outcome = 0; outcome < OutcomeCount; ++outcome) {
    if (static_cast<PixelOutcome>(outcome) == PixelOutcome::Converged) continue;
    text += OutcomeNames[outcome];
    text += Tab;
    text += ColourText(OutcomeColour(static_cast<PixelOutcome>(outcome)));
    text += Tab;
    AppendCount(text, sweep.counts[static_cast<std::size_t>(outcome)]);
    text += '\n';
  }
  return text;
}

}  // namespace newton3::cli
