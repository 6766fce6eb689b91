// What basin writes, as a shell runs it: the same bytes for any number of
// jobs, and a picture and a table that agree with the legend.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::Folder;
using testing::ReadFile;
using testing::RunCli;
using testing::Split;

// The legend read back into numbers, so that it can be checked against the picture and the table.
struct Legend {
  int roots = 0;
  std::map<std::string, std::uint64_t> pixels;   // by outcome or "root N"
  std::map<std::string, std::string> colours;   // by outcome or "root N"
  std::uint64_t total = 0;
};

Legend ReadLegend(const std::string& text) {
  Legend legend;
  const auto lines = Split(text, '\n');
  EXPECT_FALSE(lines.empty());
  // Starts at 1, past the line of headings. EXPECT_GE does not leave the function, so the continue
  // below is what keeps a short line from being indexed.
  for (std::size_t k = 1; k < lines.size(); ++k) {
    const auto fields = Split(lines[k], '\t');
    EXPECT_GE(fields.size(), 3u) << lines[k];
    if (fields.size() < 3) continue;
    // The bool counts as 0 or 1: one more for each line of a root.
    legend.roots += fields[0].starts_with("root ");
    legend.pixels[fields[0]] = std::stoull(fields[2]);
    legend.colours[fields[0]] = fields[1];
    legend.total += std::stoull(fields[2]);
  }
  return legend;
}

// Maps with several roots, and between them every other outcome.
const std::vector<std::vector<std::string>> Maps = {
    {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "40x30"},
    {"--a=-2", "--b=1", "--c=1e-20", "--x", "x1=-3:3", "--y", "x2=-1:3", "--fix", "x3=2", "--size",
     "16x12", "--limit", "6"},
    {"--x", "x2=0.5:2000", "--y", "x3=-2000:2000", "--fix", "x1=1", "--size", "40x30"},
};

TEST(BasinOutputTest, WritesTheSameBytesForAnyNumberOfJobs) {
  // Summed over the maps, since no single map has to show every outcome. Without this, maps that
  // merely converged would pass, and the comparison of one job with two would say little about the
  // other outcomes.
  std::map<std::string, std::uint64_t> seen;
  int mostRoots = 0;
  for (const auto& map : Maps) {
    Folder folder;
    const auto one = RunCli(testing::BasinArguments(map, {"--jobs=1", "--png", folder / "1.png", "--tsv", folder / "1.tsv"}));
    const auto two = RunCli(testing::BasinArguments(map, {"--jobs=2", "--png", folder / "2.png", "--tsv", folder / "2.tsv"}));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(ReadFile(folder / "2.png"), ReadFile(folder / "1.png"));
    EXPECT_EQ(ReadFile(folder / "2.tsv"), ReadFile(folder / "1.tsv"));
    const Legend legend = ReadLegend(one.out);
    mostRoots = std::max(mostRoots, legend.roots);
    for (const auto& [outcome, pixels] : legend.pixels) seen[outcome] += pixels;
  }
  EXPECT_GE(mostRoots, 3);
  // A missing outcome is inserted as 0 by the lookup and fails the check.
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"})
    EXPECT_GT(seen[outcome], 0u) << outcome;
}

struct PngImage {
  png_uint_32 width = 0, height = 0;
  std::map<std::string, std::uint64_t> colourPixels;  // by "#RRGGBB"
};

PngImage ReadPng(const std::string& path) {
  PngImage image;
  png_image reading{};
  // libpng wants the version set before the read begins.
  reading.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reading, path.c_str())) {
    ADD_FAILURE() << "not a PNG: " << reading.message;
    return image;
  }
  // Asking for RGB here, between the two calls of the read, gives 3 bytes a pixel however the file
  // stores them; PNG_IMAGE_SIZE depends on it and must come after.
  reading.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(reading));
  EXPECT_TRUE(png_image_finish_read(&reading, nullptr, pixels.data(), 0, nullptr)) << reading.message;
  image.width = reading.width;
  image.height = reading.height;
  for (std::size_t k = 0; k + 2 < pixels.size(); k += 3) {
    // Seven characters and the closing NUL, as in #C8C8C8.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", pixels[k], pixels[k + 1], pixels[k + 2]);
    ++image.colourPixels[colour];
  }
  return image;
}

TEST(BasinOutputTest, PictureAndTableAgreeWithTheLegend) {
  Folder folder;
  const auto run = RunCli(testing::BasinArguments(Maps[0], {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Legend legend = ReadLegend(run.out);
  EXPECT_EQ(legend.total, 40u * 30u);

  const PngImage image = ReadPng(folder / "map.png");
  EXPECT_EQ(image.width, 40u);
  EXPECT_EQ(image.height, 30u);
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"}) {
    const auto found = image.colourPixels.find(legend.colours.at(outcome));
    // An outcome with no pixels has no entry in the image and counts as 0. The equality also needs
    // a colour that no root shares.
    EXPECT_EQ(found == image.colourPixels.end() ? 0 : found->second, legend.pixels.at(outcome)) << outcome;
  }

  std::map<std::string, std::uint64_t> tableOutcomes;
  std::uint64_t lines = 0;
  for (const std::string& line : Split(ReadFile(folder / "map.tsv"), '\n')) {
    const auto fields = Split(line, '\t');
    ASSERT_GE(fields.size(), 7u) << line;
    EXPECT_EQ(fields[0], std::to_string(lines % 40)) << line;
    EXPECT_EQ(fields[1], std::to_string(lines / 40)) << line;
    // A converged line ends with the three components of its root; the others stop at the outcome.
    EXPECT_EQ(fields.size(), fields[6] == "converged" ? 10u : 7u) << line;
    ++tableOutcomes[fields[6]];
    ++lines;
  }
  EXPECT_EQ(lines, 40u * 30u);
  for (const char* outcome : {"singular", "limit", "zero-divide", "overflow", "invalid"})
    EXPECT_EQ(tableOutcomes[outcome], legend.pixels.at(outcome)) << outcome;
  // What the legend splits among roots is one count here: the 1200 pixels less the five other
  // outcomes.
  EXPECT_EQ(tableOutcomes["converged"], legend.total - tableOutcomes["limit"] - tableOutcomes["singular"] -
                                            tableOutcomes["zero-divide"] - tableOutcomes["overflow"] -
                                            tableOutcomes["invalid"]);
}

}  // namespace
}  // namespace newton3::cli
