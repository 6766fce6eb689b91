// A file that appears under its name only once it is complete.
#pragma once

#include <cstdio>
#include <string>

namespace newton3::cli {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Discards the file unless it was committed.
  ~OutputFile();

  // Creates PATH.tmp-XXXXXX in PATH's folder, with the permissions a new
  // file gets (0666 less the umask), to be written through Stream().  Until
  // it is committed or discarded, SIGINT, SIGTERM, SIGHUP and SIGPIPE remove
  // it before they end the process.  At most two at a time.  Returns false
  // if it cannot be created (errno tells why).
  bool Create(const std::string& path);

  std::FILE* Stream() const { return stream_; }

  // Closes the file and renames it to PATH, replacing what was there.
  // Returns false if that fails (errno tells why); it is then discarded.
  bool Commit();

  // Closes and removes the file, if it is there and not committed.
  void Discard();

 private:
  std::string path_, temporaryPath_;
  std::FILE* stream_ = nullptr;
  int slot_ = -1;  // in the list that the signal handler removes
};

}  // namespace newton3::cli
