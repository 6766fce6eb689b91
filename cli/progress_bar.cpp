/*
 * Draws a one-line progress display for a terminal. ProgressText makes the text from the counts
 * and the elapsed time, and ProgressBar reprints it after a carriage return, remembering the last
 * length so that a shorter text leaves no remains. The clock starts when the bar is constructed.
 */
#include "cli/progress_bar.h"

#include <cmath>

namespace newton3::cli {
namespace {

constexpr std::int64_t BarWidth = 30;

std::string TwoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Rounds up to whole seconds, so 66.2 gives 1:07 and 3725 gives 1:02:05; 0:00 shows only when
// nothing is left.
std::string Duration(double seconds) {
  const auto whole = static_cast<long>(std::ceil(seconds));
  const long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
  return std::to_string(minutes) + ":" + TwoDigits(rest);
}

}  // namespace

std::string ProgressText(std::int64_t done, std::int64_t total, std::chrono::duration<double> elapsed) {
  // Needs `done` from 0 to `total`: beyond it the count of dots would turn negative and become a
  // huge string length. With 7 of 20, 30 * 7 / 20 fills 10 places and the share is 35%. A total of
  // zero counts as finished.
  const std::int64_t filled = total > 0 ? BarWidth * done / total : BarWidth;
  const std::int64_t percent = total > 0 ? 100 * done / total : 100;
  std::string text = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "] ";
  const std::string percentText = std::to_string(percent);
  text += std::string(3 - percentText.size(), ' ') + percentText + "%  ";
  // 10 of 40 done in 20 seconds leaves 20 * 30 / 10 = 60 seconds, shown as 1:00.
  if (done > 0)
    text += Duration(elapsed.count() * static_cast<double>(total - done) / static_cast<double>(done));
  else
    text += "--:--";
  return text + " left";
}

ProgressBar::ProgressBar(std::FILE* terminal, std::int64_t total) : terminal_(terminal), total_(total) {}

void ProgressBar::Show(std::int64_t done, const std::string& after) {
  const std::string text = ProgressText(done, total_, std::chrono::steady_clock::now() - start_) + after;
  // Spaces cover what a longer text before left.
  const std::size_t cover = shown_ > text.size() ? shown_ - text.size() : 0;
  // An empty string padded to width `cover` prints that many spaces, none for width 0.
  std::fprintf(terminal_, "\r%s%*s", text.c_str(), static_cast<int>(cover), "");
  std::fflush(terminal_);
  shown_ = text.size();
}

void ProgressBar::Clear() {
  std::fprintf(terminal_, "\r%*s\r", static_cast<int>(shown_), "");
  std::fflush(terminal_);
  shown_ = 0;
}

}  // namespace newton3::cli
