// A work that never gets released hangs its test: the TIMEOUT that CMake
// sets on these tests turns that into a failure.
#include "basin/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

namespace newton3::basin {
namespace {

TEST(WorkerThreadsTest, AWorkThatRaisesReleasesTheOthersWaitingToMeet) {
  constexpr int Jobs = 4, Failing = 2;
  std::atomic<int> waiting{0}, released{0};
  const auto work = [&](int worker, WorkerGroup& group) {
    EXPECT_TRUE(group.Meet());
    if (worker == Failing) {
      while (waiting.load() < Jobs - 1) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // to have them waiting by now
      throw std::runtime_error("worker 2 failed");
    }
    ++waiting;
    EXPECT_FALSE(group.Meet());
    EXPECT_FALSE(group.Meet());  // and at once from now on
    ++released;
  };
  try {
    RunWorkers(Jobs, work);
    ADD_FAILURE() << "the failure did not reach the caller";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "worker 2 failed");
  }
  EXPECT_EQ(released.load(), Jobs - 1);
}

TEST(WorkerThreadsTest, ALoopWithoutMeetingsLearnsOfAFailure) {
  EXPECT_THROW(RunWorkers(2,
                          [](int worker, WorkerGroup& group) {
                            if (worker == 1) throw std::bad_alloc();
                            while (!group.Failed()) std::this_thread::yield();
                          }),
               std::bad_alloc);
}

// Each round: all step, meet, check that every step is in, meet again.
TEST(WorkerThreadsTest, AMeetingWaitsForEveryWorkStillRunningAndNoOther) {
  constexpr int Jobs = 3, Rounds = 100;
  std::atomic<int> steps{0};
  RunWorkers(Jobs, [&](int worker, WorkerGroup& group) {
    if (worker == 0) return;  // gone before the first meeting
    for (int round = 1; round <= Rounds; ++round) {
      ++steps;
      ASSERT_TRUE(group.Meet());
      EXPECT_EQ(steps.load(), (Jobs - 1) * round);
      ASSERT_TRUE(group.Meet());
    }
  });
}

}  // namespace
}  // namespace newton3::basin
