/*
 * Runs a program to its end with its standard streams tied to files in a fresh temporary
 * directory, then returns the exit code and both output texts. RunCli only puts the path of the
 * program under test in front and hands over to RunCommand, which writes the input, spawns, waits,
 * reads back and deletes. With files in place of pipes, a program that writes a lot cannot block
 * while nobody reads.
 */
#include "tests/cli/cli_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace newton3::cli::testing {
namespace {

std::string TemporaryDirectory() {
  char path[] = "/tmp/newton3-cli-test-XXXXXX";
  if (mkdtemp(path) == nullptr) throw std::runtime_error("mkdtemp failed");
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input,
              FullStream full) {
  std::vector<std::string> command = {NEWTON3_CLI_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunCommand(command, input, full);
}

CliRun RunCommand(const std::vector<std::string>& command, const std::string& input,
                  FullStream full) {
  const std::string directory = TemporaryDirectory();
  const std::string inPath = directory + "/in", outPath = directory + "/out",
                    errPath = directory + "/err";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it.
  std::ofstream(inPath, std::ios::binary) << input;

  std::vector<char*> argv;
  std::vector<std::string> copies(command);
  for (std::string& argument : copies) argv.push_back(argument.data());
  // Throws on an empty command. The path is used as given, since posix_spawn does not search PATH.
  const std::string& program = command.at(0);
  argv.push_back(nullptr);
  char locale[] = "LC_ALL=C";
  // The program sees this one variable and nothing of the test's own environment.
  char* environment[] = {locale, nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  constexpr const char* FullDevice = "/dev/full";
  const char* outTarget = full == FullStream::Out ? FullDevice : outPath.c_str();
  const char* errTarget = full == FullStream::Err ? FullDevice : errPath.c_str();
  posix_spawn_file_actions_addopen(&actions, 1, outTarget, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errTarget, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(pid, &status, 0);

  // A program killed by a signal has no exit code and gets -1.
  CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(outPath), ReadFile(errPath)};
  // The directory comes last because it can be removed only when empty.
  for (const std::string& path : {inPath, outPath, errPath, directory}) std::remove(path.c_str());
  return run;
}

}  // namespace newton3::cli::testing
