// How much memory this process can still take: the budget that a map's
// pixels must fit in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace newton3::basin {

// A cgroup's memory.max ("max" or bytes) and memory.current, as read.
struct CgroupMemoryTexts {
  std::string max, current;
};

// What the budget is measured from, as the system writes it.  An empty text
// is a source that is not there.
struct MemoryTexts {
  std::string meminfo;                    // /proc/meminfo
  std::string status;                     // /proc/self/status (VmSize)
  std::vector<CgroupMemoryTexts> cgroups;  // the process's own cgroup, then each parent
  std::optional<std::uint64_t> addressSpaceLimit;  // RLIMIT_AS in bytes, if set
};

// The least of: MemAvailable (MemTotal where a kernel does not tell it); for
// each cgroup whose memory.max is a number, memory.max less memory.current;
// the address space limit less what is mapped already (VmSize).  A text that
// does not read counts as not there; with none there, the largest value.
std::uint64_t MemoryBudgetOf(const MemoryTexts& texts);

// MemoryBudgetOf this process's texts, read now (cgroup v2 only).
std::uint64_t MemoryBudget();

}  // namespace newton3::basin
