// A private X server (Xvfb) on a display number it picks itself, for tests
// that run the real program on a real window system.
#pragma once

#include <sys/types.h>

#include <string>

namespace newton3::testing {

class PrivateXServer {
 public:
  // Starts Xvfb from the PATH and waits until it serves clients.  Running()
  // tells whether that worked; Problem() says why not.
  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Running() const { return problem_.empty(); }
  // Whether the failure was only that Xvfb is not installed.
  bool Missing() const { return missing_; }
  const std::string& Problem() const { return problem_; }
  // ":N", for DISPLAY.
  const std::string& Display() const { return display_; }

 private:
  void Start();

  pid_t pid_ = -1;
  bool missing_ = false;
  std::string problem_;
  std::string display_;
};

}  // namespace newton3::testing
