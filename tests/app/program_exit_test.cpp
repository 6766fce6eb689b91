// The real program on a real window system: closed from outside the way a
// window manager closes a window (WM_DELETE_WINDOW), it ends with exit code
// 0; pasting from an empty clipboard or selection does not end it; and with
// no display to open it says so in one line and exits with 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/control_table.h"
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

// The program with the test's environment changed by `changes`: "NAME=value"
// sets a variable, "NAME" alone removes it.  Its standard error goes to
// `errorFd` when one is given, else with the test's.
pid_t StartProgram(const std::vector<std::string>& changes, int errorFd = -1) {
  const auto changed = [&changes](std::string_view variable) {
    for (const std::string& change : changes) {
      const std::string_view name = std::string_view(change).substr(0, change.find('='));
      if (variable.starts_with(name) && variable.substr(name.size()).starts_with('=')) return true;
    }
    return false;
  };
  std::vector<char*> environment;
  for (char** entry = environ; *entry; ++entry)
    if (!changed(*entry)) environment.push_back(*entry);
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) environment.push_back(const_cast<char*>(change.c_str()));
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (errorFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
  std::string program = NEWTON3_PROGRAM_PATH;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// The program on `display`, with a runtime directory as a desktop session
// has one.
pid_t StartProgramOn(const std::string& display, const std::string& runtimeDirectory) {
  return StartProgram({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + runtimeDirectory});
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

// The centre of the control `name` in the window's client area.
std::pair<int, int> CentreOf(std::string_view name) {
  const app::ControlRow* row = app::FindControlRow(name);
  int x = row->width / 2;
  int y = row->height / 2;
  for (; row; row = app::FindControlRow(row->parent)) {
    x += row->left;
    y += row->top;
  }
  return {x, y};
}

// The program running on a private X server, its window shown.
class ProgramOnXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.Missing()) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(server_.Running()) << server_.Problem();
    ASSERT_FALSE(runtimeDirectory_.Path().empty());
    client_.emplace(server_.Display());
    ASSERT_TRUE(client_->Connected());
    program_.emplace(StartProgramOn(server_.Display(), runtimeDirectory_.Path()));
    ASSERT_GT(program_->Pid(), 0);

    const auto deadline = std::chrono::steady_clock::now() + WindowTimeout;
    while (!(window_ = client_->ShownWindowOf(program_->Pid()))) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the window did not appear";
      ASSERT_TRUE(StillRunning()) << "the program ended before showing its window";
      std::this_thread::sleep_for(PollInterval);
    }
  }

  bool StillRunning() {
    int status = 0;
    return waitpid(program_->Pid(), &status, WNOHANG) == 0;
  }

  // Closes the window as a window manager does; the exit code.
  void CloseAndExpectExitZero() {
    client_->SendDeleteWindow(*window_);
    const std::optional<int> status = WaitForEnd(program_->Pid(), ExitTimeout);
    ASSERT_TRUE(status) << "the program did not end after its window was closed";
    program_->Ended();
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  PrivateXServer server_;
  TemporaryDirectory runtimeDirectory_;
  std::optional<XClient> client_;
  std::optional<ProgramProcess> program_;
  std::optional<unsigned long> window_;
};

TEST_F(ProgramOnXTest, ClosedAsByAWindowManagerExitsWithZero) { CloseAndExpectExitZero(); }

// A fresh X server's clipboard and selection have no owner, and hand over
// data without any format.
TEST_F(ProgramOnXTest, PastingNothingIntoTheResultBoxKeepsItRunning) {
  const auto [x, y] = CentreOf("Memo1");
  client_->ClickAt(*window_, x, y, 1);
  client_->ClickAt(*window_, x, y, 2);
  client_->PressKey("v", {"Control_L"});
  client_->PressKey("Insert", {"Shift_L"});
  // Long enough for the requests to the X server and the paste to be done.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(StillRunning()) << "the program ended on pasting";
  CloseAndExpectExitZero();
}

// A display number that no X server serves here.
std::string UnservedDisplay() {
  for (int number = 4000;; ++number) {
    const std::string suffix = std::to_string(number);
    const bool served = std::filesystem::exists("/tmp/.X11-unix/X" + suffix) ||
                        std::filesystem::exists("/tmp/.X" + suffix + "-lock");
    if (!served) return ":" + suffix;
  }
}

// What the program wrote to standard error, and its wait status.
std::pair<std::string, int> RunToEnd(const std::vector<std::string>& changes) {
  const TemporaryDirectory directory;
  const std::string errorPath = directory.Path() + "/stderr";
  const int errorFd = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t pid = StartProgram(changes, errorFd);
  close(errorFd);
  ProgramProcess program(pid);
  const std::optional<int> status = pid > 0 ? WaitForEnd(pid, ExitTimeout) : std::nullopt;
  if (status) program.Ended();
  std::string text;
  if (FILE* file = fopen(errorPath.c_str(), "r")) {
    for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
    fclose(file);
  }
  return {text, status.value_or(-1)};
}

TEST(ProgramWithoutDisplayTest, SaysSoInOneLineAndExitsWithOne) {
  const std::string display = UnservedDisplay();
  const std::string xAdvice = " (set DISPLAY, or run it under xvfb-run)\n";
  const std::string unserved = "newton3: cannot open the display '" + display + "'" + xAdvice;
  // Without a desktop session's variables, unless a case sets them.
  const std::vector<std::string> noSession = {"XDG_RUNTIME_DIR", "WAYLAND_DISPLAY"};
  struct Case {
    const char* name;
    std::vector<std::string> changes;
    std::string error;
  };
  const Case cases[] = {
      {"no DISPLAY", {"DISPLAY", "QT_QPA_PLATFORM"}, "newton3: no display is set" + xAdvice},
      {"a display no server serves", {"DISPLAY=" + display, "QT_QPA_PLATFORM"}, unserved},
      {"xcb asked for", {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}, unserved},
      {"xcb with options", {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb:nograb"}, unserved},
      {"wayland, then xcb", {"DISPLAY=" + display, "QT_QPA_PLATFORM=wayland;xcb"}, unserved},
      {"wayland asked for",
       {"DISPLAY=" + display, "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-9"},
       "newton3: cannot reach the Wayland display '/nonexistent/wayland-9' "
       "(set WAYLAND_DISPLAY, or choose another QT_QPA_PLATFORM)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> changes = c.changes;
    for (const std::string& name : noSession) {
      const auto sets = [&name](const std::string& change) { return change.starts_with(name + "="); };
      if (std::none_of(changes.begin(), changes.end(), sets)) changes.push_back(name);
    }
    const auto [error, status] = RunToEnd(changes);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ", " << error;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace newton3::testing
