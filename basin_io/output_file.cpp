#include "basin_io/output_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "basin_io/output_path.h"

namespace newton3::basin {
namespace {

constexpr int Slots = 3;  // the map window's picture, table and legend
constexpr int CleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// A temporary is named after its output, ".newton3-map.png-XXXXXX", so
// that one left by SIGKILL tells whose it is.
constexpr char TemporaryPrefix[] = ".newton3-";
constexpr char TemporarySuffix[] = "-XXXXXX";

// What the handler removes: paths copied in before the slot is marked used,
// so that it never reads a path half written.
char slotPaths[Slots][PATH_MAX];
std::atomic<bool> slotUsed[Slots];

extern "C" void RemoveAndEnd(int signal) {
  for (int slot = 0; slot < Slots; ++slot)
    if (slotUsed[slot].load()) ::unlink(slotPaths[slot]);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallHandlerOnce() {
  static const bool installed = [] {
    for (const int signal : CleanedUpSignals) {
      struct sigaction action {};
      action.sa_handler = RemoveAndEnd;
      sigemptyset(&action.sa_mask);
      struct sigaction previous {};
      // A signal that the caller chose to ignore stays ignored.
      if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
        sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

int TakeSlot(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < Slots; ++slot) {
    if (slotUsed[slot].load()) continue;
    std::memcpy(slotPaths[slot], path.c_str(), path.size() + 1);
    slotUsed[slot].store(true);
    return slot;
  }
  return -1;
}

// FINALPATH's temporary beside it: the output's name is cut short, at the
// start of a UTF-8 character, where the whole would pass the longest name a
// folder takes.
std::string TemporaryPathFor(const std::string& finalPath) {
  const std::string folder = FolderOf(finalPath);
  std::string name = finalPath.substr(folder.size());
  const std::size_t room = NAME_MAX - (sizeof TemporaryPrefix - 1) - (sizeof TemporarySuffix - 1);
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folder + TemporaryPrefix + name + TemporarySuffix;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Create(const std::string& path, std::FILE* standardOutput) {
  struct stat target {}, output {};
  if (::stat(path.c_str(), &target) != 0) {
    if (errno != ENOENT) return false;
    const auto finalPath = FollowLinks(path);
    return finalPath && CreateTemporary(*finalPath, NewFileMode());
  }
  if (standardOutput && ::fstat(fileno(standardOutput), &output) == 0 && SameFile(target, output)) {
    kind_ = Kind::StandardOutput;
    stream_ = standardOutput;
    return true;
  }
  if (S_ISREG(target.st_mode)) {
    const auto finalPath = FollowLinks(path);
    return finalPath && CreateTemporary(*finalPath, target.st_mode & 07777);
  }
  stream_ = std::fopen(path.c_str(), "wb");
  if (!stream_) return false;
  kind_ = Kind::Direct;
  return true;
}

bool OutputFile::CreateTemporary(const std::string& finalPath, mode_t mode) {
  InstallHandlerOnce();
  // Both names are made before the file, so that running out of memory
  // cannot leave it without a name to remove it by.
  finalPath_ = finalPath;
  temporaryPath_ = TemporaryPathFor(finalPath);
  const int slot = TakeSlot(temporaryPath_);
  if (slot < 0) return errno = ENAMETOOLONG, false;
  const int fd = ::mkstemp(slotPaths[slot]);
  if (fd < 0) {
    const int error = errno;
    slotUsed[slot].store(false);
    return errno = error, false;
  }
  std::memcpy(temporaryPath_.data(), slotPaths[slot], temporaryPath_.size());
  kind_ = Kind::Temporary;
  slot_ = slot;
  stream_ = ::fdopen(fd, "wb");
  if (!stream_ || ::fchmod(fd, mode) != 0) {
    const int error = errno;
    if (!stream_) ::close(fd);
    Discard();
    return errno = error, false;
  }
  return true;
}

bool OutputFile::Commit() {
  errno = 0;
  const Kind kind = kind_;
  kind_ = Kind::None;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (kind == Kind::StandardOutput) return std::fflush(stream) == 0;
  const bool closed = std::fclose(stream) == 0;
  if (kind == Kind::Direct) return closed;
  if (!closed || std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    const int error = errno != 0 ? errno : EIO;
    slotUsed[slot_].store(false);
    ::unlink(temporaryPath_.c_str());
    slot_ = -1;
    return errno = error, false;
  }
  slotUsed[slot_].store(false);
  slot_ = -1;
  return true;
}

void OutputFile::Discard() {
  if (kind_ == Kind::Direct) std::fclose(stream_);
  if (kind_ == Kind::Temporary) {
    if (stream_) std::fclose(stream_);
    slotUsed[slot_].store(false);
    ::unlink(temporaryPath_.c_str());
    slot_ = -1;
  }
  kind_ = Kind::None;
  stream_ = nullptr;
}

}  // namespace newton3::basin
