// How basin puts its files in place: never two outputs in one file, and a
// file replaced as the name given leads to it, keeping its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::Folder;
using testing::ReadFile;
using testing::RunCli;

// 12 pixels, so a table has 12 lines.
const std::vector<std::string> Small = {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "4x3"};
const std::string Old = "old contents\n";

// The stream is a temporary, closed at the end of the statement, so the old contents are in the
// file before the program runs.
void WriteOld(const std::string& path) { std::ofstream(path, std::ios::binary) << Old; }

std::vector<std::string> SortedNames(const Folder& folder) {
  std::vector<std::string> names = folder.Names();
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  // The mask keeps the permission, set-id and sticky bits and drops the file type, so that 0600
  // can be compared as it is. stat follows a link, so this is the mode of the file it leads to.
  return status.st_mode & 07777;
}

TEST(BasinOutputFilesTest, TwoOutputsInOneFileAreBadInput) {
  const struct {
    const char* name;
    std::function<void(const Folder&)> setUp;  // what is in the folder before
    std::string first, second;                 // "@" stands for the folder
    const char* firstOption = "--png";
    const char* secondOption = "--tsv";
  } cases[] = {
      {"one name twice", {}, "@/map", "@/map"},
      {"one name written two ways", {}, "@/./map", "@/map"},
      {"one file there twice", [](const Folder& f) { WriteOld(f / "map"); }, "@/map", "@/./map"},
      {"a hard link and its other name",
       [](const Folder& f) { WriteOld(f / "map"); link((f / "map").c_str(), (f / "other").c_str()); },
       "@/map", "@/other"},
      {"a symbolic link and its target",
       [](const Folder& f) { WriteOld(f / "map"); symlink("map", (f / "link").c_str()); }, "@/link",
       "@/map"},
      {"a dangling symbolic link and the name it leads to",
       [](const Folder& f) { symlink("map", (f / "link").c_str()); }, "@/map", "@/link"},
      {"standard output twice", {}, "/dev/stdout", "/dev/stdout"},
      {"standard output by two names", {}, "/dev/fd/1", "/dev/stdout"},
      {"the table and the legend", {}, "@/map", "@/map", "--tsv", "--legend"},
      {"the picture and the legend through a link",
       [](const Folder& f) { WriteOld(f / "map"); symlink("map", (f / "link").c_str()); }, "@/map", "@/link",
       "--png", "--legend"},
      {"the table and the legend on standard output", {}, "/dev/stdout", "/dev/fd/1", "--tsv", "--legend"},
  };
  for (const auto& test : cases) {
    Folder folder;
    // An empty function means that nothing is set up; it is tested before the call, which would
    // throw otherwise.
    if (test.setUp) test.setUp(folder);
    // Kept from before the run: a refusal must leave links and files as they were, and add none.
    const auto before = SortedNames(folder);
    const auto inFolder = [&](std::string path) {
      // Drops the @ and the slash, so @/./map becomes ./map in the folder: the second spelling
      // survives and the program has to see through it.
      return path.starts_with("@") ? folder / path.substr(2) : path;
    };
    const std::string first = inFolder(test.first), second = inFolder(test.second);
    const auto run =
        RunCli(testing::BasinArguments(Small, {test.firstOption, first, test.secondOption, second}));
    EXPECT_EQ(run.exitCode, 2) << test.name;
    // The message quotes the names as they were given, not the file they lead to.
    EXPECT_EQ(run.err, "newton3-cli: basin: " + std::string(test.firstOption) + " '" + first + "' and " +
                           test.secondOption + " '" + second + "' are the same file: each needs a file of its own\n")
        << test.name;
    EXPECT_EQ(run.out, "") << test.name;
    EXPECT_EQ(SortedNames(folder), before) << test.name;
    for (const std::string& name : before) {
      // A name such as link is left out, since it may lead nowhere.
      if (name == "map" || name == "other") {
        EXPECT_EQ(ReadFile(folder / name), Old) << test.name;
      }
    }
  }
}

TEST(BasinOutputFilesTest, AnEmptyNameIsBadInput) {
  Folder folder;
  const struct {
    std::vector<std::string> outputs;
    const char* errStart;
  } cases[] = {
      {{"--png", ""}, "newton3-cli: --png: must name a file\n"},
      {{"--tsv="}, "newton3-cli: --tsv: must name a file\n"},
      {{"--png", folder / "map.png", "--tsv", ""}, "newton3-cli: --tsv: must name a file\n"},
      {{"--legend", ""}, "newton3-cli: --legend: must name a file\n"},
  };
  for (const auto& test : cases) {
    const auto run = RunCli(testing::BasinArguments(Small, test.outputs));
    EXPECT_EQ(run.exitCode, 2) << test.errStart;
    EXPECT_TRUE(run.err.starts_with(test.errStart)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(folder.Names().empty());
  }
}

TEST(BasinOutputFilesTest, ReplacesTheFileTheNameLeadsTo) {
  Folder folder;
  WriteOld(folder / "private.tsv");
  chmod((folder / "private.tsv").c_str(), 0600);
  WriteOld(folder / "linked.tsv");
  // A second name of the same file. The output replaces the name linked.tsv and does not write
  // into the file, so this name must keep the old contents below.
  link((folder / "linked.tsv").c_str(), (folder / "other name").c_str());
  // The target is relative to the folder and does not exist yet: the output has to create
  // target.tsv and leave the link a link.
  symlink("target.tsv", (folder / "dangling.tsv").c_str());
  // A file name may have 255 bytes on the usual file systems. At 250, a temporary name made by
  // adding to this one, if only the .newton3- prefix of 9 characters, would be too long.
  const std::string longName(250, 'n');
  // The umask can be read only by setting it, so it is set to 0 and put back at once.
  const mode_t umaskNow = umask(0);
  umask(umaskNow);

  const std::string names[] = {"private.tsv", "linked.tsv", "dangling.tsv", "new.tsv", longName};
  for (const std::string& name : names) {
    const auto run = RunCli(testing::BasinArguments(Small, {"--tsv", folder / name}));
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
  }
  const std::string written = ReadFile(folder / "new.tsv");
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 12);

  EXPECT_EQ(ModeOf(folder / "private.tsv"), 0600u);
  EXPECT_EQ(ReadFile(folder / "private.tsv"), written);
  // With a umask of 022, for example, a new file has mode 0644.
  EXPECT_EQ(ModeOf(folder / "new.tsv"), 0666u & ~umaskNow);
  EXPECT_EQ(ReadFile(folder / "linked.tsv"), written);
  EXPECT_EQ(ReadFile(folder / "other name"), Old);
  struct stat link {};
  // lstat looks at the link itself, where stat would report the target.
  ASSERT_EQ(lstat((folder / "dangling.tsv").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(ReadFile(folder / "target.tsv"), written);
  EXPECT_EQ(ReadFile(folder / longName), written);
  // The full list also shows that no temporary file stays after five runs.
  EXPECT_EQ(SortedNames(folder),
            (std::vector<std::string>{"dangling.tsv", "linked.tsv", "new.tsv", longName, "other name",
                                      "private.tsv", "target.tsv"}));
}

// --legend puts the legend where standard output would have it, and leaves
// standard output to what else goes there.
TEST(BasinOutputFilesTest, TheLegendGoesToItsFile) {
  // The legend as standard output has it without --legend; with --verify it holds the proofs too.
  // These texts are what the legend's file must contain.
  const auto plain = RunCli(testing::BasinArguments(Small, {}));
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const auto proven = RunCli(testing::BasinArguments(Small, {"--verify"}));
  ASSERT_EQ(proven.exitCode, 0) << proven.err;
  Folder table;
  ASSERT_EQ(RunCli(testing::BasinArguments(Small, {"--tsv", table / "map.tsv"})).exitCode, 0);
  const std::string tsv = ReadFile(table / "map.tsv");
  const struct {
    const char* name;
    std::vector<std::string> more;  // "@" stands for the legend's file
    std::string out, legend;
  } cases[] = {
      {"alone", {"--legend", "@"}, "", plain.out},
      {"with the proofs", {"--verify", "--legend", "@"}, "", proven.out},
      {"beside the table on standard output", {"--tsv", "/dev/stdout", "--legend", "@"}, tsv, plain.out},
      {"on standard output by name", {"--legend", "/dev/stdout"}, plain.out, ""},
  };
  for (const auto& test : cases) {
    Folder folder;
    std::vector<std::string> more = test.more;
    // The name is put into a copy, since each case has a folder of its own.
    for (std::string& argument : more)
      if (argument == "@") argument = folder / "legend.tsv";
    const auto run = RunCli(testing::BasinArguments(Small, more));
    EXPECT_EQ(run.exitCode, 0) << test.name << ": " << run.err;
    EXPECT_EQ(run.out, test.out) << test.name;
    EXPECT_EQ(ReadFile(folder / "legend.tsv"), test.legend) << test.name;
    // In the last case the legend goes to standard output and the folder must stay empty.
    EXPECT_EQ(folder.Names().size(), test.legend.empty() ? 0u : 1u) << test.name;
  }
}

}  // namespace
}  // namespace newton3::cli
