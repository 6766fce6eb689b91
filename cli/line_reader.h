// Lines of a file descriptor, read in blocks of those at hand.
#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace newton3::cli {

// A line longer than the reader allows: no more can be read.
class LineTooLong : public std::length_error {
 public:
  using std::length_error::length_error;
};

class LineReader {
 public:
  // A line of more than `longest` bytes (its LF or CR LF not counted) is
  // refused before more of it is read, so that an input without line ends
  // cannot fill the memory.
  explicit LineReader(int fd, std::size_t longest = std::numeric_limits<std::size_t>::max())
      : fd_(fd), longest_(longest) {}

  // Replaces `lines` with the next lines: at least one, waiting for it,
  // unless the input has ended; then, up to `most`, only those that can be
  // read without waiting, so that a line typed at a terminal is answered at
  // once.  No lines: the input has ended.  A line ends at LF or CR LF (files
  // from Windows); a CR anywhere else stays in its text, a last line without
  // LF still counts, and an empty line is an empty text.  Returns false on a
  // read error (errno tells which).  Raises std::bad_alloc when the first
  // line cannot be held in memory; a later one that cannot ends the block
  // before it, and is tried again by the next call.  Raises LineTooLong when
  // the first line is longer than allowed; a later one ends the block before
  // it, and is refused by the next call.
  bool ReadBlock(std::vector<std::string>& lines, std::size_t most);

 private:
  enum class Next { Line, Later, End, Error, TooLong };

  // The next line into `line`; Later when it is not all here and `wait` is
  // false and no more can be read without waiting.  Raises std::bad_alloc
  // with nothing taken from the input.
  Next ReadLine(std::string& line, bool wait);
  // Reads what is there (or waits for something): false on a read error.
  bool Fill();

  int fd_;
  std::size_t longest_;
  std::vector<char> buffer_ = std::vector<char>(1 << 16);
  std::size_t begin_ = 0, end_ = 0;  // the unread bytes
  bool ended_ = false;
};

}  // namespace newton3::cli
