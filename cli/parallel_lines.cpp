#include "cli/parallel_lines.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "basin/worker_threads.h"
#include "cli/line_reader.h"

namespace newton3::cli {
namespace {

// Enough lines to make the two meetings per block cost nothing against them.
constexpr std::size_t BlockLines = 4096;
// Lines taken at a time by a thread, so that two threads seldom write
// answers that share a cache line.
constexpr std::size_t ChunkLines = 16;

}  // namespace

std::error_code StreamLinesOnWorkers(std::FILE* in, std::FILE* out, LineCommand command, int jobs) {
  LineReader reader(fileno(in));
  std::vector<std::string> lines, answers(BlockLines);
  int error = 0;

  // False at the end of the input or on an error.
  const auto readBlock = [&] {
    if (error == 0 && !reader.ReadBlock(lines, BlockLines)) error = errno;
    return error == 0 && !lines.empty();
  };
  const auto answer = [&](std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end; ++k) {
      answers[k].clear();
      command(lines[k], answers[k]);
      answers[k] += '\n';
    }
  };
  const auto writeBlock = [&] {
    for (std::size_t k = 0; k < lines.size() && error == 0; ++k)
      if (std::fwrite(answers[k].data(), 1, answers[k].size(), out) != answers[k].size())
        error = errno != 0 ? errno : EIO;
  };

  if (jobs <= 1) {
    while (readBlock()) {
      answer(0, lines.size());
      writeBlock();
    }
  } else {
    std::atomic<std::size_t> next{0};
    bool more = false;
    // Worker 0 also reads each block before, and writes it after, all answer it.
    basin::RunWorkers(jobs, [&](int worker, basin::WorkerGroup& group) {
      for (;;) {
        if (worker == 0) {
          more = readBlock();
          next.store(0, std::memory_order_relaxed);
        }
        if (!group.Meet() || !more) return;
        for (std::size_t first; (first = next.fetch_add(ChunkLines, std::memory_order_relaxed)) < lines.size();)
          answer(first, std::min(first + ChunkLines, lines.size()));
        if (!group.Meet()) return;
        if (worker == 0) writeBlock();
      }
    });
  }
  if (error == 0 && std::fflush(out) != 0) error = errno;
  return {error, std::generic_category()};
}

}  // namespace newton3::cli
