// Work spread over threads of its own, each computing as the program does.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace newton3::basin {

// The most threads --jobs may ask for.
inline constexpr int MaxJobs = 256;

// The processors this process may run on (at least 1, at most MaxJobs).
int DefaultJobs();

// What the works of one RunWorkers call share.
class WorkerGroup {
 public:
  explicit WorkerGroup(int jobs) : running_(jobs) {}

  // Waits until every work still running has come here as often as this one;
  // a work that has returned normally no longer counts, so that nobody waits
  // for it.  Returns false, at once and without waiting any more, once a work
  // has raised: the caller is to return, since what it waited for will not
  // come.
  bool Meet();

  // True once a work has raised, so that a long loop can stop early.
  bool Failed() const { return failed_.load(std::memory_order_acquire); }

 private:
  friend void RunWorkers(int jobs, const std::function<void(int worker, WorkerGroup& group)>& work,
                         const std::function<void()>& poll, std::chrono::milliseconds period);

  // As each work returns.
  void Leave(bool raised);
  // Lets the waiters go when the last of the running works has come.
  void EndMeetingIfComplete();

  std::mutex mutex_;
  std::condition_variable met_;
  int running_;
  int arrived_ = 0;
  unsigned meeting_ = 0;  // how many meetings have ended
  std::atomic<bool> failed_{false};
};

// Runs work(0, group) ... work(jobs - 1, group) at once, each on a thread of
// its own whose arithmetic unit is first reset to its start-up state (a new
// thread's unit is the platform's, not the program's), and returns once all
// have returned.  While they run, `poll`, if given, is called on this thread
// about every `period`, and once more when all have returned.  The first
// exception that a work raised is raised again here, after all have returned;
// the others learn of it at once (WorkerGroup).  If a thread cannot be
// started, no work runs and std::system_error is raised.
void RunWorkers(int jobs, const std::function<void(int worker, WorkerGroup& group)>& work,
                const std::function<void()>& poll = {},
                std::chrono::milliseconds period = std::chrono::milliseconds(200));

}  // namespace newton3::basin
