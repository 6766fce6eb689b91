// A map made in parts (basin --part K/N) and merged (basin --merge): the
// bytes of one run, and bad input for parts that do not make one map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::BasinArguments;
using testing::Folder;
using testing::ReadFile;
using testing::RunCli;

const std::vector<std::string> Wide = {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "40x31"};

class BasinPartsTest : public ::testing::Test {
 protected:
  // Part K/N of `map` into the parts' folder.
  std::string Part(int part, int parts, const std::vector<std::string>& map = Wide, const char* name = nullptr) {
    const std::string path =
        parts_ / (name ? name : "part" + std::to_string(part) + "of" + std::to_string(parts) + ".tsv");
    const auto run = RunCli(BasinArguments(map, {"--part", std::to_string(part) + "/" + std::to_string(parts),
                                                 "--jobs", "2", "--tsv", path}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    return path;
  }

  testing::CliRun Merge(const std::vector<std::string>& paths) {
    std::vector<std::string> arguments = {"basin", "--merge"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    arguments.insert(arguments.end(), {"--png", outputs_ / "map.png", "--tsv", outputs_ / "map.tsv"});
    return RunCli(arguments);
  }

  Folder parts_, outputs_;
};

TEST_F(BasinPartsTest, MergedInAnyOrderGiveTheBytesOfOneRun) {
  Folder single;
  const auto one = RunCli(BasinArguments(Wide, {"--png", single / "map.png", "--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const std::string first = Part(1, 3), second = Part(2, 3), third = Part(3, 3);

  const auto merged = Merge({third, first, second});
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.err, "");
  EXPECT_EQ(merged.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png"));
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));

  // A part's TSV is its header line, then the lines of its rows; without
  // --tsv it goes to standard output.
  const std::string part = ReadFile(second);
  ASSERT_TRUE(part.starts_with("part\t2/3\t")) << part.substr(0, 80);
  const std::string body = part.substr(part.find('\n') + 1);
  const std::string all = ReadFile(single / "map.tsv");
  const std::size_t rowTen = all.find("\n0\t10\t") + 1, rowTwenty = all.find("\n0\t20\t") + 1;
  EXPECT_EQ(body, all.substr(rowTen, rowTwenty - rowTen));
  const auto toOut = RunCli(BasinArguments(Wide, {"--part", "2/3", "--jobs=1"}));
  EXPECT_EQ(toOut.exitCode, 0) << toOut.err;
  EXPECT_EQ(toOut.out, part);

  const auto whole = RunCli(BasinArguments(Wide, {"--part", "1/1", "--tsv", parts_ / "whole.tsv"}));
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_EQ(Merge({parts_ / "whole.tsv"}).out, one.out);
}

TEST_F(BasinPartsTest, PartsThatMakeNoOneMapAreBadInput) {
  const std::string first = Part(1, 3), second = Part(2, 3), third = Part(3, 3);
  std::vector<std::string> otherLimit = Wide, otherSeparator = Wide;
  otherLimit.insert(otherLimit.end(), {"--limit", "50"});
  otherSeparator.insert(otherSeparator.end(), {"--separator", ","});
  const std::string foreign = Part(2, 3, otherLimit, "limit.tsv");
  const std::string comma = Part(2, 3, otherSeparator, "comma.tsv");
  const std::string ofFour = Part(2, 4, Wide, "of4.tsv");
  const std::string cut = parts_ / "cut.tsv";
  {
    const std::string text = ReadFile(third);
    std::FILE* file = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size() - 30, file);
    std::fclose(file);
  }
  const struct {
    std::vector<std::string> paths;
    std::string errStart;
  } cases[] = {
      {{first, third}, "--merge: part 2/3 is missing"},
      {{first, second, second, third}, "--merge: '" + second + "' and '" + second + "' are both part 2/3"},
      {{first, foreign, third}, "--merge: '" + foreign + "' is a part of another map than '" + first + "'"},
      {{first, comma, third}, "--merge: '" + comma + "' is a part of another map"},
      {{first, ofFour, third}, "--merge: '" + ofFour + "' is a part of another map"},
      {{first, second, cut}, "--merge: '" + cut + "': the line of pixel ("},
      {{first, second, parts_ / "absent.tsv"}, "--merge: '" + parts_ / "absent.tsv" + "': No such file"},
      {{first, second, "/dev/null"}, "--merge: '/dev/null' is not a part of a map"},
  };
  for (const auto& test : cases) {
    const auto run = Merge(test.paths);
    EXPECT_EQ(run.exitCode, 2) << test.errStart << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("newton3-cli: basin: " + test.errStart)) << run.err;
    EXPECT_EQ(run.out, "") << test.errStart;
    EXPECT_TRUE(outputs_.Names().empty()) << test.errStart << ": " << outputs_.Names()[0];
  }
}

TEST_F(BasinPartsTest, APartOrAMergeTakesOnlyItsOwnOptions) {
  const struct {
    std::vector<std::string> arguments;
    const char* errStart;
  } cases[] = {
      {{"--part", "2/3", "--png", outputs_ / "map.png"}, "newton3-cli: basin: --png: a part writes only its TSV"},
      {{"--part", "4/3"}, "newton3-cli: basin: --part: '4/3' is no part"},
      {{"--part", "0/3"}, "newton3-cli: basin: --part: '0/3' is no part"},
      {{"--part", "3"}, "newton3-cli: basin: --part: '3' is not a part K/N"},
      {{"--merge", "part.tsv"}, "newton3-cli: --merge excludes --x"},
  };
  for (const auto& test : cases) {
    const auto run = RunCli(BasinArguments(Wide, test.arguments));
    EXPECT_EQ(run.exitCode, 2) << test.errStart << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(test.errStart)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const auto required = RunCli({"basin", "--y", "x2=0:1"});
  EXPECT_EQ(required.exitCode, 2);
  EXPECT_TRUE(required.err.starts_with("newton3-cli: --x is required")) << required.err;
  EXPECT_TRUE(outputs_.Names().empty());
}

}  // namespace
}  // namespace newton3::cli
