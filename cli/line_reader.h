// Lines of a file descriptor, read in blocks of those at hand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace newton3::cli {

class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}

  // Replaces `lines` with the next lines, as StreamLines splits them (LF
  // ends a line, a CR stays, a last line without LF counts): at least one,
  // waiting for it, unless the input has ended; then, up to `most`, only
  // those that can be read without waiting, so that a line typed at a
  // terminal is answered at once.  No lines: the input has ended.  Returns
  // false on a read error (errno tells which).
  bool ReadBlock(std::vector<std::string>& lines, std::size_t most);

 private:
  enum class Next { Line, Later, End, Error };

  // The next line into `line`; Later when it is not all here and `wait` is
  // false and no more can be read without waiting.
  Next ReadLine(std::string& line, bool wait);
  // Reads what is there (or waits for something): false on a read error.
  bool Fill();

  int fd_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t begin_ = 0, end_ = 0;  // the unread bytes
  bool ended_ = false;
};

}  // namespace newton3::cli
