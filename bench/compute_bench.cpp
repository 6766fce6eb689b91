// The batch subcommand against the compute command called in-process, on the
// same 100 000 runs of the window's defaults at 15 places: the front end
// should add little beyond the computation itself (target: under 1.5x).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "command/compute_command.h"
#include "core/arithmetic_unit.h"

namespace {

// Work per iteration in both benchmarks and the basis of their lines/s, so a change here keeps the
// two comparable.
constexpr int Lines = 100000;
// The same eight values, in the same order, as the inputs in InProcess; change both together or
// the rows measure different work.
constexpr char DefaultsLine[] = "5\t2\t1\t1\t1\t1\t100\t15\n";

void InProcess(benchmark::State& state) {
  newton3::ResetArithmeticUnit();
  const newton3::ComputeInputs inputs{"5", "2", "1", "1", "1", "1", "100", 15};
  for (auto _ : state) {
    for (int i = 0; i < Lines; ++i) benchmark::DoNotOptimize(newton3::ComputeCommand(inputs));
  }
  state.counters["lines/s"] = benchmark::Counter(Lines, benchmark::Counter::kIsIterationInvariantRate);
}

// Returns the path of a new file that the caller must remove. The descriptor only reserves the
// name; the stream reopens it, and its destructor flushes the lines before a child can read them.
std::string WriteBatchInput() {
  char path[] = "/tmp/newton3-compute-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  std::ofstream input(path, std::ios::binary);
  for (int i = 0; i < Lines; ++i) input << DefaultsLine;
  return path;
}

void CliBatch(benchmark::State& state) {
  const std::string inputPath = WriteBatchInput();
  char program[] = NEWTON3_CLI_PATH;
  char subcommand[] = "batch";
  char* argv[] = {program, subcommand, nullptr};
  // The child's whole environment, so the caller's locale cannot alter the run.
  char locale[] = "LC_ALL=C";
  char* environment[] = {locale, nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out anew in each child, so every iteration reads the input from its start.
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  // The child's own processor time, comparable with InProcess's CPU column
  // when the machine is busy.
  double childSeconds = 0;
  for (auto _ : state) {
    pid_t pid;
    int status = 0;
    rusage usage{};
    // The order matters: pid is set only once the spawn succeeds. wait4 reaps the child and gives
    // the usage of that child alone.
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environment) != 0 ||
        wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("newton3-cli batch failed");
      break;
    }
    for (const timeval& time : {usage.ru_utime, usage.ru_stime})
      childSeconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  }
  // Summed over all iterations, then divided by their number: 3 s over 10 iterations shows as 300.
  state.counters["child_cpu_ms"] = benchmark::Counter(childSeconds * 1e3, benchmark::Counter::kAvgIterations);
  posix_spawn_file_actions_destroy(&actions);
  std::remove(inputPath.c_str());
  state.counters["lines/s"] = benchmark::Counter(Lines, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Elapsed time for both, since a child's work does not count in this process's own processor time.
BENCHMARK(InProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CliBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
