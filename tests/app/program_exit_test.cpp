// The real program on a real window system: closed from outside the way a
// window manager closes a window (WM_DELETE_WINDOW), it ends with exit code 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/app/private_x_server.h"
#include "tests/app/x_client.h"

extern char** environ;

namespace newton3::testing {
namespace {

// Bounds for a broken run only; a sanitizer build starts slowly.
constexpr std::chrono::seconds WindowTimeout{60};
constexpr std::chrono::seconds ExitTimeout{60};
constexpr std::chrono::milliseconds PollInterval{20};

// A private directory, removed with everything in it.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "newton3-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryDirectory() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The program, on `display`, with a runtime directory as a desktop session
// has one; its output goes with the test's.
pid_t StartProgram(const std::string& display, const std::string& runtimeDirectory) {
  const std::vector<std::string> own = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                        "XDG_RUNTIME_DIR=" + runtimeDirectory};
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    const bool replaced = variable.starts_with("DISPLAY=") || variable.starts_with("QT_QPA_PLATFORM=") ||
                          variable.starts_with("XDG_RUNTIME_DIR=");
    if (!replaced) environment.push_back(*entry);
  }
  for (const std::string& variable : own) environment.push_back(const_cast<char*>(variable.c_str()));
  environment.push_back(nullptr);

  std::string program = NEWTON3_PROGRAM_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environment.data()) != 0) return -1;
  return pid;
}

// The wait status once `pid` has ended, or nothing if it did not in time.
std::optional<int> WaitForEnd(pid_t pid, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(PollInterval);
  }
  return status;
}

// Ends the program if a check left it running.
class ProgramProcess {
 public:
  explicit ProgramProcess(pid_t pid) : pid_(pid) {}
  ~ProgramProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  void Ended() { pid_ = -1; }

 private:
  pid_t pid_;
};

TEST(ProgramExitTest, ClosedAsByAWindowManagerExitsWithZero) {
  const PrivateXServer server;
  if (server.Missing()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(server.Running()) << server.Problem();
  const TemporaryDirectory runtimeDirectory;
  ASSERT_FALSE(runtimeDirectory.Path().empty());
  XClient client(server.Display());
  ASSERT_TRUE(client.Connected());

  ProgramProcess program(StartProgram(server.Display(), runtimeDirectory.Path()));
  ASSERT_GT(program.Pid(), 0);

  const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
  std::optional<unsigned long> window;
  while (!(window = client.ShownWindowOf(program.Pid()))) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the window did not appear";
    int status = 0;
    ASSERT_EQ(waitpid(program.Pid(), &status, WNOHANG), 0) << "the program ended before showing its window";
    std::this_thread::sleep_for(PollInterval);
  }

  client.SendDeleteWindow(*window);
  const std::optional<int> status = WaitForEnd(program.Pid(), ExitTimeout);
  ASSERT_TRUE(status) << "the program did not end after its window was closed";
  program.Ended();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

}  // namespace
}  // namespace newton3::testing
