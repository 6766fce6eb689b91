/*
 * Follows an output's name by hand through symbolic links, since stat alone fails on a dangling
 * one, and turns a name into an identity that can be compared. IdentityOf asks stat first and
 * needs FollowLinks and FolderOf only for a file not there yet.
 */
#include "basin_io/output_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace newton3::basin {
namespace {

constexpr int MaxLinks = 40;  // as the kernel follows them

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<std::string> FollowLinks(const std::string& path) {
  std::string followed = path;
  // Runs up to 41 times: after 40 links, one more readlink has to find a name that is no link.
  for (int links = 0; links <= MaxLinks; ++links) {
    char target[PATH_MAX];
    const ssize_t length = ::readlink(followed.c_str(), target, sizeof target);
    if (length < 0) {
      // Not a link, or nothing there: this is the name.
      if (errno == EINVAL || errno == ENOENT) return followed;
      return std::nullopt;
    }
    // readlink cuts a long target short without an error, so a full buffer may hold only part of
    // the name.
    if (static_cast<std::size_t>(length) == sizeof target) return errno = ENAMETOOLONG, std::nullopt;
    const std::string text(target, static_cast<std::size_t>(length));
    // A relative target replaces the last component: "out/a" linking to "b" becomes "out/b".
    followed = text.starts_with('/') ? text : FolderOf(followed) + text;
  }
  errno = ELOOP;
  return std::nullopt;
}

std::optional<OutputIdentity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) return OutputIdentity{status.st_dev, status.st_ino, {}};
  if (errno != ENOENT) return std::nullopt;
  const auto followed = FollowLinks(path);
  if (!followed) return std::nullopt;
  const std::string folder = FolderOf(*followed);
  if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0) return std::nullopt;
  return OutputIdentity{status.st_dev, status.st_ino, followed->substr(folder.size())};
}

}  // namespace newton3::basin
