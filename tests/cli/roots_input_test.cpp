// roots refuses bad input with exit code 2 and a message naming the option,
// before it searches or writes anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::FullStream;
using testing::RunCli;

// A case may hold its arguments with or without the leading "roots": those built by With already
// start with it, the others get it in the loop.
struct InputCase {
  std::vector<std::string> arguments;  // after "roots"
  // A text that ends in a newline pins the whole first line of the message; one without it leaves
  // the rest of the line open.
  const char* errStart;
};

// A box that is accepted: each coordinate has one range, and all are positive, as the domain x2 >
// 0, x1*x3 > 0 asks. A case that adds one bad option to it therefore fails for that option alone.
const std::vector<std::string> Box = {"--box", "x1=1:2", "--box", "x2=1:2", "--box", "x3=1:2"};

// `first` is a copy, so the inserts leave Box as it is. With(Box, {"--b", "0"}) gives "roots", the
// six words of Box, then "--b" and "0".
std::vector<std::string> With(std::vector<std::string> first, const std::vector<std::string>& more = {}) {
  first.insert(first.begin(), "roots");
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Each refusal is one run with one fault, and the message has to name the option at fault.
TEST(RootsInputTest, RefusesBadInputWithExitCodeTwo) {
  // A range that cannot be read is quoted without its coordinate, as '1:two', while one that reads
  // but is reversed, empty or too wide is quoted whole, as 'x1=2:1'. Limits are tried just past
  // their edge: 2147483648 is one above the largest `--max-boxes`. In the last case the quoted
  // text has 2 + 100000 = 100002 bytes, the size the shortened message reports.
  const InputCase cases[] = {
      {{}, "newton3-cli: roots: --box is required"},
      {{"--box", "x1=1:2", "--box", "x2=1:2"}, "newton3-cli: roots: --box: x3 has no range: give --box x3=LO:HI\n"},
      {{"--box", "x1=1:2", "--box", "x2=1:2", "--box", "x1=3:4"}, "newton3-cli: roots: --box: x1 is given twice\n"},
      {{"--box", "x1=2:1", "--box", "x2=1:2", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: the range 'x1=2:1' is reversed: LO must be below HI\n"},
      {{"--box", "x1=1:1", "--box", "x2=1:2", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: the range 'x1=1:1' is empty\n"},
      {{"--box", "x1=-1e4932:1e4932", "--box", "x2=1:2", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: the range 'x1=-1e4932:1e4932' is too wide to compute in\n"},
      {{"--box", "x4=1:2", "--box", "x2=1:2", "--box", "x3=1:2"}, "newton3-cli: roots: --box: 'x4' is not a coordinate"},
      {{"--box", "x1=1:two", "--box", "x2=1:2", "--box", "x3=1:2"}, "newton3-cli: roots: --box: '1:two' is not a range"},
      {{"--box", "x1=1,5:2", "--box", "x2=1:2", "--box", "x3=1:2"}, "newton3-cli: roots: --box: '1,5:2' is not a range"},
      {{"--box", "x1=1:2", "--box", "x2=-2:0", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: the box lies wholly outside the domain of the system (x2 > 0, x1*x3 > 0)\n"},
      {{"--box", "x1=-2:-1", "--box", "x2=1:2", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: the box lies wholly outside the domain of the system (x2 > 0, x1*x3 > 0)\n"},
      {With(Box, {"--b", "0"}), "newton3-cli: roots: --b: the system is not defined for b = 0\n"},
      // 1/(c*x2) has no value anywhere: refused at once, not searched.
      {With(Box, {"--c", "0", "--max-boxes", "10"}), "newton3-cli: roots: --c: the system is not defined for c = 0\n"},
      // 1/b = 2^31 lies past the power's integer path: x1*x3 must be positive.
      {{"--b=4.656612873077392578125e-10", "--box", "x1=10:11", "--box", "x2=0.6:0.7", "--box", "x3=-0.1:-0.09"},
       "newton3-cli: roots: --box: the box lies wholly outside the domain of the system (x2 > 0, x1*x3 > 0)\n"},
      // The upper end lies above the largest extended real.
      {{"--box", "x1=1:1.1897314953572317651e4932", "--box", "x2=1:2", "--box", "x3=1:2", "--max-boxes", "10"},
       "newton3-cli: roots: --box: the range 'x1=1:1.1897314953572317651e4932' is too wide to compute in\n"},
      {With(Box, {"--a", "zz"}), "newton3-cli: roots: --a: 'zz' is not a valid floating point value\n"},
      {With(Box, {"--max-boxes", "0"}), "newton3-cli: roots: --max-boxes: at least 1 box must be examined\n"},
      {With(Box, {"--max-boxes", "ten"}),
       "newton3-cli: roots: --max-boxes: 'ten' must be a whole number from 1 to 2147483647\n"},
      {With(Box, {"--max-boxes", " 5"}), "newton3-cli: roots: --max-boxes: ' 5' must be a whole number"},
      {With(Box, {"--max-boxes", "0x10"}), "newton3-cli: roots: --max-boxes: '0x10' must be a whole number"},
      {With(Box, {"--max-boxes", "+5"}), "newton3-cli: roots: --max-boxes: '+5' must be a whole number"},
      {With(Box, {"--max-boxes", "2147483648"}), "newton3-cli: roots: --max-boxes: '2147483648' must be a whole number"},
      {With(Box, {"--time-limit", "0"}), "newton3-cli: roots: --time-limit: '0' must be a number of seconds above 0"},
      {With(Box, {"--time-limit", "-1"}), "newton3-cli: roots: --time-limit: '-1' must be a number of seconds above 0"},
      // Past what the clock can add.
      {With(Box, {"--time-limit", "1e300"}), "newton3-cli: roots: --time-limit: '1e300' must be a number of seconds"},
      {With(Box, {"--time-limit", "soon"}), "newton3-cli: roots: --time-limit: 'soon' is not a valid floating point value"},
      {With(Box, {"--jobs", "0"}), "newton3-cli: --jobs: must be a whole number from 1 to 256"},
      {With(Box, {"--boxes", "-"}), "newton3-cli: --box excludes --boxes"},
      {{"--boxes", "/nonexistent/boxes"}, "newton3-cli: roots: --boxes: cannot read '/nonexistent/boxes': No such file"},
      // No line end ever comes: refused at the length of the longest line.
      {{"--boxes", "/dev/zero"},
       "newton3-cli: roots: --boxes: '/dev/zero' line 1: longer than 198 bytes, more than any undecided line\n"},
      // A long text is quoted by its start.
      {{"--box", "x1=1:" + std::string(100000, 'z'), "--box", "x2=1:2", "--box", "x3=1:2"},
       "newton3-cli: roots: --box: '1:"
       "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...' (100002 bytes) is not a range"},
  };
  for (const InputCase& test : cases) {
    std::vector<std::string> arguments = test.arguments;
    // The check for an empty list comes first, because the case without arguments has no
    // arguments[0] to read.
    if (arguments.empty() || arguments[0] != "roots") arguments.insert(arguments.begin(), "roots");
    std::string name;
    for (const std::string& argument : arguments) name += " [" + argument + "]";
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 2) << name << "\n" << run.err;
    // Empty output shows that the refusal came before any result line was written.
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err.substr(0, std::string(test.errStart).size()), test.errStart) << name;
  }
}

// One standard input for `--boxes -`, made of a good line and then a bad one.
struct BoxLineCase {
  const char* name;
  std::string input;
  // What follows the shared prefix, which already names the source and the line; often only the
  // start of the reason.
  const char* err;
};

// A --boxes line is read as roots writes it, and refused as --box would be,
// the message naming the line.
TEST(RootsInputTest, RefusesABadBoxLineByItsNumber) {
  const std::string good = "undecided\tx1=1:2\tx2=0.5:1\tx3=0.5:1\n";
  const std::string prefix = "newton3-cli: roots: --boxes: standard input line 2: ";
  // The cases go from a wrong shape (another kind of line, a missing field, spaces for tabs, no
  // text) to fields that are well placed but refused for their range. The last has a number of
  // 1000 digits, far over the 198 bytes a line may have, and is refused for its length.
  const BoxLineCase cases[] = {
      {"a root's line", good + "proven\t1\t2\t3\t1e-30\n",
       "not a line 'undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI'"},
      {"a field short", good + "undecided\tx1=1:2\tx2=0.5:1\n", "not a line"},
      {"spaces for tabs", good + "undecided x1=1:2 x2=0.5:1 x3=0.5:1\n", "not a line"},
      {"an empty line", good + "\n", "not a line"},
      {"a coordinate twice", good + "undecided\tx1=1:2\tx1=0.5:1\tx3=0.5:1\n", "x1 is given twice"},
      {"reversed", good + "undecided\tx1=2:1\tx2=0.5:1\tx3=0.5:1\n", "the range 'x1=2:1' is reversed"},
      {"not a number", good + "undecided\tx1=1:2\tx2=0.5:one\tx3=0.5:1\n", "'0.5:one' is not a range"},
      {"outside the domain", good + "undecided\tx1=1:2\tx2=-1:0\tx3=0.5:1\n",
       "the box lies wholly outside the domain of the system"},
      {"longer than any", good + "undecided\tx1=1:" + std::string(1000, '2') + "\tx2=0.5:1\tx3=0.5:1\n",
       "longer than 198 bytes, more than any undecided line\n"},
  };
  for (const BoxLineCase& test : cases) {
    // "-" makes `--boxes` read standard input, which the message calls by that name instead of a
    // path.
    const auto run = RunCli({"roots", "--boxes", "-"}, test.input);
    EXPECT_EQ(run.exitCode, 2) << test.name << "\n" << run.err;
    // Nothing may be printed for the good line either: a bad line further down refuses the whole
    // input.
    EXPECT_EQ(run.out, "") << test.name;
    // The compared length is that of the prefix and the reason together, so a right reason with a
    // wrong line number fails.
    EXPECT_EQ(run.err.substr(0, prefix.size() + std::string(test.err).size()), prefix + test.err) << test.name;
  }
}

// The box is valid, so this failure has code 1, not the 2 of bad input. The message is searched
// for anywhere on standard error, which allows other text around it.
TEST(RootsInputTest, FailsWhenTheLinesCannotBeWritten) {
  const auto run = RunCli({"roots", "--box", "x1=1:2", "--box", "x2=0.5:1", "--box", "x3=0.5:1"}, "", FullStream::Out);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("newton3-cli: No space left on device"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace newton3::cli
