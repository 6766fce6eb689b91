// Shared by the tests that run newton3-cli on files: a folder of its own for
// each case, removed with what is left in it, and reading what was written.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace newton3::cli::testing {

// A new folder under /tmp; a/"name" is a path in it.
class Folder {
 public:
  Folder() {
    char path[] = "/tmp/newton3-basin-test-XXXXXX";
    EXPECT_NE(mkdtemp(path), nullptr);
    path_ = path;
  }
  ~Folder() {
    for (const std::string& name : Names()) std::remove((path_ + "/" + name).c_str());
    rmdir(path_.c_str());
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
      closedir(dir);
    }
    return names;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

// The arguments of `basin`, then more.
inline std::vector<std::string> BasinArguments(std::vector<std::string> arguments,
                                               const std::vector<std::string>& more) {
  arguments.insert(arguments.begin(), "basin");
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace newton3::cli::testing
