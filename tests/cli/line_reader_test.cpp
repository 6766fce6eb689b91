#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace newton3::cli {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    CloseWriteEnd();
    close(fds_[0]);
  }
  int ReadEnd() const { return fds_[0]; }
  void Write(const std::string& text) {
    EXPECT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void CloseWriteEnd() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

std::vector<std::string> Block(LineReader& reader, std::size_t most = 100) {
  std::vector<std::string> lines;
  EXPECT_TRUE(reader.ReadBlock(lines, most));
  return lines;
}

using Lines = std::vector<std::string>;

// A line that has come is answered without waiting for more; a hang here is
// the fault, so the alarm ends it.
TEST(LineReaderTest, TakesTheLinesAtHandWithoutWaitingForMore) {
  alarm(20);
  Pipe pipe;
  LineReader reader(pipe.ReadEnd());
  pipe.Write("a\nb\r\n\nhalf");
  EXPECT_EQ(Block(reader), (Lines{"a", "b", ""}));
  pipe.Write(" line\nc\n");
  EXPECT_EQ(Block(reader, 1), (Lines{"half line"}));
  EXPECT_EQ(Block(reader), (Lines{"c"}));
  pipe.Write("last, without LF");
  pipe.CloseWriteEnd();
  EXPECT_EQ(Block(reader), (Lines{"last, without LF"}));
  EXPECT_EQ(Block(reader), Lines{});
  EXPECT_EQ(Block(reader), Lines{});
  alarm(0);
}

TEST(LineReaderTest, KeepsALineLongerThanItsBuffer) {
  alarm(20);
  Pipe pipe;
  LineReader reader(pipe.ReadEnd());
  const std::string longLine(200000, 'x');
  std::vector<std::string> lines;
  // Written while it is read: a pipe holds less than the line.
  pipe.Write(longLine.substr(0, 30000));
  std::thread writer([&] {
    pipe.Write(longLine.substr(30000) + "\nz\n");
    pipe.CloseWriteEnd();
  });
  Lines all;
  for (Lines block; !(block = Block(reader)).empty();) all.insert(all.end(), block.begin(), block.end());
  writer.join();
  EXPECT_EQ(all, (Lines{longLine, "z"}));
  alarm(0);
}

// Files from Windows end their lines in CR LF; a CR anywhere else is text.
TEST(LineReaderTest, EndsALineAtLfOrCrLfOnly) {
  alarm(20);
  const std::string longLine(65535, 'x');  // its CR LF across the end of the first buffer
  const struct {
    std::string input;
    Lines lines;
  } cases[] = {
      {"a\r\nb\n", {"a", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\rb\r\n", {"a\rb"}},
      {"a\r\r\n", {"a\r"}},
      {"a\n\rb", {"a", "\rb"}},
      {"a\r\nb\r", {"a", "b\r"}},  // a last line without LF keeps its CR
      {longLine + "\r\nz\n", {longLine, "z"}},
  };
  for (const auto& test : cases) {
    Pipe pipe;
    LineReader reader(pipe.ReadEnd());
    std::thread writer([&] {
      pipe.Write(test.input);
      pipe.CloseWriteEnd();
    });
    Lines all;
    for (Lines block; !(block = Block(reader)).empty();) all.insert(all.end(), block.begin(), block.end());
    writer.join();
    EXPECT_EQ(all, test.lines) << test.input.substr(0, 10);
  }
  alarm(0);
}

}  // namespace
}  // namespace newton3::cli
