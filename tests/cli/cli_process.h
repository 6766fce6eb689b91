// Runs the newton3-cli binary under test, as a shell would.
#pragma once

#include <string>
#include <vector>

namespace newton3::cli::testing {

struct CliRun {
  int exitCode;
  std::string out, err;
};

// The standard stream, if any, that goes to /dev/full, where every write
// fails with ENOSPC; its text in CliRun stays empty.
enum class FullStream { None, Out, Err };

// Runs the program with these arguments (after its name) and this standard
// input, under LC_ALL=C.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = "",
              FullStream full = FullStream::None);

// The same for any program, `command` being its path and arguments: the
// program under test run by another, such as prlimit.
CliRun RunCommand(const std::vector<std::string>& command, const std::string& input = "",
                  FullStream full = FullStream::None);

}  // namespace newton3::cli::testing
