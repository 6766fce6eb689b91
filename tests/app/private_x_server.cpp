#include "tests/app/private_x_server.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace newton3::testing {
namespace {

// Xvfb starts in well under a second; this only bounds a broken machine.
constexpr std::chrono::seconds StartTimeout{30};
constexpr std::chrono::milliseconds PollInterval{20};

// The display number that Xvfb writes to `fd` once it listens, or "".
std::string ReadDisplayNumber(int fd) {
  std::string number;
  char c;
  while (read(fd, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

bool Serves(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  XCloseDisplay(connection);
  return true;
}

}  // namespace

PrivateXServer::PrivateXServer() {
  Start();
  if (!Running() && pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

PrivateXServer::~PrivateXServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

void PrivateXServer::Start() {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    problem_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const std::string fd = std::to_string(pipe_fds[1]);
  // -noreset: the server would otherwise reset, refusing connections for a
  // moment, each time its last client (the readiness probe) goes.
  std::vector<std::string> arguments = {"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                        "1024x768x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    pid_ = -1;
    missing_ = spawned == ENOENT;
    problem_ = std::string("Xvfb: ") + std::strerror(spawned);
    return;
  }

  // The read ends at the number, or at end of file if the server gave up.
  const std::string number = ReadDisplayNumber(pipe_fds[0]);
  close(pipe_fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb gave no display number";
    return;
  }
  display_ = ":" + number;
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  while (!Serves(display_)) {
    if (std::chrono::steady_clock::now() > deadline) {
      problem_ = "Xvfb on " + display_ + " serves no client";
      return;
    }
    std::this_thread::sleep_for(PollInterval);
  }
}

}  // namespace newton3::testing
