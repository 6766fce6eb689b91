// batch --jobs as a shell runs it: the answers of one job, in input order.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_process.h"
#include "tests/cli/test_folder.h"

namespace newton3::cli {
namespace {

using testing::ReadFile;
using testing::RunCli;

TEST(BatchJobsTest, AnswersInInputOrderForAnyNumberOfJobs) {
  const std::string golden = ReadFile(NEWTON3_GOLDEN_DIR "/batch.in");
  const std::string expected = ReadFile(NEWTON3_GOLDEN_DIR "/batch.out");
  for (const char* jobs : {"1", "2", "3"}) {
    const auto run = RunCli({"batch", "--jobs", jobs}, golden);
    EXPECT_EQ(run.exitCode, 0) << jobs;
    EXPECT_EQ(run.out, expected) << jobs;
  }
  // Many blocks, a line longer than the reader's buffer, no LF at the end.
  std::string input;
  for (int k = 0; k < 300; ++k) input += golden;
  input.append(100000, ' ');
  input += "\t2\t1\t1\t1\t1\t100\t15\n5\t2\t1\t3\t10\t3\t1001\t18";
  const auto one = RunCli({"batch", "--jobs", "1"}, input);
  for (const char* jobs : {"2", "3"}) {
    const auto many = RunCli({"batch", "--jobs", jobs}, input);
    EXPECT_EQ(many.exitCode, 0) << jobs;
    EXPECT_EQ(many.out, one.out) << jobs;
  }
}

}  // namespace
}  // namespace newton3::cli
