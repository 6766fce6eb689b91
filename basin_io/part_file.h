// One part's file as the merge reads it: from its start, once, so that a
// pipe serves as well as a file; a TSV part line by line, no line longer
// than the caller allows, so that a file without line ends cannot fill the
// memory, and a binary part byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace newton3::basin {

class PartFile {
 public:
  // Opens `path`.  Raises BasinInputError "--merge: 'PATH': REASON" when it
  // cannot.
  explicit PartFile(std::string path);
  PartFile(PartFile&& other) noexcept;
  PartFile& operator=(PartFile&& other) noexcept;
  ~PartFile();

  // The next line without its LF, valid until the next call; nothing at the
  // end of the file.  Raises BasinInputError (Fail) for a line of more than
  // `longest` bytes (at most LongestLineRead), one that ends in CR LF, a
  // last line without LF, and a read error.
  std::optional<std::string_view> NextLine(std::size_t longest);

  // Raises BasinInputError "--merge: 'PATH', line N: WHAT", N being the line
  // last asked for.
  [[noreturn]] void Fail(const std::string& what) const;

  // Up to `count` bytes from where the reading stands, without taking them:
  // fewer only at the end of the file.  Raises BasinInputError for a read
  // error.  `count` is at most LongestLineRead.
  std::string_view Peek(std::size_t count);

  // Takes up to `count` bytes into `to`; fewer only at the end of the file.
  // Raises BasinInputError for a read error.
  std::size_t Read(void* to, std::size_t count);

  // The bytes taken so far.
  std::uint64_t Offset() const { return offset_; }

  // Raises BasinInputError "--merge: 'PATH': WHAT".
  [[noreturn]] void FailBytes(const std::string& what) const;

  const std::string& Path() const { return path_; }

  static constexpr std::size_t LongestLineRead = 4096;

 private:
  std::string path_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // the bytes read and not yet returned
  std::uint64_t line_ = 0;
  std::uint64_t offset_ = 0;  // of Read, which alone a binary part uses
  bool binary_ = false;      // once read by Read

  // Reads more after the bytes held, moved to the buffer's start; 0 at the
  // end of the file.
  std::size_t Fill();
};

// "'PATH'", as the merge's messages quote files.
std::string QuotedPath(std::string_view path);

}  // namespace newton3::basin
