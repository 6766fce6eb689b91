/*
 * Answers a stream line by line on the calling thread: getline reads a line, its LF is cut off,
 * the command appends its answer, and that goes out with an LF. The line buffer and the answer are
 * reused from line to line.
 */
#include "cli/line_stream.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace newton3::cli {
namespace {

// The buffer that POSIX getline grows to the longest line so far.
struct LineBuffer {
  char* data = nullptr;
  std::size_t capacity = 0;
  ~LineBuffer() { std::free(data); }
};

}  // namespace

bool StreamLines(std::FILE* in, std::FILE* out, LineCommand command) {
  LineBuffer buffer;
  std::string answer;
  ssize_t length;
  while ((length = ::getline(&buffer.data, &buffer.capacity, in)) >= 0) {
    std::string_view line(buffer.data, static_cast<std::size_t>(length));
    if (line.ends_with('\n')) line.remove_suffix(1);
    answer.clear();
    command(line, answer);
    answer += '\n';
    if (std::fwrite(answer.data(), 1, answer.size(), out) != answer.size()) return false;
  }
  // getline returns -1 at the end of input and on an error alike; only the stream's error flag
  // tells them apart.
  return !std::ferror(in) && std::fflush(out) == 0;
}

}  // namespace newton3::cli
