/*
 * Splits a file descriptor into lines through one buffer, whose unread bytes lie between begin_
 * and end_. ReadBlock asks ReadLine for one line after another and lets only the first of them
 * wait; ReadLine searches the buffer and calls Fill when no line end is there. A line leaves the
 * buffer only once it is copied out, so one that fails is met again by the next call.
 */
#include "cli/line_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace newton3::cli {
namespace {

// Zero timeout: poll only looks. A signal that interrupts it just repeats the question.
bool ReadableNow(int fd) {
  pollfd request{fd, POLLIN, 0};
  int ready;
  while ((ready = ::poll(&request, 1, 0)) < 0 && errno == EINTR) {
  }
  // An error or a hang-up shows too: the read then tells what it is.
  return ready != 0;
}

}  // namespace

bool LineReader::ReadBlock(std::vector<std::string>& lines, std::size_t most) {
  std::size_t count = 0;
  lines.resize(most);
  while (count < most) {
    Next next;
    try {
      next = ReadLine(lines[count], count == 0);
    } catch (const std::bad_alloc&) {
      // The lines before it are answered first.
      if (count == 0) throw;
      // The failed line is still unread in the buffer, so the next call meets it as its first line
      // and throws then.
      break;
    }
    if (next == Next::Error) return false;
    if (next == Next::TooLong) {
      if (count == 0) throw LineTooLong("a line is longer than " + std::to_string(longest_) + " bytes");
      break;
    }
    // Later comes only after at least one line, because the first one waits; End with no line
    // before it leaves the block empty, which callers take as the end of input.
    if (next != Next::Line) break;
    ++count;
  }
  lines.resize(count);
  return true;
}

LineReader::Next LineReader::ReadLine(std::string& line, bool wait) {
  std::size_t searched = begin_;
  for (;;) {
    const void* found = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (found) {
      const auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
      std::size_t textEnd = lineEnd;
      if (textEnd > begin_ && buffer_[textEnd - 1] == '\r') --textEnd;  // CR LF
      if (textEnd - begin_ > longest_) return Next::TooLong;
      line.assign(buffer_.data() + begin_, textEnd - begin_);
      // Moved only after assign, which may throw, so that a failed copy takes nothing from the
      // input.
      begin_ = lineEnd + 1;
      return Next::Line;
    }
    // Past the longest line and its CR, with no LF in sight.
    if (end_ - begin_ > 1 && end_ - begin_ - 1 > longest_) return Next::TooLong;
    if (ended_) {
      if (begin_ == end_) return Next::End;
      if (end_ - begin_ > longest_) return Next::TooLong;
      line.assign(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      return Next::Line;
    }
    if (!wait && !ReadableNow(fd_)) return Next::Later;
    // Fill moves the unread bytes to the front, so with begin_ 10 and end_ 25 the search resumes
    // at 15, not at 25. Without this a long line would be searched again from its start after each
    // read.
    searched = end_ - begin_;  // the part already searched moves to the front
    if (!Fill()) return Next::Error;
  }
}

bool LineReader::Fill() {
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  // After the move the buffer is full only if one unfinished line takes all of it. Growing here
  // also keeps the read size above zero, since a read of zero bytes would look like the end of
  // input.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  ssize_t length;
  while ((length = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_)) < 0 && errno == EINTR) {
  }
  if (length < 0) return false;
  if (length == 0) ended_ = true;
  end_ += static_cast<std::size_t>(length);
  return true;
}

}  // namespace newton3::cli
