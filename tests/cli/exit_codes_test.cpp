/*
 * Runs the command-line program as a whole and checks its exit code together with what it leaves
 * on both streams. The code is 0 for a result or help, 1 when the computation or a write fails,
 * and 2 for bad input. Streaming subcommands differ: a bad line is answered on standard output and
 * the run still ends with 0. The tests are mostly tables of command lines run through RunCli, one
 * process result per case, and the arguments are joined into a label that names the failing case.
 * No test depends on another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::FullStream;
using testing::RunCli;

// One command line with the outcome it must have. The choice of errStart also decides what
// standard output must hold: something when it is null, nothing when it is set.
struct ExitCase {
  std::vector<std::string> arguments;
  int exitCode;
  const char* errStart;  // what standard error starts with; null: nothing is written there
  // False unless a case sets it, and false is checked as well. Both `solve --x1 1,5` and `solve
  // --places=0` end with 2, but only the second may print the usage.
  bool usage = false;    // the usage follows: the parser refused the arguments
};

// Code 2 alone does not tell a value that failed to read from a command line the parser refused,
// so the usage text is checked beside the code.
TEST(ExitCodesTest, TellHelpSuccessFailureAndUsageErrorsApart) {
  const ExitCase cases[] = {
      {{"--help"}, 0, nullptr},
      {{"-h"}, 0, nullptr},
      {{"solve", "--help"}, 0, nullptr},
      {{"batch", "--help"}, 0, nullptr},
      {{"basin", "--help"}, 0, nullptr},
      {{"--version"}, 0, nullptr},
      {{"basin", "--x=x1=0:1", "--y=x2=0:1", "--size=2x2"}, 0, nullptr},
      {{"solve"}, 0, nullptr},
      {{"solve", "--iterations=0"}, 0, nullptr},  // a warning is still a result
      {{"solve", "--b=0"}, 1, "newton3-cli: Floating point division by zero\n"},
      {{"solve", "--x2=0", "--trace"}, 1, "newton3-cli: Floating point division by zero\n"},
      // A text that does not read is bad input in every subcommand.
      {{"solve", "--x1", "1,5"}, 2, "newton3-cli: '1,5' is not a valid floating point value\n"},
      {{"solve", "--a="}, 2, "newton3-cli: '' is not a valid floating point value\n"},
      {{"solve", "--iterations", "ten"}, 2, "newton3-cli: 'ten' is not a valid integer value\n"},
      {{"solve", "--iterations=1.5"}, 2, "newton3-cli: '1.5' is not a valid integer value\n"},
      {{"verify", "--a", "x"}, 2, "newton3-cli: 'x' is not a valid floating point value\n"},
      {{"verify", "--iterations", "ten", "--tsv"}, 2, "newton3-cli: 'ten' is not a valid integer value\n"},
      {{"roots", "--a=x", "--box=x1=1:2", "--box=x2=1:2", "--box=x3=1:2"}, 2, "newton3-cli: roots: --a: "},
      {{"basin", "--a=x", "--x=x1=0:1", "--y=x2=0:1", "--size=2x2"}, 2, "newton3-cli: basin: --a: "},
      {{"batch", "--jobs=x"}, 2, "newton3-cli: --jobs: ", true},
      {{}, 2, "newton3-cli: A subcommand is required\n", true},
      {{"solve", "--places=0"}, 2, "newton3-cli: --places: ", true},
      {{"solve", "--places", "19"}, 2, "newton3-cli: --places: ", true},
      {{"solve", "--places", "1.5"}, 2, "newton3-cli: --places: ", true},
      {{"solve", "--places="}, 2, "newton3-cli: --places: ", true},
      {{"solve", "--places"}, 2, "newton3-cli: ", true},
      {{"batch", "--separator", "ab"}, 2, "newton3-cli: --separator: ", true},
      {{"batch", "--separator=5"}, 2, "newton3-cli: --separator: ", true},
      {{"read-real", "--separator=e"}, 2, "newton3-cli: --separator: ", true},
      {{"write-real", "--separator", " "}, 2, "newton3-cli: --separator: ", true},
      {{"read-integer", "--separator="}, 2, "newton3-cli: --separator: ", true},
      {{"solve", "--bogus"}, 2, "newton3-cli: ", true},
      {{"solve", "extra"}, 2, "newton3-cli: ", true},
      {{"batch", "--a=1"}, 2, "newton3-cli: ", true},
      {{"solve", "--a", "1", "--a", "2"}, 2, "newton3-cli: ", true},
      {{"solve", "batch"}, 2, "newton3-cli: ", true},
      {{"compute"}, 2, "newton3-cli: ", true},
  };
  for (const ExitCase& test : cases) {
    // Brackets keep an empty argument or a lone space visible in the label. The case without
    // arguments has an empty label.
    std::string name;
    for (const std::string& argument : test.arguments) name += " [" + argument + "]";
    const auto run = RunCli(test.arguments);
    EXPECT_EQ(run.exitCode, test.exitCode) << name << "\n" << run.err;
    // A successful run must also print something, so a program that exits with 0 without doing its
    // work does not pass.
    if (!test.errStart) {
      EXPECT_EQ(run.err, "") << name;
      EXPECT_NE(run.out, "") << name;
    } else {
      // Only the start is compared: for `--bogus` that is just the program's name, which leaves
      // the rest of the wording free. substr stops at the end of a shorter message, so such a
      // message fails the comparison instead of throwing.
      EXPECT_EQ(run.err.substr(0, std::string(test.errStart).size()), test.errStart) << name;
      EXPECT_EQ(run.out, "") << name;
    }
    // The search covers standard error only, so the help that `--help` prints on standard output
    // does not count as usage here.
    EXPECT_EQ(run.err.find("Usage: newton3-cli") != std::string::npos, test.usage) << name;
  }
}

// One rule, bad input 2, stated in the help of each subcommand.
TEST(ExitCodesTest, EachSubcommandsHelpStatesThem) {
  // The list is kept by hand: a new subcommand is checked only once it is named here.
  for (const char* subcommand : {"solve", "verify", "roots", "basin", "batch", "read-real", "read-integer",
                                 "write-real"}) {
    const auto run = RunCli({subcommand, "--help"});
    EXPECT_EQ(run.exitCode, 0) << subcommand;
    EXPECT_NE(run.out.find("Exit code"), std::string::npos) << subcommand;
    EXPECT_NE(run.out.find("2: bad input"), std::string::npos) << subcommand;
  }
}

// A stream that cannot be written matters only if the run has something to write there. `solve`
// with standard error full still ends with 0, while `solve --trace`, which writes its trace there,
// ends with 1. Bad input keeps its code 2 even when the message is lost.
TEST(ExitCodesTest, AWriteErrorOnEitherStreamFails) {
  constexpr const char* NoSpace = "newton3-cli: No space left on device\n";
  const struct {
    std::vector<std::string> arguments;
    const char* input;
    // The stream that refuses writes; the label shows it as a redirection to /dev/full, where a
    // write fails with "No space left on device".
    FullStream full;
    int exitCode;
    const char* errEnd;  // what standard error ends with; null: it is the full stream
  } cases[] = {
      {{"solve"}, "", FullStream::Out, 1, NoSpace},
      {{"solve", "--trace"}, "", FullStream::Out, 1, NoSpace},
      {{"solve", "--trace"}, "", FullStream::Err, 1, nullptr},
      // A trace longer than the stream's buffer, so that a write fails midway.
      {{"solve", "--x1=3", "--x2=10", "--x3=3", "--iterations=1001", "--trace"}, "", FullStream::Err,
       1, nullptr},
      {{"solve", "--x2=0", "--trace"}, "", FullStream::Err, 1, nullptr},
      {{"solve"}, "", FullStream::Err, 0, nullptr},  // nothing to write there
      {{"--help"}, "", FullStream::Out, 1, NoSpace},
      {{"solve", "--help"}, "", FullStream::Out, 1, NoSpace},
      {{"--version"}, "", FullStream::Out, 1, NoSpace},
      {{"batch"}, "5\t2\t1\t1\t1\t1\t100\t18\n", FullStream::Out, 1, NoSpace},
      {{"batch", "--jobs=2"}, "5\t2\t1\t1\t1\t1\t100\t18\n", FullStream::Out, 1, NoSpace},
      {{"basin", "--x=x1=0:1", "--y=x2=0:1", "--size=2x2"}, "", FullStream::Out, 1, NoSpace},
      {{"read-real"}, "1\n", FullStream::Out, 1, NoSpace},
      {{"read-real"}, "1\n", FullStream::Err, 0, nullptr},
      // A usage error stays one, whether or not its text could be written.
      {{"solve", "--places=0"}, "", FullStream::Err, 2, nullptr},
  };
  for (const auto& test : cases) {
    std::string name = test.full == FullStream::Out ? " >/dev/full" : " 2>/dev/full";
    for (const std::string& argument : test.arguments) name += " [" + argument + "]";
    const auto run = RunCli(test.arguments, test.input, test.full);
    EXPECT_EQ(run.exitCode, test.exitCode) << name << "\n" << run.err;
    // The end is compared, not the start, because with `--trace` the trace stands on standard
    // error before the error line.
    if (test.errEnd) {
      EXPECT_TRUE(run.err.ends_with(test.errEnd)) << name << "\n" << run.err;
    }
    // With standard error full and code 0, the result must still have reached standard output.
    if (test.full == FullStream::Err && test.exitCode == 0) {
      EXPECT_NE(run.out, "") << name;
    }
  }
}

// The exit code tells whether the stream was processed, not whether its lines were good; a caller
// has to look at each answer.
TEST(ExitCodesTest, StreamingEndsWellWhateverEachLineGave) {
  // The first batch input has three lines and gets three answers: "x" and the empty line each
  // count as one field, and the third has x2 = 0, which divides by zero. The other inputs show
  // that a CR before LF is dropped, that a last line without LF is answered, and that empty input
  // gives empty output.
  const struct {
    const char* subcommand;
    const char* input;
    const char* out;
  } cases[] = {
      {"batch", "x\n\n5\t0\t1\t1\t1\t1\t100\t15\n",
       "invalid\texpected 8 fields, got 1\ninvalid\texpected 8 fields, got 1\n"
       "error\tFloating point division by zero\n"},
      {"read-real", "x\n1\r\n", "error\t'x' is not a valid floating point value\n"
                                "3FFF 8000000000000000\n"},
      {"read-integer", "x", "error\t'x' is not a valid integer value\n"},
      {"write-real", "x\n", "invalid\tnot a 20-digit extended value\n"},
      {"batch", "", ""},
  };
  for (const auto& test : cases) {
    const auto run = RunCli({test.subcommand}, test.input);
    EXPECT_EQ(run.exitCode, 0) << test.subcommand;
    EXPECT_EQ(run.out, test.out) << test.subcommand;
    EXPECT_EQ(run.err, "") << test.subcommand;
  }
}

TEST(ExitCodesTest, TraceLeavesTheResultLinesAsTheyAre) {
  // Besides plain runs these include limits of 0, 2 and 1001 iterations and other starting points.
  // No result is written down here, as each run is compared with its own traced twin.
  const std::vector<std::vector<std::string>> runs = {
      {"solve"},
      {"solve", "--places=15"},
      {"solve", "--iterations=2"},
      {"solve", "--iterations=0"},
      {"solve", "--x1=3", "--x2=10", "--x3=3", "--iterations=1001"},
      {"solve", "--a=-2", "--b=1", "--c=1e-20", "--x1=2", "--x3=2"},
      {"solve", "--x1=0.5", "--x2=0.5", "--x3=2"},
  };
  // Taken by value, because `--trace` is appended for the second run and the table is const.
  for (std::vector<std::string> arguments : runs) {
    const auto plain = RunCli(arguments);
    arguments.push_back("--trace");
    const auto traced = RunCli(arguments);
    // arguments[1] exists only because `--trace` was appended: for the bare {"solve"} it is that
    // very option, so the label must not be used before push_back.
    EXPECT_EQ(traced.exitCode, plain.exitCode) << arguments[1];
    EXPECT_EQ(traced.out, plain.out) << arguments[1];
    // The trace comes first; an error line, if any, closes it.
    EXPECT_TRUE(traced.err.ends_with(plain.err)) << arguments[1];
  }
}

}  // namespace
}  // namespace newton3::cli
