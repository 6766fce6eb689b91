/*
 * Reads the boxes given with --boxes from a file or standard input, in blocks of lines, and has
 * each line parsed into a box. The result keeps the order of the input, and each box carries the
 * text that names its file and line. Failures to open or read, and overlong lines, are thrown as
 * input errors with the same --boxes prefix.
 */
#include "cli/roots_boxes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "basin_io/basin_arguments.h"
#include "cli/line_reader.h"
#include "verify_io/roots_lines.h"

namespace newton3::cli {
namespace {

using InputError = basin::BasinInputError;

constexpr std::size_t LinesPerBlock = 4096;

// Closes what it opened, standard input excepted.
class InputFile {
 public:
  // A failed open leaves a negative descriptor instead of throwing; ReadBoxFile checks for it
  // before reading.
  explicit InputFile(const std::string& path)
      : fd_(path == StandardInputName ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)),
        owned_(path != StandardInputName) {}
  ~InputFile() {
    if (owned_ && fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time.
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

std::vector<verify::GivenBox> ReadBoxFile(const std::string& path) {
  const std::string fileName = path == StandardInputName ? "standard input" : "'" + path + "'";
  const InputFile file(path);
  if (file.fd() < 0) throw InputError("--boxes: cannot read " + fileName + ": " + std::strerror(errno));
  LineReader reader(file.fd(), verify::LongestUndecidedLine);
  std::vector<verify::GivenBox> boxes;
  std::vector<std::string> lines;
  std::size_t number = 0;
  for (;;) {
    bool read;
    try {
      read = reader.ReadBlock(lines, LinesPerBlock);
    } catch (const LineTooLong&) {
      throw InputError("--boxes: " + fileName + " line " + std::to_string(number + 1) + ": longer than " +
                       std::to_string(verify::LongestUndecidedLine) + " bytes, more than any undecided line");
    }
    if (!read) throw InputError("--boxes: cannot read " + fileName + ": " + std::strerror(errno));
    // An empty block means the end of input; an empty line would still come as one empty text and
    // be parsed.
    if (lines.empty()) return boxes;
    for (const std::string& line : lines) {
      const std::string where = "--boxes: " + fileName + " line " + std::to_string(++number);
      boxes.push_back({verify::ReadUndecidedLine(where, line), where, std::nullopt});
    }
  }
}

}  // namespace newton3::cli
