/*
 * Checks a memory budget worked out as the least of several limits: the system's available memory,
 * the room left in a cgroup or its parents, and the address space not yet mapped. The table feeds
 * fixed texts to MemoryBudgetOf, so its results don't depend on the machine, while the last test
 * measures the running process and can check bounds alone.
 */
#include "basin/memory_budget.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace newton3::basin {
namespace {

constexpr std::uint64_t KiB = 1024, MiB = 1024 * KiB, GiB = 1024 * MiB;
constexpr std::uint64_t Unlimited = ~std::uint64_t{0};

const std::string Meminfo =
    "MemTotal:       24683496 kB\n"
    "MemFree:         1000000 kB\n"
    "MemAvailable:    2097152 kB\n"
    "Buffers:          100000 kB\n";
// VmSize, 20480 kB or 20 MiB, is what comes off an address space limit: 256 - 20 = 236 MiB. VmPeak
// is larger, so taking it by mistake would show.
const std::string Status =
    "Name:\tnewton3-cli\n"
    "VmPeak:\t  300000 kB\n"
    "VmSize:\t   20480 kB\n";

// A cgroup's room is its limit less its usage: 1073741824 - 268435456 = 805306368 bytes, or 768
// MiB, which is below the 2 GiB available. Usage above the limit gives 0 and must not wrap round
// as an unsigned number.
TEST(MemoryBudgetTest, TakesTheLeastOfWhatLimitsTheProcess) {
  const struct {
    const char* name;
    MemoryTexts texts;
    std::uint64_t budget;
  } cases[] = {
      {"nothing known", {}, Unlimited},
      {"available, not the total", {Meminfo, Status, {}, {}}, 2 * GiB},
      {"the total from a kernel without MemAvailable",
       {"MemTotal:       1048576 kB\nMemFree:  10 kB\n", "", {}, {}}, GiB},
      {"an unlimited cgroup", {Meminfo, Status, {{"max\n", "123456\n"}}, {}}, 2 * GiB},
      {"a cgroup's room", {Meminfo, Status, {{"1073741824\n", "268435456\n"}}, {}}, 768 * MiB},
      {"a parent cgroup's room",
       {Meminfo, Status, {{"max\n", "5\n"}, {"536870912\n", "0\n"}, {"", ""}}, {}}, 512 * MiB},
      {"a cgroup over its limit", {Meminfo, Status, {{"1000\n", "2000\n"}}, {}}, 0},
      {"the address space less what is mapped", {Meminfo, Status, {}, 256 * MiB}, 236 * MiB},
      {"an address space smaller than what is mapped", {Meminfo, Status, {}, 10 * MiB}, 0},
      {"all three", {Meminfo, Status, {{"1073741824\n", "0\n"}}, 4 * GiB}, GiB},
      {"texts that do not read",
       {"MemAvailable: lots kB\nMemTotal: 12\n", "VmSize: 5 MB\n", {{"1e9\n", ""}}, 64 * MiB},
       64 * MiB},
      {"a key that only starts like one", {"MemAvailableX: 1 kB\nMemTotal: 2 kB\n", "", {}, {}}, 2 * KiB},
  };
  for (const auto& test : cases) EXPECT_EQ(MemoryBudgetOf(test.texts), test.budget) << test.name;
}

TEST(MemoryBudgetTest, MeasuresThisProcess) {
  const std::uint64_t budget = MemoryBudget();
  EXPECT_GT(budget, 0u);
  EXPECT_LE(budget, static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                        static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)));
}

}  // namespace
}  // namespace newton3::basin
