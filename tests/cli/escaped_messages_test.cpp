// Input quoted in a message, on standard error or in an error field, shows
// its control bytes and bytes that are not UTF-8 escaped, never raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::RunCli;

// Refused input can surface in two places, and the cases cover both. A bad option value ends the
// run with code 2 and a message on standard error; a bad field in a streamed line becomes an
// `error` line on standard output, and the code stays 0.
TEST(EscapedMessagesTest, QuotedInputShowsItsControlBytesEscaped) {
  const struct {
    // Control bytes are real bytes here, while a doubled backslash in the expected text stands for
    // printed characters: "5\r" ends in one CR, "'5\\r'" shows a backslash and an r. "\x9B" "31m"
    // is split because the hex escape would otherwise take in the digits 3 and 1.
    std::vector<std::string> arguments;
    const char* input;
    int exitCode;
    const char* out;
    const char* err;  // for bad input, what it starts with: the help may follow
  } cases[] = {
      {{"solve", "--a", "\x1B[2J1"}, "", 2, "", "newton3-cli: '\\x1B[2J1' is not a valid floating point value\n"},
      {{"solve", "--iterations", "5\r"}, "", 2, "", "newton3-cli: '5\\r' is not a valid integer value\n"},
      {{"solve", "--x1", "\xC5\xBC\xFF"}, "", 2, "", "newton3-cli: '\xC5\xBC\\xFF' is not a valid floating point value\n"},
      {{"solve", "--x2", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"}, "", 2, "",
       "newton3-cli: 'za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87' is not a valid floating point value\n"},
      {{"batch", "--jobs", "2"}, "1\x1B\t2\t1\t1\t1\t1\t100\t15\n5\t2\t1\t1\t1\t1\tx\x7F\t15\n", 0,
       "error\t'1\\x1B' is not a valid floating point value\n"
       "error\t'x\\x7F' is not a valid integer value\n", ""},
      {{"read-real"}, "1\t2\n", 0, "error\t'1\\t2' is not a valid floating point value\n", ""},
      {{"read-integer"}, "7\xC5\n", 0, "error\t'7\\xC5' is not a valid integer value\n", ""},
      {{"basin", "--x", "x\t1=0:1", "--y", "x2=0:1"}, "", 2, "",
       "newton3-cli: basin: --x: 'x\\t1' is not a coordinate or a parameter; one of x1, x2, x3, a, b, c is\n"},
      {{"basin", "--x", "x1=0:1", "--y", "x2=0:1", "--a", "\x9B" "31m"}, "", 2, "",
       "newton3-cli: basin: --a: '\\x9B31m' is not a valid floating point value\n"},
      {{"solve", "--bogus\x1B"}, "", 2, "", "newton3-cli: The following argument was not expected: --bogus\\x1B\n"},
  };
  for (const auto& test : cases) {
    std::string name;
    for (const std::string& argument : test.arguments) name += " [" + argument + "]";
    const auto run = RunCli(test.arguments, test.input);
    EXPECT_EQ(run.exitCode, test.exitCode) << name;
    EXPECT_EQ(run.out, test.out) << name;
    // After code 2 only the expected length is compared, since help may follow. With other codes
    // the whole stream must match, so a stray message fails.
    if (test.exitCode == 2)
      EXPECT_EQ(run.err.substr(0, std::string(test.err).size()), test.err) << name;
    else
      EXPECT_EQ(run.err, test.err) << name;
  }
}

}  // namespace
}  // namespace newton3::cli
