// A progress bar redrawn in place on one terminal line.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace newton3::cli {

// "[#######.............]  35%  1:07 left": the bar, the share done rounded
// down, and the time left at the pace so far (m:ss, or h:mm:ss from an hour
// on); "  --:-- left" until something is done.
std::string ProgressText(std::int64_t done, std::int64_t total, std::chrono::duration<double> elapsed);

class ProgressBar {
 public:
  ProgressBar(std::FILE* terminal, std::int64_t total);
  // Draws the bar for `done`, `after` behind it, over the one drawn before.
  void Show(std::int64_t done, const std::string& after = "");
  // Blanks the line and leaves the cursor at its start.
  void Clear();

 private:
  std::FILE* terminal_;
  std::int64_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::size_t shown_ = 0;  // length of the text on the line
};

}  // namespace newton3::cli
