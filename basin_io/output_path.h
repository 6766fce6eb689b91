// Where an output's name leads: through symbolic links to the file that is
// written, and whether two names lead to the same one.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace newton3::basin {

// PATH with its last component followed through symbolic links (a relative
// target from the link's folder) until it names something that is not a
// link, or nothing: the name that the output is put in place under, so that
// a dangling link gets its target created.  Returns nothing (errno tells
// why: ELOOP after 40 links) if a link cannot be read.
std::optional<std::string> FollowLinks(const std::string& path);

// The folder part of PATH with its final "/", or "" for a bare name.
std::string FolderOf(const std::string& path);

// What a name writes to: the file's device and inode, or for a file not
// there yet, those of the folder it would be made in and its name there.
struct OutputIdentity {
  dev_t device;
  ino_t inode;
  std::string name;  // empty for a file that is there
  bool operator==(const OutputIdentity&) const = default;
};

// PATH's identity; nothing if it cannot be told (a folder that is not there:
// writing fails anyway).
std::optional<OutputIdentity> IdentityOf(const std::string& path);

}  // namespace newton3::basin
