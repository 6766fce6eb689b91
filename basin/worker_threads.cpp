/*
 * Runs a set of works on threads of their own and lets them wait for one another at meetings.
 * RunWorkers holds the threads at a gate until all exist, then may poll on the calling thread
 * until the last has finished. A WorkerGroup counts, under one mutex, the works still running and
 * those arrived; a raised exception sets its failed flag, which frees the waiters.
 */
#include "basin/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/arithmetic_unit.h"

namespace newton3::basin {

int DefaultJobs() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::clamp(CPU_COUNT(&set), 1, MaxJobs);
}

bool WorkerGroup::Meet() {
  std::unique_lock lock(mutex_);
  if (Failed()) return false;
  // Copied before this work is counted, since the last to arrive ends the meeting at once; a
  // waiter leaves when the number has moved on, so a spurious wake-up sends it back to waiting.
  const unsigned meeting = meeting_;
  ++arrived_;
  EndMeetingIfComplete();
  met_.wait(lock, [&] { return meeting_ != meeting || Failed(); });
  return !Failed();
}

void WorkerGroup::Leave(bool raised) {
  const std::lock_guard lock(mutex_);
  // A normal return can complete a meeting: with 3 running and 2 arrived, running_ falls to 2 and
  // the waiters go on.
  --running_;
  if (raised) {
    failed_.store(true, std::memory_order_release);
    met_.notify_all();
  } else {
    EndMeetingIfComplete();
  }
}

void WorkerGroup::EndMeetingIfComplete() {
  if (running_ == 0 || arrived_ < running_) return;
  arrived_ = 0;
  ++meeting_;
  met_.notify_all();
}

void RunWorkers(int jobs, const std::function<void(int worker, WorkerGroup& group)>& work,
                const std::function<void()>& poll, std::chrono::milliseconds period) {
  WorkerGroup group(jobs);
  std::mutex mutex;
  std::condition_variable changed;
  enum class Start { Waiting, Go, Cancelled } start = Start::Waiting;
  int running = jobs;
  std::exception_ptr failure;

  // The works start only once every thread is there: a work may wait for
  // the others, which a thread that failed to start would never join.
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  const auto body = [&](int worker) {
    std::exception_ptr raised;
    Start started;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return start != Start::Waiting; });
      started = start;
    }
    if (started == Start::Go) {
      try {
        ResetArithmeticUnit();
        work(worker, group);
      } catch (...) {
        raised = std::current_exception();
      }
      group.Leave(raised != nullptr);
    }
    const std::lock_guard lock(mutex);
    if (raised && !failure) failure = raised;
    --running;
    changed.notify_all();
  };
  try {
    for (int worker = 0; worker < jobs; ++worker) threads.emplace_back(body, worker);
  } catch (...) {
    {
      const std::lock_guard lock(mutex);
      start = Start::Cancelled;
      changed.notify_all();
    }
    // The threads use this function's locals, and destroying a joinable std::thread ends the
    // program, so they are joined before the exception leaves.
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  {
    const std::lock_guard lock(mutex);
    start = Start::Go;
    changed.notify_all();
  }

  if (poll) {
    std::unique_lock lock(mutex);
    while (!changed.wait_for(lock, period, [&] { return running == 0; })) {
      // Unlocked during the poll, so that finishing threads can count themselves out.
      lock.unlock();
      poll();
      lock.lock();
    }
    lock.unlock();
    poll();
  }
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace newton3::basin
