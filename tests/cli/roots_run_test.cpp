// roots' summary times the whole run: a slow standard output counts.
#include "cli/roots_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace newton3::cli {
namespace {

constexpr auto WriteDelay = std::chrono::milliseconds(300);

// A stream whose every write waits, as a slow pipe or disk would.
std::FILE* SlowStream() {
  const cookie_io_functions_t functions{
      nullptr,
      [](void*, const char*, std::size_t size) -> ssize_t {
        // stdio may buffer what is printed, so the wait happens when the buffer is handed over.
        // The lines must therefore be flushed before the summary's time is taken.
        std::this_thread::sleep_for(WriteDelay);
        // Reports every byte as taken; a smaller count would make stdio treat the write as failed.
        return static_cast<ssize_t>(size);
      },
      nullptr, nullptr};
  return fopencookie(nullptr, "w", functions);
}

TEST(RootsRun, TheSummarysTimeCoversWritingTheLines) {
  RootsTexts texts;
  texts.boxes = {"x1=1:2", "x2=0.5:1", "x3=0.5:1"};
  std::FILE* out = SlowStream();
  char* summary = nullptr;
  std::size_t size = 0;
  std::FILE* err = open_memstream(&summary, &size);
  ASSERT_TRUE(out && err);
  EXPECT_EQ(RunRoots(texts, out, err), 0);
  // The memory stream sets summary and size on a flush or close, so it is closed before they are
  // read.
  std::fclose(err);
  std::fclose(out);
  const std::string text(summary, size);
  std::free(summary);
  // Searching back from the last " s\n" isolates the seconds: "; 0.312 s\n" gives "0.312".
  const std::size_t end = text.rfind(" s\n");
  const std::size_t begin = text.rfind("; ", end);
  ASSERT_NE(end, std::string::npos) << text;
  ASSERT_NE(begin, std::string::npos) << text;
  const double seconds = std::stod(text.substr(begin + 2, end - begin - 2));
  EXPECT_GE(seconds, std::chrono::duration<double>(WriteDelay).count() - 0.005) << text;
}

}  // namespace
}  // namespace newton3::cli
