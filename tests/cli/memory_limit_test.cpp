// A line that does not fit in memory, with the address space limited by
// prlimit: the run ends with the out-of-memory message and exit code 1 on any
// number of jobs, having answered the lines before it; it neither takes the
// shortage for the end of the input nor hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/test_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#define NEWTON3_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NEWTON3_ADDRESS_SANITIZER 1
#endif
#endif

namespace newton3::cli {
namespace {

using testing::Folder;
using testing::ReadFile;

// Room for the program and two threads, not for a line of 200 MB.
constexpr const char* AddressSpace = "--as=134217728";
// A run still going after this long is taken for hung, and killed.
constexpr auto HangTime = std::chrono::seconds(20);

constexpr const char* OutOfMemory = "newton3-cli: Out of memory\n";
constexpr const char* GoodLine = "5\t2\t1\t1\t1\t1\t100\t15\n";
constexpr const char* GoodAnswer = "6\t0\t1.70160111438899\t0.883142141082426\t0.72243163661691\n";

bool ProgramOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

struct LimitedRun {
  int exitCode;  // -1 when it did not exit by itself
  bool hung;
  std::string out, err;
};

// Runs `newton3-cli arguments` under prlimit with the address space limited,
// its standard input from `input` (a path), or, when `feed` is given, from a
// pipe that `feed` writes into until it is done or the pipe breaks.
LimitedRun RunLimited(const std::vector<std::string>& arguments, const std::string& input,
                      const std::function<void(int fd)>& feed = {}) {
  const Folder folder;
  std::vector<std::string> command = {"prlimit", AddressSpace, NEWTON3_CLI_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  char locale[] = "LC_ALL=C";
  char* environment[] = {locale, nullptr};

  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (feed) {
    EXPECT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, (folder / "out").c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "prlimit", &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  std::thread feeder;
  if (feed) {
    close(pipeFds[0]);
    feeder = std::thread([&] {
      feed(pipeFds[1]);
      close(pipeFds[1]);
    });
  }

  LimitedRun run{-1, false, "", ""};
  if (spawned == 0) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + HangTime;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        run.hung = true;
        kill(pid, SIGKILL);  // which also breaks the pipe for the feeder
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!run.hung && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  } else {
    ADD_FAILURE() << "cannot start prlimit";
    if (feed) close(pipeFds[1]);  // no reader: the feeder stops at once
  }
  if (feeder.joinable()) feeder.join();
  run.out = ReadFile(folder / "out");
  run.err = ReadFile(folder / "err");
  return run;
}

// Writes `text`, or as much as the reader takes before it goes.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

class MemoryLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef NEWTON3_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer cannot start under a limited address space";
#endif
    if (!ProgramOnPath("prlimit")) GTEST_SKIP() << "prlimit (util-linux) is not installed";
    previousPipeAction_ = signal(SIGPIPE, SIG_IGN);  // a write to a gone reader fails instead
  }
  void TearDown() override {
    if (previousPipeAction_ != SIG_ERR) signal(SIGPIPE, previousPipeAction_);
  }

 private:
  sighandler_t previousPipeAction_ = SIG_ERR;
};

TEST_F(MemoryLimitTest, ALineTooLongToHoldEndsTheRunAfterAnsweringTheLinesBefore) {
  // A good line, 200 million digits, two good lines.
  const auto feed = [](int fd) {
    const std::string digits(1 << 20, '7');
    if (!WriteAll(fd, GoodLine)) return;
    for (int k = 0; k < 200; ++k)
      if (!WriteAll(fd, digits)) return;
    std::string rest = "\n";
    rest += GoodLine;
    rest += GoodLine;
    WriteAll(fd, rest);
  };
  for (const char* jobs : {"1", "2"}) {
    const LimitedRun run = RunLimited({"batch", "--jobs", jobs}, "", feed);
    EXPECT_FALSE(run.hung) << jobs;
    EXPECT_EQ(run.exitCode, 1) << jobs;
    EXPECT_EQ(run.out, GoodAnswer) << jobs;
    EXPECT_EQ(run.err, OutOfMemory) << jobs;
  }
}

TEST_F(MemoryLimitTest, ALineWithoutEndFailsOnEveryNumberOfJobs) {
  for (const char* jobs : {"1", "2"}) {
    const LimitedRun run = RunLimited({"batch", "--jobs", jobs}, "/dev/zero");
    EXPECT_FALSE(run.hung) << jobs;
    EXPECT_EQ(run.exitCode, 1) << jobs;
    EXPECT_EQ(run.out, "") << jobs;
    EXPECT_EQ(run.err, OutOfMemory) << jobs;
  }
}

}  // namespace
}  // namespace newton3::cli
