// A map made in parts (basin --part K/N) and merged (basin --merge): the
// bytes of one run, and bad input for parts that do not make one map.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "basin_io/part_format.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::BasinArguments;
using testing::Folder;
using testing::ReadFile;
using testing::RunCli;

// 31 rows do not divide by 3, so the bands of three parts are uneven: rows 0 to 9, 10 to 19 and 20
// to 30. The third has 40 x 11 = 440 pixels and, with its header, 441 lines as TSV, a number that
// several messages below depend on.
const std::vector<std::string> Wide = {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "40x31"};
// Three pixels in one row, few enough to write their records out by hand.
const std::vector<std::string> Tiny = {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "3x1"};

// Runs basin with --part to make parts and with --merge to join them. gtest makes a new fixture
// for each test, so both folders start empty, and keeping parts apart from outputs lets a test ask
// whether a refused merge wrote anything.
class BasinPartsTest : public ::testing::Test {
 protected:
  // Part K/N of `map` into the parts' folder.
  std::string Part(int part, int parts, const std::vector<std::string>& map = Wide, const char* name = nullptr) {
    // The usual name says the band, as part2of3.tsv. Parts of different maps need a name of their
    // own, or the later would replace the earlier.
    const std::string path =
        parts_ / (name ? name : "part" + std::to_string(part) + "of" + std::to_string(parts) + ".tsv");
    const auto run = RunCli(BasinArguments(map, {"--part", std::to_string(part) + "/" + std::to_string(parts),
                                                 "--jobs", "2", "--tsv", path}));
    // EXPECT and not ASSERT, which cannot leave a function that returns a value. A part that
    // failed is reported here, and the test goes on to its merge.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    return path;
  }

  // Part K/N of `map` in its binary form, written with --out.
  std::string BinaryPart(int part, int parts, const std::vector<std::string>& map = Wide,
                         const char* name = nullptr) {
    // The ending .part keeps this file beside the TSV form of the same band, so a test can have
    // both.
    const std::string path =
        parts_ / (name ? name : "part" + std::to_string(part) + "of" + std::to_string(parts) + ".part");
    const auto run = RunCli(BasinArguments(map, {"--part", std::to_string(part) + "/" + std::to_string(parts),
                                                 "--jobs", "2", "--out", path}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    return path;
  }

  // Merges the parts in the order given and asks for both files. The result is not checked here,
  // since some tests expect success and others a refusal.
  testing::CliRun Merge(const std::vector<std::string>& paths) {
    std::vector<std::string> arguments = {"basin", "--merge"};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    arguments.insert(arguments.end(), {"--png", outputs_ / "map.png", "--tsv", outputs_ / "map.tsv"});
    return RunCli(arguments);
  }

  // A merge of `paths` refused as bad input: exit 2, a message that starts
  // with `errStart`, and nothing written.
  void ExpectRefused(const std::vector<std::string>& paths, const std::string& errStart, const std::string& what) {
    const auto run = Merge(paths);
    EXPECT_EQ(run.exitCode, 2) << what << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(errStart)) << what << "\n" << run.err << "\nexpected\n" << errStart;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_TRUE(outputs_.Names().empty()) << what << ": " << outputs_.Names()[0];
  }

  // `text` written to `name` in the parts' folder.
  std::string Written(const std::string& name, const std::string& text) {
    const std::string path = parts_ / name;
    // The file is closed at the end of the statement. A file of the same name is replaced, which
    // lets a loop reuse one name for case after case.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Folder parts_, outputs_;
};

std::vector<std::string> Lines(const std::string& text) { return testing::Split(text, '\n'); }

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The index of the first line whose outcome is `outcome`.
std::size_t FirstWith(const std::vector<std::string>& lines, const std::string& outcome) {
  // Starts at 1, past the header. Field 6 is the outcome when the map varies two coordinates; a
  // parameter plane has more fields before it. An index k is line k + 1 in the program's messages.
  for (std::size_t k = 1; k < lines.size(); ++k)
    if (testing::Split(lines[k], '\t').at(6) == outcome) return k;
  ADD_FAILURE() << "no line with " << outcome;
  return 0;
}

// The line with its field k replaced.
std::string WithField(const std::string& line, std::size_t k, const std::string& value) {
  std::vector<std::string> fields = testing::Split(line, '\t');
  fields.at(k) = value;
  std::string joined;
  // The tab goes in once there is text before it, so the first field must not be empty.
  for (const std::string& field : fields) joined += (joined.empty() ? "" : "\t") + field;
  return joined;
}

// Bytes of a binary part, as the merge reads them back.
std::string Little(std::uint64_t value, int bytes) {
  std::string text;
  // The least byte comes first: 300 in 4 bytes is 2C 01 00 00.
  for (int k = 0; k < bytes; ++k) text += static_cast<char>(value >> (8 * k));
  return text;
}

std::string Leb128(std::uint64_t value) {
  std::string text;
  // Seven bits at a time, lowest first, with the top bit set while more follow: 300 is AC 02, and
  // 0 is a single zero byte. This is the shortest form, which the merge insists on.
  for (; value >= 0x80; value >>= 7) text += static_cast<char>((value & 0x7F) | 0x80);
  return text + static_cast<char>(value);
}

std::uint32_t Crc(std::uint32_t crc, const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The header line of a binary part.
std::string HeaderOf(const std::string& part) {
  // The magic has 8 bytes and the version 4, so the header's length is at byte 12 and the header
  // at 16. The two low bytes of the length are enough for a header below 65536 bytes. They are
  // read as unsigned, since a char from 0x80 up could count as negative.
  return part.substr(16, static_cast<unsigned char>(part.at(12)) + 256u * static_cast<unsigned char>(part.at(13)));
}

// A binary part of `header` whose blocks hold `blocks` (each a block's
// records) and whose end counts `pixels`, every length and CRC-32 made to
// match, so that only what it says can be refused; `afterStream` follows
// each block's zlib stream.
std::string Forged(const std::string& header, const std::vector<std::string>& blocks, std::uint64_t pixels,
                   const std::string& afterStream = "") {
  // Magic, version, the header's length and the header, in this order; the checksum that follows
  // covers them together.
  std::string part = std::string(basin::PartMagic) + Little(basin::PartVersion, 4) + Little(header.size(), 4) + header;
  part += Little(Crc(0, part), 4);
  for (const std::string& records : blocks) {
    // compressBound gives the most that the stream can need; compress then sets storedLength to
    // what it used, and the rest is cut off.
    std::string stored(compressBound(static_cast<uLong>(records.size())), '\0');
    uLongf storedLength = static_cast<uLongf>(stored.size());
    compress(reinterpret_cast<Bytef*>(stored.data()), &storedLength, reinterpret_cast<const Bytef*>(records.data()),
             static_cast<uLong>(records.size()));
    stored.resize(storedLength);
    // Added before the length and the checksum are taken, so both agree with the extra bytes and
    // the merge has to notice them by itself.
    stored += afterStream;
    // A block is the length of its records, the length as stored and the stored bytes, followed by
    // a checksum of those three.
    const std::string block = Little(records.size(), 4) + Little(stored.size(), 4) + stored;
    part += block + Little(Crc(0, block), 4);
  }
  // A zero where the next block's length would be marks the end, then comes the count of pixels.
  // With the checksum of the whole file the end has 16 bytes.
  part += Little(0, 4) + Little(pixels, 8);
  return part + Little(Crc(0, part), 4);
}

// A pixel's record: converged to root `root` of the part, first met here
// when its `texts` are given, or of the outcome NonConvergedOutcomes[code].
std::string Converged(std::uint32_t root, std::uint32_t iterations, const std::string& texts = "") {
  // Roots are numbered from 0 here and from 1 in messages. The texts stand between the code and
  // the iterations and have their length in front; a root met before is named by its code alone.
  const std::string code = Leb128(basin::FirstRootCode + root);
  return code + (texts.empty() ? "" : Leb128(texts.size()) + texts) + Leb128(iterations);
}
// Code 0 is singular: Outcome(0, 2) is the bytes 00 02, a singular pixel after 2 iterations.
std::string Outcome(std::uint32_t code, std::uint32_t iterations) { return Leb128(code) + Leb128(iterations); }

TEST_F(BasinPartsTest, MergedInAnyOrderGiveTheBytesOfOneRun) {
  Folder single;
  const auto one = RunCli(BasinArguments(Wide, {"--png", single / "map.png", "--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const std::string first = Part(1, 3), second = Part(2, 3), third = Part(3, 3);

  // Options may come between --merge and the parts.
  const auto merged = RunCli({"basin", "--merge", "--png", outputs_ / "map.png", third, first, "--tsv",
                              outputs_ / "map.tsv", second});
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.err, "");
  EXPECT_EQ(merged.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png"));
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));
  // With the legend in a file nothing is left for standard output. This merge asks for no picture
  // or table.
  const auto toLegend = RunCli({"basin", "--merge", first, second, third, "--legend", outputs_ / "legend.tsv"});
  ASSERT_EQ(toLegend.exitCode, 0) << toLegend.err;
  EXPECT_EQ(toLegend.out, "");
  EXPECT_EQ(ReadFile(outputs_ / "legend.tsv"), one.out);

  // A part's TSV is its header line, then the lines of its rows; without
  // --tsv it goes to standard output.
  const std::string part = ReadFile(second);
  ASSERT_TRUE(part.starts_with("part\t2/3\t")) << part.substr(0, 80);
  const std::string body = part.substr(part.find('\n') + 1);
  const std::string all = ReadFile(single / "map.tsv");
  // A row begins at the line with i = 0; the search includes the LF before it so that it cannot
  // match inside a line, and + 1 steps past that LF. Rows 10 to 19 are the band of part 2.
  const std::size_t rowTen = all.find("\n0\t10\t") + 1, rowTwenty = all.find("\n0\t20\t") + 1;
  EXPECT_EQ(body, all.substr(rowTen, rowTwenty - rowTen));
  // Without --tsv, the part goes to standard output in its binary form.
  const auto toOut = RunCli(BasinArguments(Wide, {"--part", "2/3", "--jobs=1"}));
  EXPECT_EQ(toOut.exitCode, 0) << toOut.err;
  EXPECT_TRUE(toOut.out.starts_with("\x89N3PART\n")) << toOut.out.substr(0, 16);
  // What went to standard output has to be a complete part, so it is saved and merged between two
  // TSV parts.
  EXPECT_EQ(Merge({first, Written("binary2.part", toOut.out), third}).out, one.out);

  const auto whole = RunCli(BasinArguments(Wide, {"--part", "1/1", "--tsv", parts_ / "whole.tsv"}));
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  EXPECT_EQ(Merge({parts_ / "whole.tsv"}).out, one.out);

  // The roots' texts are read in the parts' separator, not the merge's.
  std::vector<std::string> comma = Wide;
  comma.insert(comma.end(), {"--separator", ","});
  const auto oneComma = RunCli(BasinArguments(comma, {}));
  ASSERT_EQ(oneComma.exitCode, 0) << oneComma.err;
  // The merge is given no --separator: it has to take the comma from the parts' headers, or the
  // roots' texts could not be read.
  const auto mergedComma =
      Merge({Part(2, 2, comma, "comma2.tsv"), Part(1, 2, comma, "comma1.tsv")});
  EXPECT_EQ(mergedComma.exitCode, 0) << mergedComma.err;
  EXPECT_EQ(mergedComma.out, oneComma.out);
}

// A plane of the parameters a and c, c crossing 0 where the solver faults:
// its parts, binary or TSV, carry both axes and every fixed coordinate, and
// a pixel's line its parameters as well as its start point.
TEST_F(BasinPartsTest, AParameterPlaneMergesToTheBytesOfOneRun) {
  const std::vector<std::string> plane = {"--x", "a=0:10", "--y", "c=-0.5:3", "--fix", "x1=1", "--fix", "x2=1",
                                          "--fix", "x3=1", "--size", "24x13", "--colours", "iterations"};
  Folder single;
  const auto one = RunCli(BasinArguments(plane, {"--png", single / "map.png", "--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  // The first check finds the line for invalid, the second that its count is not 0. 13 rows over
  // -0.5:3 are 3.5 / 13 = 0.27 apart, so the centres of two rows are below 0; without such pixels
  // the test would say nothing about faults.
  ASSERT_NE(one.out.find("\ninvalid\t#C8C8C8\t"), std::string::npos) << one.out;
  EXPECT_EQ(one.out.find("\ninvalid\t#C8C8C8\t0\n"), std::string::npos) << "c < 0 is no fault:\n" << one.out;
  // One binary part between two TSV parts, so that both forms have to carry the parameters.
  const std::string first = Part(1, 3, plane, "p1.tsv"), second = BinaryPart(2, 3, plane, "p2.part"),
                    third = Part(3, 3, plane, "p3.tsv");
  const auto merged = Merge({third, first, second});
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png"));
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));

  std::vector<std::string> lines = Lines(ReadFile(third));
  // Numbers stand as sign and exponent, then the mantissa, in hexadecimal: 4002 A000000000000000
  // is 10, the end of the range of a, and 3FFF 8000000000000000 is the 1 of each fixed coordinate.
  EXPECT_NE(lines[0].find("\tx=a:0000 0000000000000000:4002 A000000000000000\ty=c:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\tfix=x1:3FFF 8000000000000000,x2:3FFF 8000000000000000,x3:3FFF 8000000000000000\t"),
            std::string::npos)
      << lines[0];
  EXPECT_TRUE(lines[0].ends_with("\tcolours=iterations")) << lines[0];
  // In a parameter plane the varied parameters follow the start point, so field 5 is a. The value
  // put in is 5, while the first of 24 columns over 0:10 has its centre near 0.21.
  lines[1] = WithField(lines[1], 5, "4001 A000000000000000");
  const auto edited = Merge({first, second, Written("edited.tsv", Joined(lines))});
  EXPECT_EQ(edited.exitCode, 2);
  // Part 3 of 3 begins at row 8 of 13, so the line after its header is pixel (0, 8).
  EXPECT_NE(edited.err.find("line 2: a '4001 A000000000000000' is not the parameter of pixel (0, 8)"), std::string::npos)
      << edited.err;
}

// The rule travels in the parts' headers: the merge colours as one run does.
TEST_F(BasinPartsTest, EachColourRuleMergesToTheColoursOfOneRun) {
  for (const char* rule : {"root", "iterations"}) {
    std::vector<std::string> map = Wide;
    map.insert(map.end(), {"--colours", rule});
    Folder single;
    const auto one = RunCli(BasinArguments(map, {"--png", single / "map.png"}));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // The tag goes into the names, so the parts of one rule do not replace those of the other.
    const std::string tag = std::string(rule) + "-";
    const auto merged = Merge({Part(2, 2, map, (tag + "2.tsv").c_str()), Part(1, 2, map, (tag + "1.tsv").c_str())});
    ASSERT_EQ(merged.exitCode, 0) << rule << "\n" << merged.err;
    EXPECT_EQ(merged.out, one.out) << rule;
    EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png")) << rule;
    // The header says the rule; the lines of pixels are those of any rule.
    const std::string part = ReadFile(parts_ / (tag + "1.tsv"));
    const std::string header = part.substr(0, part.find('\n'));
    EXPECT_TRUE(header.ends_with("\tseparator=.\tcolours=" + std::string(rule))) << header;
    // Part 1 of the same map by the default rule. From the first LF on, the two files must be
    // equal: a rule changes the header and nothing in the pixels' lines.
    const std::string plain = ReadFile(Part(1, 2));
    EXPECT_EQ(part.substr(part.find('\n')), plain.substr(plain.find('\n'))) << rule;
  }
}

// A parameter plane coloured by a root's value: its parts, binary or TSV,
// merge to the bytes of one run; a binary part carries a level and the
// iterations a pixel and no root's texts, a fraction of the parts of a rule
// that numbers the roots; the legend is the colour bar.
TEST_F(BasinPartsTest, AParameterPlaneByValueMergesToTheBytesOfOneRun) {
  // The same plane is made by two rules: numbered lets the default rule number the roots, plane
  // colours by the value of x2. Both are needed to compare the tables and the sizes of the parts.
  const std::vector<std::string> numbered = {"--x", "a=-4:8", "--y", "c=0.01:3", "--size", "30x20"};
  std::vector<std::string> plane = numbered;
  plane.insert(plane.end(), {"--colours", "value:x2"});
  Folder single;
  const auto one = RunCli(BasinArguments(plane, {"--png", single / "map.png", "--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const std::vector<std::string> legend = Lines(one.out);
  ASSERT_GE(legend.size(), 3u);
  // The legend has a single count for converged, with no colour, and then the lines of the colour
  // bar, which have a colour and a value but no count.
  EXPECT_EQ(legend[0], "outcome\tcolour\tpixels\tx2");
  EXPECT_TRUE(legend[1].starts_with("converged\t\t")) << legend[1];
  EXPECT_EQ(legend[2], "\t#440154\t\t0.001");
  EXPECT_EQ(one.out.find("root "), std::string::npos) << one.out;

  const std::string first = BinaryPart(1, 3, plane, "v1.part"), second = Part(2, 3, plane, "v2.tsv"),
                    third = BinaryPart(3, 3, plane, "v3.part");
  const auto merged = Merge({third, first, second});
  ASSERT_EQ(merged.exitCode, 0) << merged.err;
  EXPECT_EQ(merged.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png"));
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));
  EXPECT_TRUE(Lines(ReadFile(second))[0].ends_with("\tcolours=value:x2")) << Lines(ReadFile(second))[0];
  // The same pixels' lines as by any other rule: the roots solved again.
  Folder firstMet;
  // The table by the default rule is the reference: a binary part by value holds no root's text,
  // so the merge above had to work them out again, and to the same digits.
  ASSERT_EQ(RunCli(BasinArguments(numbered, {"--tsv", firstMet / "map.tsv"})).exitCode, 0);
  EXPECT_EQ(ReadFile(single / "map.tsv"), ReadFile(firstMet / "map.tsv"));
  EXPECT_LT(4 * ReadFile(first).size(), ReadFile(BinaryPart(1, 3, numbered, "n1.part")).size());

  // A TSV part's root texts are checked as the texts of any part.
  std::vector<std::string> lines = Lines(ReadFile(second));
  // FirstWith does not serve here, because the two parameters move the outcome on from field 6.
  // The tabs around the word keep it from matching inside another field.
  std::size_t converged = 1;
  while (converged < lines.size() && lines[converged].find("\tconverged\t") == std::string::npos) ++converged;
  ASSERT_LT(converged, lines.size());
  std::vector<std::string> fields = testing::Split(lines[converged], '\t');
  // A converged line ends with the root's x1, x2 and x3, so the last field but one is x2.
  lines[converged] = WithField(lines[converged], fields.size() - 2, "1.5x");
  const auto edited = Merge({first, third, Written("edited.tsv", Joined(lines))});
  EXPECT_EQ(edited.exitCode, 2);
  EXPECT_NE(edited.err.find("edited.tsv', line " + std::to_string(converged + 1) + ": "), std::string::npos)
      << edited.err;

  const auto verify = RunCli(BasinArguments({"--x", "x1=0:6", "--y", "x3=0:6", "--size", "8x8", "--colours",
                                             "value:x1"},
                                            {"--verify"}));
  EXPECT_EQ(verify.exitCode, 2);
  EXPECT_EQ(verify.err, "newton3-cli: basin: --verify: a map coloured by value (--colours value:x1) lists no roots to prove\n");
}

TEST_F(BasinPartsTest, PartsThatMakeNoOneMapAreBadInput) {
  const std::string first = Part(1, 3), second = Part(2, 3), third = Part(3, 3);
  // Each of these options makes a band 2 that is sound by itself but belongs to another map, so
  // the refusal has to come from comparing headers.
  std::vector<std::string> otherLimit = Wide, otherSeparator = Wide;
  otherLimit.insert(otherLimit.end(), {"--limit", "50"});
  otherSeparator.insert(otherSeparator.end(), {"--separator", ","});
  const std::string foreign = Part(2, 3, otherLimit, "limit.tsv");
  const std::string comma = Part(2, 3, otherSeparator, "comma.tsv");
  const std::string ofFour = Part(2, 4, Wide, "of4.tsv");
  std::vector<std::string> byRoot = Wide, byIterations = Wide;
  byRoot.insert(byRoot.end(), {"--colours", "root"});
  byIterations.insert(byIterations.end(), {"--colours", "iterations"});
  const std::string rootFirst = Part(1, 3, byRoot, "root1.tsv"), rootSecond = Part(2, 3, byRoot, "root2.tsv");
  const std::string iterationsSecond = Part(2, 3, byIterations, "iterations2.tsv");
  const std::string cut = parts_ / "cut.tsv";
  {
    const std::string text = ReadFile(third);
    std::FILE* file = std::fopen(cut.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // Cutting 30 bytes takes part of the last line and its LF; the line is longer than that, so
    // the file still has 441 lines, the last one open.
    std::fwrite(text.data(), 1, text.size() - 30, file);
    std::fclose(file);
  }
  // With one part of 31 the message names the first band that is missing, 2/31. /dev/zero gives
  // bytes without end and no LF, so that case would not finish if the reading of a line had no
  // bound. The parts' folder joined with an empty name is the folder itself, which opens but
  // cannot be read.
  const struct {
    std::vector<std::string> paths;
    std::string errStart;
  } cases[] = {
      {{first, third}, "--merge: missing band: no file is part 2/3"},
      {{Part(1, 31, Wide, "of31.tsv")}, "--merge: missing band: no file is part 2/31"},
      {{first, second, second, third}, "--merge: '" + second + "' and '" + second + "' are both part 2/3"},
      {{first, foreign, third},
       "--merge: '" + foreign + "' is a part of another map than '" + first + "': limit= differs"},
      {{first, comma, third}, "--merge: '" + comma + "' is a part of another map"},
      {{first, ofFour, third}, "--merge: '" + ofFour + "' is a part of another map"},
      {{first, rootSecond, third},
       "--merge: '" + rootSecond + "' is a part of another map than '" + first + "': colours= differs"},
      {{rootFirst, second, third},
       "--merge: '" + second + "' is a part of another map than '" + rootFirst + "': colours= differs"},
      {{rootFirst, iterationsSecond, third},
       "--merge: '" + iterationsSecond + "' is a part of another map than '" + rootFirst + "': colours= differs"},
      {{first, second, cut}, "--merge: '" + cut + "', line 441: does not end in LF"},
      {{first, second, parts_ / "absent.tsv"}, "--merge: '" + parts_ / "absent.tsv" + "': No such file"},
      {{first, second, "/dev/null"}, "--merge: '/dev/null' is not a part of a map"},
      {{first, "/dev/zero", third}, "--merge: '/dev/zero', line 1: is longer than 360 bytes"},
      {{first, parts_ / "", third}, "--merge: '" + parts_ / "" + "', line 1: Is a directory"},
  };
  for (const auto& test : cases) {
    const auto run = Merge(test.paths);
    EXPECT_EQ(run.exitCode, 2) << test.errStart << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("newton3-cli: basin: " + test.errStart)) << run.err;
    EXPECT_EQ(run.out, "") << test.errStart;
    EXPECT_TRUE(outputs_.Names().empty()) << test.errStart << ": " << outputs_.Names()[0];
  }
}

// Each case changes the lines of part 3 of 3 (or, with `everyPart`, of
// each part, the first being at fault), whose band is rows 20 to 30.
TEST_F(BasinPartsTest, LinesThatNoPartWritesAreBadInput) {
  const std::vector<std::string> made[] = {Lines(ReadFile(Part(1, 3))), Lines(ReadFile(Part(2, 3))),
                                           Lines(ReadFile(Part(3, 3)))};
  const std::vector<std::string>& third = made[2];
  const std::size_t converged = FirstWith(third, "converged"), limit = FirstWith(third, "limit");
  // The index counts from 0 and the message's lines from 1.
  const std::string at = std::to_string(converged + 1) + ": ";
  using Edit = std::function<void(std::vector<std::string>&)>;
  // Field 5 is the iterations. k and value are captured by copy, because the function made here is
  // called after this one has returned.
  const auto iterations = [&](std::size_t k, const char* value) -> Edit {
    return [k, value](std::vector<std::string>& lines) { lines[k] = WithField(lines[k], 5, value); };
  };
  const auto header = [](const std::string& from, const std::string& to) -> Edit {
    // The text in from has to occur in the header: otherwise find gives npos and replace throws,
    // so a case cannot pass on an unchanged header.
    return [from, to](std::vector<std::string>& lines) { lines[0].replace(lines[0].find(from), from.size(), to); };
  };
  const struct {
    const char* what;
    Edit edit;
    std::string errEnd;  // after "'PART', line "
    // Needed where a header's value is changed to contradict the pixels' lines: with the change in
    // one part alone, the headers would differ, and the parts would be refused as parts of
    // different maps instead.
    bool everyPart = false;
  } cases[] = {
      {"least iterations", iterations(converged, "-2147483648"),
       at + "iterations '-2147483648' are not a whole number from 0 to the limit 100"},
      {"negative iterations", iterations(converged, "-2"), at + "iterations '-2' are not a whole number"},
      {"iterations past the limit", iterations(converged, "101"), at + "iterations '101' are not a whole number"},
      {"iterations as hexadecimal", iterations(converged, "0x3"), at + "iterations '0x3' are not a whole number"},
      {"iterations with a leading zero", iterations(converged, "03"),
       at + "iterations '03' are not written as a part writes them"},
      {"i with a leading zero", [](std::vector<std::string>& lines) { lines[3] = WithField(lines[3], 0, "02"); },
       "4: does not start with i and j as a part writes them: pixel (2, 20) comes"},
      {"the limit not reached", iterations(limit, "99"),
       std::to_string(limit + 1) + ": the outcome limit after 99 iterations, not the limit 100"},
      {"another limit in every header", header("limit=100", "limit=200"),
       "335: the outcome limit after 100 iterations, not the limit 200", true},
      {"a lower limit in every header", header("limit=100", "limit=50"),
       "335: iterations '100' are not a whole number from 0 to the limit 50", true},
      {"another start point",
       [](std::vector<std::string>& lines) { lines[1] = WithField(lines[1], 2, "BFFF F333333333333334"); },
       "2: x1 'BFFF F333333333333334' is not the start point of pixel (0, 20), 'BFFF F333333333333333'"},
      {"a root's text as no result box writes it",
       [&](std::vector<std::string>& lines) { lines[converged] += "0"; },
       at + "the root's x3 '"},
      {"a root's text with a space",
       [&](std::vector<std::string>& lines) { lines[converged] = WithField(lines[converged], 7, " 4.7"); },
       at + "the root's x1 ' 4.7' is not as the result box writes it"},
      {"a field too many", [](std::vector<std::string>& lines) { lines[3] += "\tx"; },
       "4: has 8 fields; a pixel's line has 7, or 10 when it converged"},
      {"no outcome", [](std::vector<std::string>& lines) { lines[3] = WithField(lines[3], 6, "limits"); },
       "4: 'limits' is not an outcome"},
      {"a NUL in an outcome",
       [](std::vector<std::string>& lines) { lines[3] = WithField(lines[3], 6, std::string("limit\0s", 7)); },
       "4: 'limit\\x00s' is not an outcome\n"},
      {"a converged line without its root",
       [&](std::vector<std::string>& lines) { lines[converged].resize(lines[converged].find("\tconverged") + 10); },
       at + "has no root, which a converged pixel's line ends with"},
      {"a line twice", [](std::vector<std::string>& lines) { lines.insert(lines.begin() + 3, lines[3]); },
       "5: repeats pixel (2, 20), where pixel (3, 20) comes"},
      {"two lines swapped", [](std::vector<std::string>& lines) { std::swap(lines[3], lines[4]); },
       "4: is pixel (3, 20), where pixel (2, 20) comes: lines out of order, or one missing"},
      {"CR LF", [](std::vector<std::string>& lines) { for (std::string& line : lines) line += '\r'; },
       "1: ends in CR LF; a part's lines end in LF alone"},
      {"a line without end", [](std::vector<std::string>& lines) { lines[2].append(std::size_t{1} << 20, '0'); },
       "3: is longer than 248 bytes"},
      {"a line past the band", [](std::vector<std::string>& lines) { lines.push_back(lines.back()); },
       "442: is a line after the band's last pixel (39, 30)"},
      {"the band's last line missing", [](std::vector<std::string>& lines) { lines.pop_back(); },
       "441: the file ends where the line of pixel (39, 30) comes"},
      {"a not-a-number in the header", header("a=4001 A000000000000000", "a=7FFF C000000000000000"),
       "1: the header's a= is not a finite number in 20 hexadecimal digits"},
      {"two fields too many in the header", [](std::vector<std::string>& lines) { lines[0] += "\tcolours=root\tjobs=2"; },
       "1: the header has 14 fields, not 12 or 13"},
      {"another field where the colours go", [](std::vector<std::string>& lines) { lines[0] += "\tjobs=2"; },
       "1: the header's last field is not colours= of a colour rule"},
      {"an unknown colour rule", [](std::vector<std::string>& lines) { lines[0] += "\tcolours=hue"; },
       "1: the header's last field is not colours= of a colour rule"},
      {"the default colour rule written out", [](std::vector<std::string>& lines) { lines[0] += "\tcolours=first-met"; },
       "1: the header is not written as a part writes it"},
      {"a header in small letters", header("a=4001 A", "a=4001 a"), "1: the header is not written as a part writes it"},
      {"a header with a part K/N in hexadecimal", header("3/3", "0x3/3"), "1: the header's part is not K/N"},
      {"more bands than rows", header("3/3", "3/30000000"), "1: the header's 30000000 bands are more than its 31 rows"},
      {"the most bands", header("3/3", "1/2147483647"), "1: the header's 2147483647 bands are more than its 31 rows"},
      {"an empty range in the header", header("x=x1:C000 8000000000000000", "x=x1:4001 C000000000000000"),
       "1: the header's x= is an empty range"},
  };
  for (const auto& test : cases) {
    std::vector<std::string> paths;
    for (int k = 0; k < 3; ++k) {
      std::vector<std::string> lines = made[k];
      // The other parts are written as they were made, because the merge needs the whole map: with
      // a band missing it could be refused for that.
      if (k == 2 || test.everyPart) test.edit(lines);
      paths.push_back(Written("edited" + std::to_string(k + 1) + ".tsv", Joined(lines)));
    }
    // The merge is expected to name the first part it finds at fault: with each part edited, that
    // is part 1.
    const std::string faulty = test.everyPart ? paths[0] : paths[2];
    ExpectRefused(paths, "newton3-cli: basin: --merge: '" + faulty + "', line " + test.errEnd, test.what);
  }
}

TEST_F(BasinPartsTest, BinaryPartsMergeAloneAndMixedWithTsvParts) {
  Folder single;
  const auto one = RunCli(BasinArguments(Wide, {"--png", single / "map.png", "--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const std::string binary[] = {BinaryPart(1, 3), BinaryPart(2, 3), BinaryPart(3, 3)};
  const std::string tsv[] = {Part(1, 3), Part(2, 3), Part(3, 3)};
  const struct {
    const char* what;
    std::vector<std::string> paths;
  } cases[] = {
      {"binary parts", {binary[2], binary[0], binary[1]}},
      {"binary and TSV parts", {tsv[1], binary[2], binary[0]}},
      {"one binary part of one", {BinaryPart(1, 1, Wide, "whole.part")}},
  };
  for (const auto& test : cases) {
    const auto merged = Merge(test.paths);
    ASSERT_EQ(merged.exitCode, 0) << test.what << "\n" << merged.err;
    EXPECT_EQ(merged.out, one.out) << test.what;
    EXPECT_EQ(ReadFile(outputs_ / "map.png"), ReadFile(single / "map.png")) << test.what;
    EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv")) << test.what;
  }
  // Compact: a few bytes a pixel at most, where the TSV takes over a hundred.
  for (int k = 0; k < 3; ++k) EXPECT_LE(ReadFile(binary[k]).size(), 4u * 40 * 11) << binary[k];
}

// Each case damages part 3 of 3 in its binary form, or brings a part that
// does not belong; the merge names the file and what is wrong.
TEST_F(BasinPartsTest, BinaryPartsDamagedOrForeignAreBadInput) {
  const std::string first = BinaryPart(1, 3), second = BinaryPart(2, 3), third = BinaryPart(3, 3);
  const std::string made = ReadFile(third);
  // magic, version and the header's length, then the header and its CRC-32
  const std::size_t headerLength = static_cast<unsigned char>(made[12]) + 256u * static_cast<unsigned char>(made[13]);
  // 16 bytes up to the header, the header, and the 4 bytes of its checksum: here the first block
  // begins.
  const std::size_t block = 20 + headerLength;
  const auto flipped = [&](std::size_t at) {
    std::string bytes = made;
    // Turns over one bit, 0x10. At byte 8 that makes version 1 into 17; elsewhere it breaks a
    // checksum. Byte block - 10 is in the header, block + 12 in the stream behind the two lengths,
    // and the fifth byte from the end in the count of pixels.
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x10);
    return Written("flipped" + std::to_string(at) + ".part", bytes);
  };
  const auto cut = [&](std::size_t size) {
    // A size of 14 ends within the header's length. 16 bytes short takes off the whole end, and
    // the merge then misses the next block; 1 short leaves the end itself incomplete.
    return Written("cut" + std::to_string(size) + ".part", made.substr(0, size));
  };
  // Wide with one option's value replaced, or added.
  const auto with = [](const std::vector<std::string>& option) {
    std::vector<std::string> map = Wide;
    // An option stands before its value, so the entry after it is the one to replace; an option
    // that Wide lacks, such as --limit, is added with its value.
    const auto at = std::find(map.begin(), map.end(), option[0]);
    if (at == map.end()) map.insert(map.end(), option.begin(), option.end());
    else *(at + 1) = option[1];
    return map;
  };
  const auto foreign = [&](const std::vector<std::string>& options, const char* field) {
    // Leaves out the = at the end of the field: limit= gives foreign-limit.part.
    const std::string name = "foreign-" + std::string(field, std::strlen(field) - 1) + ".part";
    const std::string path = BinaryPart(2, 3, with(options), name.c_str());
    return std::pair{path, "'" + path + "' is a part of another map than '" + first + "': " + field + " differs"};
  };
  const auto quoted = [](const std::string& path) { return "'" + path + "': "; };
  const auto damaged = [&](const std::string& path, const std::string& what) {
    return std::pair{path, quoted(path) + what};
  };
  const std::pair<std::string, std::string> cases[] = {
      damaged(flipped(block - 10), "its header does not match its CRC-32"),
      damaged(flipped(block + 12), "the block at byte " + std::to_string(block) + " does not match its CRC-32"),
      damaged(flipped(made.size() - 5), "does not match the CRC-32 of the whole file at its end"),
      damaged(flipped(8), "is a binary part of version 17; this program reads version 1"),
      damaged(cut(14), "is cut: it ends at byte 14, within its header"),
      damaged(cut(block + 10), "is cut: it ends at byte " + std::to_string(block + 10) + ", within a block"),
      damaged(cut(made.size() - 16), "is cut: it ends at byte " + std::to_string(made.size() - 16) + ", within a block"),
      damaged(cut(made.size() - 1), "is cut: it ends at byte " + std::to_string(made.size() - 1) + ", within its end"),
      damaged(Written("longer.part", made + "x"), "has bytes after its end, at byte " + std::to_string(made.size())),
      foreign({"--a", "2"}, "a="),
      foreign({"--b", "3"}, "b="),
      foreign({"--c", "2"}, "c="),
      foreign({"--x", "x1=-2:5"}, "x="),
      foreign({"--y", "x2=-1:2"}, "y="),
      foreign({"--fix", "x3=2"}, "fix="),
      foreign({"--size", "40x32"}, "size="),
      foreign({"--limit", "50"}, "limit="),
      foreign({"--places", "10"}, "places="),
      foreign({"--separator", ","}, "separator="),
      {BinaryPart(2, 4, Wide, "of4.part"), "'" + parts_ / "of4.part" + "' is a part of another map than '" + first +
                                               "': its number of parts differs"},
  };
  for (const auto& [path, errEnd] : cases) {
    // A foreign part is band 2 like second, and then no file is band 3. The merge is expected to
    // name the differing field rather than either of these.
    const auto run = Merge({first, second, path});
    EXPECT_EQ(run.exitCode, 2) << errEnd << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("newton3-cli: basin: --merge: " + errEnd)) << run.err << "expected\n" << errEnd;
    EXPECT_EQ(run.out, "") << errEnd;
    EXPECT_TRUE(outputs_.Names().empty()) << errEnd << ": " << outputs_.Names()[0];
  }
  // Sound parts of one map in the wrong number. The last case gives band 2 as TSV and as binary:
  // the form does not make it another band.
  const struct {
    std::vector<std::string> paths;
    std::string errStart;
  } bands[] = {
      {{first, third}, "--merge: missing band: no file is part 2/3"},
      {{first, second, second, third}, "--merge: '" + second + "' and '" + second + "' are both part 2/3"},
      {{first, Part(2, 3), second, third}, "--merge: '" + parts_ / "part2of3.tsv" + "' and '" + second +
                                               "' are both part 2/3"},
  };
  for (const auto& test : bands) {
    const auto run = Merge(test.paths);
    EXPECT_EQ(run.exitCode, 2) << test.errStart << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with("newton3-cli: basin: " + test.errStart)) << run.err;
    EXPECT_TRUE(outputs_.Names().empty()) << test.errStart;
  }
}

// Parts of a map of 3 x 1 pixels forged with every length and CRC-32 right:
// what no part writes is refused all the same.
TEST_F(BasinPartsTest, ForgedBinaryPartsAreBadInput) {
  // A real header, so that a refusal below comes from the records and not from the header.
  const std::string header = HeaderOf(ReadFile(BinaryPart(1, 1, Tiny, "tiny.part")));
  const std::string root = "1\t2\t3";
  // Pixel 0 converges to a new root after 4 iterations, pixel 1 is singular after 2, pixel 2
  // converges to the same root after 5. The cases below depart from this.
  const std::string sound = Converged(0, 4, root) + Outcome(0, 2) + Converged(0, 5);
  // The control: the forged frame has to be accepted when its records are right, or the refusals
  // below would prove nothing about what they change. The root's line in the legend counts 2
  // pixels.
  const auto sure = RunCli({"basin", "--merge", Written("sound.part", Forged(header, {sound}, 3))});
  ASSERT_EQ(sure.exitCode, 0) << sure.err;
  EXPECT_NE(sure.out.find("\t2\t" + root + "\n"), std::string::npos) << sure.out;
  const auto withRoot = [&](const std::string& texts) {
    return Forged(header, {Converged(0, 4, texts) + Outcome(0, 2) + Converged(0, 5)}, 3);
  };
  const std::string block = "the block at byte " + std::to_string(16 + header.size() + 4);
  // 80 00 is 0 written in two bytes where one is enough, and 82 00 is 2. A length is given to
  // std::string where the text holds a NUL, since the literal would end there otherwise.
  const struct {
    const char* what;
    std::string part;
    std::string errEnd;  // after "'PART': "
  } cases[] = {
      {"a root of one text", withRoot("7"), "root 1: the root's texts are 1 field, not x1, x2, x3"},
      {"a root of two texts", withRoot("7\t8"), "root 1: the root's texts are 2 fields, not x1, x2, x3"},
      {"a root of four texts", withRoot(root + "\t4"), "root 1: the root's texts are 4 fields, not x1, x2, x3"},
      {"a NUL in a root's text", withRoot(std::string("1\t2\0\t3", 6)),
       "root 1: the root's x2 '2\\x00' is not as the result box writes it\n"},
      {"a root listed again", Forged(header, {Converged(0, 4, root) + Converged(1, 2, root) + Converged(0, 5)}, 3),
       "root 2 repeats the texts of root 1"},
      {"a code in a longer form than a part writes",
       Forged(header, {Converged(0, 4, root) + std::string("\x80\x00", 2) + Leb128(2) + Converged(0, 5)}, 3),
       block + " holds a pixel that no part writes: its code is cut or too long"},
      {"iterations in a longer form than a part writes",
       Forged(header, {Converged(0, 4, root) + Leb128(0) + std::string("\x82\x00", 2) + Converged(0, 5)}, 3),
       block + " holds a pixel that no part writes: its iterations are cut or too long"},
      {"bytes after a block's zlib stream", Forged(header, {sound}, 3, "junk"),
       block + " has 4 bytes after its zlib stream"},
  };
  for (const auto& test : cases) {
    const std::string path = Written("forged.part", test.part);
    ExpectRefused({path}, "newton3-cli: basin: --merge: '" + path + "': " + test.errEnd, test.what);
  }
}

// The merge holds what it has read of a row, whatever width a header
// claims, and writes a row's TSV as it goes: under a limit of the data
// that the process may have, a claim of 100 million pixels (1.1 GiB of
// them) is refused once the part ends, and a row of 44 MB of TSV lines is
// written.
TEST_F(BasinPartsTest, AMergeHoldsWhatItReadsNotWhatAHeaderClaims) {
#ifdef NEWTON3_SANITIZED
  GTEST_SKIP() << "AddressSanitizer cannot start under a data limit";
#endif
  std::string prlimit;
  for (const char* path : {"/usr/bin/prlimit", "/bin/prlimit"})
    if (access(path, X_OK) == 0) prlimit = path;
  if (prlimit.empty()) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  const std::string header = HeaderOf(ReadFile(BinaryPart(1, 1, Tiny, "tiny.part")));
  const auto wide = [&](std::int32_t width) {
    const std::string size = "\tsize=3x1\t";
    std::string claimed = header;
    // Only the claimed width changes; Forged then takes the length and the checksum from the
    // changed header.
    return claimed.replace(claimed.find(size), size.size(), "\tsize=" + std::to_string(width) + "x1\t");
  };
  // Singular after 0 iterations, in blocks of 32768 pixels.
  const std::vector<std::string> singular(16, std::string(2 * 32768, '\0'));
  // At 12 bytes a pixel, 100 million would be 1.1 GiB, but the part holds 2 pixels, so it must be
  // refused at pixel (2, 0) and not for want of memory. The sound row is 16 blocks of 32768
  // pixels, 524288 together, with 2 bytes a record.
  const struct {
    const char* what;
    std::string part;
    int exitCode;
    std::string errStart;
  } cases[] = {
      {"100 million pixels claimed", Forged(wide(100000000), {Converged(0, 4, "1\t2\t3") + Outcome(0, 2)}, 2), 2,
       "newton3-cli: basin: --merge: '" + parts_ / "wide.part" + "': it ends where pixel (2, 0) comes\n"},
      {"a row of 524288 pixels", Forged(wide(524288), singular, 524288), 0, ""},
  };
  for (const auto& test : cases) {
    // 64 << 20 is 67108864 bytes. prlimit limits the program it starts and not the test, which has
    // the forged parts in memory itself.
    const auto run = testing::RunCommand({prlimit, "--data=" + std::to_string(64 << 20), "--", NEWTON3_CLI_PATH,
                                          "basin", "--merge", Written("wide.part", test.part), "--png",
                                          outputs_ / "map.png", "--tsv", outputs_ / "map.tsv"});
    EXPECT_EQ(run.exitCode, test.exitCode) << test.what << "\n" << run.err;
    EXPECT_EQ(run.err, test.errStart) << test.what;
    EXPECT_EQ(outputs_.Names().size(), test.exitCode == 0 ? 2u : 0u) << test.what;
  }
}

// A binary part is not for a terminal, and a write that fails is a failure.
TEST_F(BasinPartsTest, ABinaryPartGoesToAFileOrAPipeAndItsWriteIsChecked) {
  std::vector<std::string> command = {NEWTON3_CLI_PATH, "basin"};
  command.insert(command.end(), Wide.begin(), Wide.end());
  command.insert(command.end(), {"--part", "1/3"});
  std::string line;
  // Single quotes keep each word whole for the shell that script starts; a word must not hold a
  // quote itself.
  for (const std::string& word : command) line += "'" + word + "' ";
  // script runs the command on a pseudo-terminal, so standard output is a terminal, and with -e
  // gives back the command's exit code. Errors go to that terminal too, which is why the message
  // is looked for in out.
  const auto terminal = testing::RunCommand({"/usr/bin/script", "-qec", line, "/dev/null"});
  EXPECT_EQ(terminal.exitCode, 2) << terminal.out;
  EXPECT_NE(terminal.out.find("basin: --part: a part is binary, not for a terminal"), std::string::npos)
      << terminal.out;
  // Naming the terminal as the file must not get round the refusal.
  const auto tty = testing::RunCommand({"/usr/bin/script", "-qec", line + "--out /dev/tty", "/dev/null"});
  EXPECT_EQ(tty.exitCode, 2) << tty.out;
  EXPECT_NE(tty.out.find("basin: --part: a part is binary, not for a terminal"), std::string::npos) << tty.out;

  // The stream that takes no bytes: a failure of writing, exit 1, where the terminal above was bad
  // input, exit 2.
  const auto full = RunCli(BasinArguments(Wide, {"--part", "1/3"}), "", testing::FullStream::Out);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_TRUE(full.err.starts_with("newton3-cli: basin: standard output: No space left on device")) << full.err;

  const auto noFolder = RunCli(BasinArguments(Wide, {"--part", "1/3", "--out", parts_ / "none/part.part"}));
  EXPECT_EQ(noFolder.exitCode, 1);
  const auto notAPart = RunCli(BasinArguments(Wide, {"--out", parts_ / "part.part"}));
  EXPECT_EQ(notAPart.exitCode, 2);
  EXPECT_EQ(notAPart.err, "newton3-cli: basin: --out: only a part (--part K/N) is written there\n");
  EXPECT_TRUE(parts_.Names().empty());
}

// Each part is read once: a pipe serves as well as a file.
TEST_F(BasinPartsTest, PartsMayComeThroughPipes) {
  Folder single;
  const auto one = RunCli(BasinArguments(Wide, {"--tsv", single / "map.tsv"}));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const std::string first = Part(1, 3), second = Part(2, 3), third = Part(3, 3);
  // Process substitution gives the program a pipe, which cannot be rewound or read a second time.
  // $0 is the program, $1 and $3 come through pipes, $2 is an ordinary file and $4 the table. exec
  // lets the program take the shell's place, so the exit code is its own.
  const auto piped = testing::RunCommand(
      {"/bin/bash", "-c", "exec \"$0\" basin --merge <(/bin/cat \"$1\") \"$2\" <(/bin/cat \"$3\") --tsv \"$4\"",
       NEWTON3_CLI_PATH, third, first, second, outputs_ / "map.tsv"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));

  // The same with binary parts in the pipes and a TSV part as the file: the form has to be
  // recognised without going back to the start.
  const auto binary = testing::RunCommand(
      {"/bin/bash", "-c", "exec \"$0\" basin --merge <(/bin/cat \"$1\") \"$2\" <(/bin/cat \"$3\") --tsv \"$4\"",
       NEWTON3_CLI_PATH, BinaryPart(3, 3), first, BinaryPart(2, 3), outputs_ / "map.tsv"});
  ASSERT_EQ(binary.exitCode, 0) << binary.err;
  EXPECT_EQ(binary.out, one.out);
  EXPECT_EQ(ReadFile(outputs_ / "map.tsv"), ReadFile(single / "map.tsv"));
}

TEST_F(BasinPartsTest, AnOutputMayNotReplaceAPart) {
  const std::vector<std::string> paths = {Part(1, 3), Part(2, 3), Part(3, 3)};
  // Read before the runs, to show at the end that the part is still as it was.
  const std::string kept = ReadFile(paths[1]);
  // Each output option is tried against a part that is one of the inputs: writing it would destroy
  // what is being read.
  for (const char* option : {"--tsv", "--png", "--legend"}) {
    const auto run = RunCli({"basin", "--merge", paths[0], paths[1], paths[2], option, paths[1]});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err, "newton3-cli: basin: " + std::string(option) + " '" + paths[1] + "' is the part '" + paths[1] +
                           "' to merge: each output needs a file of its own\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadFile(paths[1]), kept);
  EXPECT_EQ(parts_.Names().size(), 3u);
}

TEST_F(BasinPartsTest, APartOrAMergeTakesOnlyItsOwnOptions) {
  const struct {
    std::vector<std::string> arguments;
    const char* errStart;
  } cases[] = {
      {{"--part", "2/3", "--png", outputs_ / "map.png"}, "newton3-cli: basin: --png: a part writes only its TSV"},
      {{"--part", "2/3", "--legend", outputs_ / "legend.tsv"},
       "newton3-cli: basin: --legend: a part writes only its TSV"},
      {{"--part", "4/3"}, "newton3-cli: basin: --part: '4/3' is no part"},
      {{"--part", "0/3"}, "newton3-cli: basin: --part: '0/3' is no part"},
      {{"--part", "3"}, "newton3-cli: basin: --part: '3' is not a part K/N"},
      {{"--merge", "part.tsv"}, "newton3-cli: --merge excludes --x"},
  };
  for (const auto& test : cases) {
    // Wide brings --x and --y along, which is why --merge is refused here as excluding --x.
    const auto run = RunCli(BasinArguments(Wide, test.arguments));
    EXPECT_EQ(run.exitCode, 2) << test.errStart << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(test.errStart)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const auto required = RunCli({"basin", "--y", "x2=0:1"});
  EXPECT_EQ(required.exitCode, 2);
  EXPECT_TRUE(required.err.starts_with("newton3-cli: --x is required")) << required.err;
  // Parts after other options need --merge, and --merge needs a part.
  const auto noMerge = RunCli(BasinArguments(Wide, {"part.tsv"}));
  EXPECT_EQ(noMerge.exitCode, 2);
  EXPECT_TRUE(noMerge.err.starts_with("newton3-cli: The following argument was not expected: part.tsv"))
      << noMerge.err;
  // The parts' rule and separator are the merge's: another one asked for is refused.
  for (const auto& [option, value] : {std::pair{"--colours", "root"}, std::pair{"--separator", ","}}) {
    // No part.tsv is made here, and still the message is about the option: options are checked
    // before a part is opened.
    const auto other = RunCli({"basin", "--merge", "part.tsv", option, value});
    EXPECT_EQ(other.exitCode, 2) << option;
    EXPECT_TRUE(other.err.starts_with("newton3-cli: --merge excludes " + std::string(option))) << other.err;
  }
  // A word that starts with -- ends the list of parts, which is empty here.
  const auto noPart = RunCli({"basin", "--merge", "--png", outputs_ / "map.png"});
  EXPECT_EQ(noPart.exitCode, 2);
  EXPECT_TRUE(noPart.err.starts_with("newton3-cli: --merge: 1 required PART.tsv ... missing")) << noPart.err;
  EXPECT_TRUE(outputs_.Names().empty());
}

}  // namespace
}  // namespace newton3::cli
