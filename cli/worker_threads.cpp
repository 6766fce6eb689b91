/*
 * Starts one thread per job, waits for them all and passes on one exception. The mutex guards the
 * count of running workers and the first failure, which the workers update as they end. The
 * calling thread either polls until the count is 0 or goes straight to joining.
 */
#include "cli/worker_threads.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/arithmetic_unit.h"

namespace newton3::cli {

int DefaultJobs() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::clamp(CPU_COUNT(&set), 1, MaxJobs);
}

void RunWorkers(int jobs, const std::function<void(int worker)>& work,
                const std::function<void()>& poll, std::chrono::milliseconds period) {
  std::mutex mutex;
  std::condition_variable finished;
  int running = jobs;
  std::exception_ptr failure;

  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(jobs));
  for (int worker = 0; worker < jobs; ++worker)
    threads.emplace_back([&, worker] {
      std::exception_ptr raised;
      try {
        ResetArithmeticUnit();
        work(worker);
      } catch (...) {
        raised = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      // The first worker to take the lock with an exception wins, whatever its number; later
      // exceptions are dropped.
      if (raised && !failure) failure = raised;
      --running;
      finished.notify_all();
    });

  if (poll) {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, period, [&] { return running == 0; })) {
      // Unlocked during the poll, so that a slow one does not hold up workers that are ending.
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

}  // namespace newton3::cli
