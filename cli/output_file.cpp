/*
 * Writes a file under a temporary name and renames it into place on Commit, so a reader of the
 * final path does not see it half done. Each open file holds a slot in a static table from before
 * its creation until it is renamed or discarded; the signal handler walks that table, as it cannot
 * reach the objects themselves.
 */
#include "cli/output_file.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace newton3::cli {
namespace {

constexpr int Slots = 2;
constexpr int CleanedUpSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the handler removes: paths copied in before the slot is marked used,
// so that it never reads a path half written.
char slotPaths[Slots][PATH_MAX];
std::atomic<bool> slotUsed[Slots];

// Restores the default action and raises the signal again, so that the process ends by that signal
// and its parent can see which one it was.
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

// PATH_MAX counts the closing zero, hence >=. The result is -1 both for a path that does not fit
// and when no slot is free.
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

// The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0644;
// mkstemp alone would leave the file at 0600.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Create(const std::string& path) {
  InstallHandlerOnce();
  path_ = path;
  std::string pattern = path + ".tmp-XXXXXX";
  const int slot = TakeSlot(pattern);
  if (slot < 0) return errno = ENAMETOOLONG, false;
  // mkstemp fills in the X's within the slot itself, so the handler has the file's real name
  // without a further copy.
  const int fd = ::mkstemp(slotPaths[slot]);
  if (fd < 0) {
    const int error = errno;
    slotUsed[slot].store(false);
    return errno = error, false;
  }
  slot_ = slot;
  temporaryPath_ = slotPaths[slot];
  stream_ = ::fdopen(fd, "wb");
  if (!stream_ || ::fchmod(fd, NewFileMode()) != 0) {
    const int error = errno;
    // Once fdopen succeeds the stream owns the descriptor and Discard closes both; only without a
    // stream is it closed by hand. The saved errno survives these calls.
    if (!stream_) ::close(fd);
    Discard();
    return errno = error, false;
  }
  return true;
}

bool OutputFile::Commit() {
  errno = 0;
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    const int error = errno != 0 ? errno : EIO;
    Discard();
    return errno = error, false;
  }
  // Freed only after the rename: a signal before that still removes an unfinished file, and one
  // just after it finds the temporary name already gone.
  slotUsed[slot_].store(false);
  slot_ = -1;
  return true;
}

void OutputFile::Discard() {
  // Makes repeated calls, and the destructor after a Commit, do nothing.
  if (slot_ < 0) return;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  slotUsed[slot_].store(false);
  ::unlink(temporaryPath_.c_str());
  slot_ = -1;
}

}  // namespace newton3::cli
