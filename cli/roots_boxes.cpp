#include "cli/roots_boxes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "basin_io/basin_arguments.h"
#include "cli/line_reader.h"
#include "verify/exact_decimal.h"

namespace newton3::cli {
namespace {

using InputError = basin::BasinInputError;

// The first field of a line that names a box.
constexpr std::string_view UndecidedWord = "undecided";
constexpr std::size_t LinesPerBlock = 4096;

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

// Closes what it opened, standard input excepted.
class InputFile {
 public:
  explicit InputFile(const std::string& path)
      : fd_(path == StandardInputName ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC)),
        owned_(path != StandardInputName) {}
  ~InputFile() {
    if (owned_ && fd_ >= 0) close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

verify::SearchBox ReadBox(std::string_view option, const std::vector<std::string>& texts) {
  const std::string name(option);
  verify::SearchBox box{};
  bool given[3] = {};
  for (const std::string& text : texts) {
    const basin::GridAxis axis = basin::ReadCoordinateRange(option, text);
    const auto ends = basin::SplitRange(std::string_view(text).substr(text.find('=') + 1));
    const auto k = static_cast<std::size_t>(axis.coordinate);
    const std::string coordinate(basin::CoordinateNames[k]);
    if (given[k]) throw InputError(name + ": " + coordinate + " is given twice");
    given[k] = true;
    // Empty and reversed are told from the exact values; too wide, from the
    // ends read outwards.
    const verify::ExactDecimal lo(ends->first), hi(ends->second);
    const int order = Compare(lo, hi);
    if (order >= 0)
      basin::FailRange(option, text, order == 0 ? basin::GridFault::EmptyRange : basin::GridFault::ReversedRange);
    const basin::GridAxis outwards{axis.coordinate, lo.Below(), hi.Above()};
    if (const auto fault = basin::CheckRange(outwards)) basin::FailRange(option, text, *fault);
    box[k] = {outwards.lo, outwards.hi};
  }
  for (std::size_t k = 0; k < 3; ++k)
    if (!given[k]) {
      const std::string coordinate(basin::CoordinateNames[k]);
      throw InputError(name + ": " + coordinate + " has no range: give --box " + coordinate + "=LO:HI");
    }
  return box;
}

std::vector<GivenBox> ReadBoxFile(const std::string& path) {
  const std::string fileName = path == StandardInputName ? "standard input" : "'" + path + "'";
  const InputFile file(path);
  if (file.fd() < 0) throw InputError("--boxes: cannot read " + fileName + ": " + std::strerror(errno));
  LineReader reader(file.fd());
  std::vector<GivenBox> boxes;
  std::vector<std::string> lines;
  std::size_t number = 0;
  for (;;) {
    if (!reader.ReadBlock(lines, LinesPerBlock))
      throw InputError("--boxes: cannot read " + fileName + ": " + std::strerror(errno));
    if (lines.empty()) return boxes;
    for (const std::string& line : lines) {
      const std::string where = "--boxes: " + fileName + " line " + std::to_string(++number);
      std::vector<std::string> fields = Fields(line);
      if (fields.size() != 4 || fields[0] != UndecidedWord)
        throw InputError(where + ": not a line 'undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI'");
      fields.erase(fields.begin());
      boxes.push_back({ReadBox(where, fields), where});
    }
  }
}

}  // namespace newton3::cli
