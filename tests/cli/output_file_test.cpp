// The temporary an output is written under names the output, so that one
// left behind by SIGKILL tells whose it is, and still fits in a folder when
// the output's own name is as long as a name can be.
#include "basin_io/output_file.h"

#include <gtest/gtest.h>
#include <limits.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/test_folder.h"

namespace newton3::basin {
namespace {

using cli::testing::Folder;

TEST(OutputFileTest, TheTemporaryIsNamedAfterItsOutput) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  struct Case {
    const char* what;
    std::string output;
    std::string temporaryStart;  // what comes before mkstemp's six characters
  };
  const Case cases[] = {
      {"a short name", "map.png", ".newton3-map.png-"},
      {"the longest name, cut", std::string(NAME_MAX, 'a'), ".newton3-" + std::string(NAME_MAX - 16, 'a') + "-"},
      {"a character across the cut, left out whole", std::string(NAME_MAX - 17, 'a') + e + "b.png",
       ".newton3-" + std::string(NAME_MAX - 17, 'a') + "-"},
      {"a character that just fits", std::string(NAME_MAX - 18, 'a') + e + "b.png",
       ".newton3-" + std::string(NAME_MAX - 18, 'a') + e + "-"},
  };
  for (const Case& test : cases) {
    Folder folder;
    OutputFile file;
    ASSERT_TRUE(file.Create(folder / test.output, stdout)) << test.what << ": " << std::strerror(errno);
    std::fputs("contents", file.Stream());
    ASSERT_EQ(folder.Names().size(), 1u) << test.what;
    const std::string temporary = folder.Names()[0];
    EXPECT_EQ(temporary.substr(0, temporary.size() - 6), test.temporaryStart) << test.what;
    EXPECT_EQ(temporary.size(), test.temporaryStart.size() + 6) << test.what;
    ASSERT_TRUE(file.Commit()) << test.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{test.output}) << test.what;
  }
}

}  // namespace
}  // namespace newton3::basin
