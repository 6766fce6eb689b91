// A file that appears under its name only once it is complete.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

namespace newton3::basin {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Discards the file unless it was committed.
  ~OutputFile();

  // Opens PATH to be written through Stream():
  // - a regular file, or nothing yet: a new file .newton3-NAME-XXXXXX (made
  //   with O_EXCL; NAME that of the output, cut short if need be) in the
  //   folder of the file that PATH leads to (FollowLinks), with the
  //   permissions of the file it replaces, or those a new file gets (0666
  //   less the umask).  Until it is committed or discarded, SIGINT,
  //   SIGTERM, SIGHUP, SIGQUIT and SIGPIPE remove it before they end the
  //   process.  At most three at a time;
  // - the file that `standardOutput` writes to (as /dev/stdout names it):
  //   that stream itself, so that what is written there later follows;
  // - anything else, a device or a pipe: PATH itself, written as it comes.
  // Returns false if it cannot be opened (errno tells why).
  bool Create(const std::string& path, std::FILE* standardOutput);

  std::FILE* Stream() const { return stream_; }

  // Puts the file in place: renames a temporary file to the file PATH leads
  // to, replacing what was there (a file's other hard links keep the old
  // contents).  Returns false if that, or closing, fails
  // (errno tells why); a temporary file is then removed.
  bool Commit();

  // Closes a temporary file and removes it, unless committed.
  void Discard();

 private:
  enum class Kind { None, Temporary, Direct, StandardOutput };

  bool CreateTemporary(const std::string& finalPath, mode_t mode);

  Kind kind_ = Kind::None;
  std::string finalPath_, temporaryPath_;
  std::FILE* stream_ = nullptr;
  int slot_ = -1;  // in the list that the signal handler removes
};

}  // namespace newton3::basin
