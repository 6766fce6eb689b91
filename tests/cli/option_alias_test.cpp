// The iteration limit is --iterations in solve and --limit in basin; each
// takes the other's name as well, to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::RunCli;
using Arguments = std::vector<std::string>;

// Puts the options under test after a fixed small map of 8x6, keeping their order:
// Basin({"--limit", "2"}) ends in `--size=8x6 --limit 2`.
Arguments Basin(const Arguments& more) {
  Arguments arguments = {"basin", "--x=x1=0:6", "--y=x3=0:6", "--size=8x6"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The two runs are compared with each other, not with a fixed text, so a wording changed for both
// names still passes.
TEST(OptionAliasTest, TheOtherCommandsNameGivesTheSameBytes) {
  const struct {
    // The pairs include a value that does not read and an option given twice. Mixing the names, as
    // in `--limit 3 --iterations 4`, must act like repeating one name, messages included.
    Arguments documented, alias;
  } cases[] = {
      {{"solve", "--iterations", "3"}, {"solve", "--limit", "3"}},
      {{"solve", "--iterations=0", "--trace"}, {"solve", "--limit=0", "--trace"}},
      {{"solve", "--iterations", "ten"}, {"solve", "--limit", "ten"}},
      {{"solve", "--iterations", "3", "--iterations", "4"}, {"solve", "--limit", "3", "--iterations", "4"}},
      {Basin({"--limit", "2"}), Basin({"--iterations", "2"})},
      {Basin({"--limit=0"}), Basin({"--iterations=0"})},
      {Basin({"--limit", "2", "--limit", "3"}), Basin({"--iterations", "2", "--limit", "3"})},
  };
  for (const auto& test : cases) {
    const auto documented = RunCli(test.documented), alias = RunCli(test.alias);
    std::string name;
    for (const std::string& argument : test.alias) name += " [" + argument + "]";
    EXPECT_EQ(alias.exitCode, documented.exitCode) << name;
    EXPECT_EQ(alias.out, documented.out) << name;
    EXPECT_EQ(alias.err, documented.err) << name;
  }
}

}  // namespace
}  // namespace newton3::cli
