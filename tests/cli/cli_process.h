// Runs the newton3-cli binary under test, as a shell would.
#pragma once

#include <string>
#include <vector>

namespace newton3::cli::testing {

struct CliRun {
  int exitCode;
  std::string out, err;
};

// Runs the program with these arguments (after its name) and this standard
// input, under LC_ALL=C.
CliRun RunCli(const std::vector<std::string>& arguments, const std::string& input = "");

}  // namespace newton3::cli::testing
