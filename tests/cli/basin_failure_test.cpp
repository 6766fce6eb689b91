// What basin leaves behind when it fails: nothing, whether the input is bad,
// a file cannot be written, or the run is interrupted.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::Folder;
using testing::RunCli;

// A map of 1200 pixels: small enough to run fast, yet its table, with three start components of 21
// characters a line, is larger than the 64 KiB that a test below allows a file.
const std::vector<std::string> Wide = {"--x", "x1=-2:6", "--y", "x2=-1:3", "--size", "40x30"};

// Both output files are asked for in each case, so an empty folder afterwards shows that the
// refusal left neither of them, nor a temporary file. Exit code 2 marks bad input; the tests below
// expect 1 for a file that fails.
TEST(BasinFailureTest, BadInputWritesNothing) {
  const struct {
    std::vector<std::string> arguments;
    const char* errStart;
  } cases[] = {
      {{"--x", "x1=3:0.5", "--y", "x2=0:1"}, "newton3-cli: basin: --x: the range '3:0.5' is reversed"},
      {{"--x", "x1=1:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: the range '1:1' is empty"},
      {{"--x", "x1=0:1", "--y", "x1=0:1"}, "newton3-cli: basin: --y: x1 is already varied by --x"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--fix", "x2=1"}, "newton3-cli: basin: --fix: x2 is already"},
      {{"--x", "y=0:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: 'y' is not a coordinate or a parameter"},
      {{"--x", "a=0:1", "--y", "a=0:2"}, "newton3-cli: basin: --y: a is already varied by --x"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--fix", "a=2"}, "newton3-cli: basin: --fix: a is already varied by --x"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--fix", "x1=1", "--fix", "x1=2"}, "newton3-cli: basin: --fix: x1 is fixed twice"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--fix", "x1="}, "newton3-cli: basin: --fix: '' is not a valid"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--fix", "x1"}, "newton3-cli: basin: --fix: expected NAME=VALUE, got 'x1'"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--a", "2"}, "newton3-cli: --a: a is varied by --x or --y"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--b", "2", "--fix", "b=3"}, "newton3-cli: --b: b is given by --fix too"},
      {{"--x", "a=0:1", "--y", "c=0:1", "--verify"},
       "newton3-cli: basin: --verify: the roots of a map that varies a parameter are not proven"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--size", "0x10"}, "newton3-cli: basin: --size: '0x10' has no pixels"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--size", "100000x100000"}, "newton3-cli: basin: --size: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--a", "five"}, "newton3-cli: basin: --a: 'five' is not a valid"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--limit", "0"}, "newton3-cli: basin: --limit: "},
      {{"--x", "x1=0,5:1", "--y", "x2=0:1"}, "newton3-cli: basin: --x: '0,5:1' is not a range"},
      {{"--y", "x2=0:1"}, "newton3-cli: --x is required"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--jobs", "0"}, "newton3-cli: --jobs: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--places", "19"}, "newton3-cli: --places: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--separator", "5"}, "newton3-cli: --separator: "},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--colours", "hue"},
       "newton3-cli: basin: --colours: 'hue' is not a colour rule; one of first-met, root, iterations, value:x1, value:x2, value:x3 is\n"},
      {{"--x", "x1=0:1", "--y", "x2=0:1", "--colours", "Root"}, "newton3-cli: basin: --colours: 'Root' is not"},
  };
  for (const auto& test : cases) {
    Folder folder;
    const auto run = RunCli(testing::BasinArguments(test.arguments, {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
    std::string name;
    for (const std::string& argument : test.arguments) name += " [" + argument + "]";
    EXPECT_EQ(run.exitCode, 2) << name << "\n" << run.err;
    EXPECT_TRUE(run.err.starts_with(test.errStart)) << name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_TRUE(folder.Names().empty()) << name;
  }
}

TEST(BasinFailureTest, RefusesABandLargerThanTheProcessMayHaveNotAMap) {
#ifdef NEWTON3_SANITIZED
  GTEST_SKIP() << "AddressSanitizer cannot start under an address space limit";
#endif
  std::string prlimit;
  for (const char* path : {"/usr/bin/prlimit", "/bin/prlimit"})
    if (access(path, X_OK) == 0) prlimit = path;
  if (prlimit.empty()) GTEST_SKIP() << "prlimit (util-linux) is not installed";

  // The map is computed band after band: what must fit is a band.  A band
  // holds a row at least: 457 MiB of them, which the machine has, but not
  // under this limit; a map of 77 MiB, more than the limit leaves, fits.
  Folder folder;
  // prlimit sets the limit and then runs the program, so the test's own process keeps its address
  // space. The limit is 96 << 20 = 100663296 bytes, and code, libraries and stack count towards it
  // besides the map. One job is asked for so that the memory needed does not vary with the number
  // of jobs.
  const auto limited = [&](const std::string& size) {
    return testing::RunCommand({prlimit, "--as=" + std::to_string(96 << 20), "--", NEWTON3_CLI_PATH,
                                "basin", "--x", "x1=0:1", "--y", "x2=0:1", "--size", size, "--jobs",
                                "1", "--png", folder / "map.png"});
  };
  // A row of 40000000 pixels at 12 bytes each is 480000000 bytes, or 457 MiB rounded down. The
  // message names that figure and not twice as much for the two rows: the least that has to fit is
  // one row.
  const auto wide = limited("40000000x2");
  EXPECT_EQ(wide.exitCode, 2);
  EXPECT_TRUE(wide.err.starts_with("newton3-cli: basin: --size: '40000000x2' would need 457 MiB, more "
                                   "than the "))
      << wide.err;
  EXPECT_TRUE(folder.Names().empty());
  // 2600 x 2600 pixels at 12 bytes are 81120000 bytes, 77 MiB. Success here shows that they are
  // not held at once.
  const auto tall = limited("2600x2600");
  EXPECT_EQ(tall.exitCode, 0) << tall.err;
}

TEST(BasinFailureTest, AFileThatCannotBeWrittenLeavesNoFile) {
  Folder folder;
  // The picture's name is good and the table's is not, since the folder named no does not exist:
  // the picture must go although nothing was wrong with it.
  const auto missing = RunCli(testing::BasinArguments(Wide, {"--png", folder / "map.png", "--tsv", folder / "no/map.tsv"}));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "newton3-cli: basin: " + folder / "no/map.tsv" + ": No such file or directory\n");
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(folder.Names().empty());

  // The legend fails last, once the other files are complete: none stays.
  for (const std::string& legend : {folder / "no/legend.tsv", std::string("/dev/full")}) {
    // The two names fail at different moments: the missing folder when the file is opened,
    // /dev/full when bytes are written to it, which the kernel refuses as if the disk were full.
    const auto late = RunCli(testing::BasinArguments(
        Wide, {"--png", folder / "map.png", "--tsv", folder / "map.tsv", "--legend", legend}));
    EXPECT_EQ(late.exitCode, 1) << legend;
    EXPECT_TRUE(late.err.starts_with("newton3-cli: basin: " + legend + ": ")) << late.err;
    EXPECT_EQ(late.out, "") << legend;
    // Names()[0] is evaluated when the check fails, and then there is a name; on success gtest
    // skips the streamed text, so the empty list is not indexed.
    EXPECT_TRUE(folder.Names().empty()) << legend << ": " << folder.Names()[0];
  }

  // The table outgrows the file size limit midway, after the picture is
  // written: neither stays.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // Just the soft limit is lowered. An unprivileged process cannot raise its hard limit again, so
  // saved could not be put back otherwise.
  limited.rlim_cur = 64 * 1024;
  const auto previous = signal(SIGXFSZ, SIG_IGN);  // inherited: the write fails with EFBIG
  setrlimit(RLIMIT_FSIZE, &limited);
  const auto tooLarge = RunCli(testing::BasinArguments(Wide, {"--png", folder / "map.png", "--tsv", folder / "map.tsv"}));
  // Put back before the checks, because the test process has been under the limit too and would
  // itself fail to write a larger file.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(tooLarge.exitCode, 1);
  EXPECT_EQ(tooLarge.err, "newton3-cli: basin: " + folder / "map.tsv" + ": File too large\n");
  EXPECT_EQ(tooLarge.out, "");
  EXPECT_TRUE(folder.Names().empty());
}

TEST(BasinFailureTest, AnInterruptedRunLeavesNoFile) {
  // SIGQUIT's core dump is not what is tested.
  rlimit savedCore{};
  getrlimit(RLIMIT_CORE, &savedCore);
  rlimit noCore = savedCore;
  noCore.rlim_cur = 0;
  setrlimit(RLIMIT_CORE, &noCore);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    Folder folder;
    const std::string png = folder / "map.png";
    // 16 million pixels on one job, so that the run is still computing when the signal arrives.
    std::vector<std::string> arguments = {NEWTON3_CLI_PATH, "basin", "--x", "x1=-2:6", "--y", "x2=-1:3",
                                          "--size", "4000x4000", "--jobs", "1", "--png", png};
    std::vector<char*> argv;
    // argv points into the strings themselves, so arguments must neither change nor go away before
    // the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    char locale[] = "LC_ALL=C";
    char* environment[] = {locale, nullptr};
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, NEWTON3_CLI_PATH, nullptr, nullptr, argv.data(), environment), 0);
    // The temporary file is there before the sweep starts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (folder.Names().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(folder.Names().size(), 1u);
    // The name shows that the run writes beside map.png under a temporary name and has not yet put
    // the file in place.
    EXPECT_TRUE(folder.Names()[0].starts_with(".newton3-")) << folder.Names()[0];
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // The process must end by the signal itself and not by an exit code, so that whoever started
    // it can tell an interruption from a failure.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_TRUE(folder.Names().empty()) << folder.Names()[0];
  }
  setrlimit(RLIMIT_CORE, &savedCore);
}

}  // namespace
}  // namespace newton3::cli
