// Work spread over threads of its own, each computing as the program does.
#pragma once

#include <chrono>
#include <functional>

namespace newton3::cli {

// The most threads --jobs may ask for.
inline constexpr int MaxJobs = 256;

// The processors this process may run on (at least 1, at most MaxJobs).
int DefaultJobs();

// Runs work(0) ... work(jobs - 1) at once, each on a thread of its own whose
// arithmetic unit is first reset to its start-up state (a new thread's unit
// is the platform's, not the program's), and returns once all have returned.
// While they run, `poll`, if given, is called on this thread about every
// `period`, and once more when all have returned.  The first exception that a
// work raised is raised again here, after all have returned; if a thread
// cannot be started, no work runs and std::system_error is raised.
void RunWorkers(int jobs, const std::function<void(int worker)>& work,
                const std::function<void()>& poll = {},
                std::chrono::milliseconds period = std::chrono::milliseconds(200));

}  // namespace newton3::cli
