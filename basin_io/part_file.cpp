/*
 * Reads a part through one buffer used as a sliding window: callers take bytes at begin_, and Fill
 * moves what is left to the front and reads more behind it. NextLine, Peek and Read share that
 * window, so bytes peeked at are still there for the next call. A failed read names the line being
 * read, or the file alone once Read has been used.
 */
#include "basin_io/part_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "basin_io/basin_arguments.h"

namespace newton3::basin {
namespace {

// Room for several of the longest lines, so that a read brings many.
constexpr std::size_t BufferSize = 4 * PartFile::LongestLineRead;

std::string ErrorText(int error) {
  std::string text = std::strerror(error);
  // Every part stays open until the merge ends.
  if (error == EMFILE) text += ": the merge holds every part open; raise the limit (ulimit -n)";
  return text;
}

}  // namespace

std::string QuotedPath(std::string_view path) { return "'" + std::string(path) + "'"; }

PartFile::PartFile(std::string path) : path_(std::move(path)) {
  fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw BasinInputError("--merge: " + QuotedPath(path_) + ": " + ErrorText(errno));
  buffer_ = std::make_unique<char[]>(BufferSize);
}

// The source is left with fd_ at -1, so that its destructor does not close the file taken over
// here.
PartFile::PartFile(PartFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      line_(other.line_),
      offset_(other.offset_),
      binary_(other.binary_) {}

PartFile& PartFile::operator=(PartFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    begin_ = other.begin_;
    end_ = other.end_;
    line_ = other.line_;
    offset_ = other.offset_;
    binary_ = other.binary_;
  }
  return *this;
}

PartFile::~PartFile() {
  if (fd_ >= 0) close(fd_);
}

std::optional<std::string_view> PartFile::NextLine(std::size_t longest) {
  // Counted before the line is looked for, so that Fail names the line asked for even when it
  // cannot be read.
  ++line_;
  char* const buffer = buffer_.get();
  std::size_t scanned = 0;  // of the bytes held, those known to hold no LF
  for (;;) {
    const std::size_t held = end_ - begin_;
    // Only bytes not searched yet are looked at, so a line that arrives in small pieces from a
    // pipe is not scanned again from its start.
    if (const auto* lf = static_cast<const char*>(std::memchr(buffer + begin_ + scanned, '\n', held - scanned))) {
      const std::string_view line(buffer + begin_, static_cast<std::size_t>(lf - (buffer + begin_)));
      if (line.size() > longest) break;
      begin_ += line.size() + 1;
      if (line.ends_with('\r')) Fail("ends in CR LF; a part's lines end in LF alone");
      return line;
    }
    scanned = held;
    // More than `longest` bytes without LF are too long whatever follows. As `longest` is at most
    // 4096 and the buffer has 16384 bytes, Fill always has room here, and its 0 can only mean the
    // end of the file.
    if (scanned > longest) break;
    if (Fill() == 0) {
      if (held == 0) return std::nullopt;
      Fail("does not end in LF");
    }
  }
  Fail("is longer than " + std::to_string(longest) + " bytes, more than any line of a part");
}

std::size_t PartFile::Fill() {
  char* const buffer = buffer_.get();
  const std::size_t held = end_ - begin_;
  // The two ranges may overlap, which memcpy does not allow. The move is also what ends the life
  // of a view returned earlier.
  std::memmove(buffer, buffer + begin_, held);
  begin_ = 0;
  end_ = held;
  ssize_t count;
  do count = read(fd_, buffer + end_, BufferSize - end_);
  while (count < 0 && errno == EINTR);
  if (count < 0) {
    if (binary_) FailBytes(ErrorText(errno));
    // Before the first line is asked for, it is the one being read.
    if (line_ == 0) line_ = 1;
    Fail(ErrorText(errno));
  }
  end_ += static_cast<std::size_t>(count);
  return static_cast<std::size_t>(count);
}

std::string_view PartFile::Peek(std::size_t count) {
  while (end_ - begin_ < count && Fill() > 0) {
  }
  return {buffer_.get() + begin_, std::min(count, end_ - begin_)};
}

std::size_t PartFile::Read(void* to, std::size_t count) {
  // Set before the first Fill, so that even a failure there is told without a line number.
  binary_ = true;
  auto* const into = static_cast<char*>(to);
  std::size_t taken = 0;
  while (taken < count) {
    // Refills only an empty window, so a `count` beyond the buffer's size is copied in several
    // pieces.
    if (begin_ == end_ && Fill() == 0) break;
    const std::size_t some = std::min(count - taken, end_ - begin_);
    std::memcpy(into + taken, buffer_.get() + begin_, some);
    begin_ += some;
    taken += some;
  }
  offset_ += taken;
  return taken;
}

void PartFile::FailBytes(const std::string& what) const {
  throw BasinInputError("--merge: " + QuotedPath(path_) + ": " + what);
}

void PartFile::Fail(const std::string& what) const {
  throw BasinInputError("--merge: " + QuotedPath(path_) + ", line " + std::to_string(line_) + ": " + what);
}

}  // namespace newton3::basin
