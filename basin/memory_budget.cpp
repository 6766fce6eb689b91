/*
 * Reads the system's memory figures as texts and takes the least bound that they give.
 * MemoryBudget gathers the texts from /proc, the cgroup files and getrlimit; MemoryBudgetOf does
 * the arithmetic on the texts alone and reads nothing itself. A limit that is absent or does not
 * parse sets no bound.
 */
#include "basin/memory_budget.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

namespace newton3::basin {
namespace {

constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t KiB = 1024;

std::string_view TrimmedSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// A whole text of decimal digits.
std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared too: "max"
  // and "12x" both give nothing, as does a number too large for 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "KEY:   1234 kB" on a line of its own, in bytes.
std::optional<std::uint64_t> KibibyteField(std::string_view text, std::string_view key) {
  for (std::size_t at = 0; at < text.size();) {
    // On a last line without a newline find gives npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The colon must follow at once, or a longer name that starts with the key would match.
    if (!line.starts_with(key) || line.substr(key.size(), 1) != ":") continue;
    line = TrimmedSpace(line.substr(key.size() + 1));
    if (!line.ends_with("kB")) return std::nullopt;
    const auto kibibytes = Number(TrimmedSpace(line.substr(0, line.size() - 2)));
    // Tested before the multiplication, which would wrap round.
    if (!kibibytes || *kibibytes > Unlimited / KiB) return std::nullopt;
    return *kibibytes * KiB;
  }
  return std::nullopt;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The v2 hierarchy's path of this process's cgroup ("0::/PATH").
std::optional<std::string> OwnCgroup() {
  const std::string text = FileText("/proc/self/cgroup");
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    // Keeps the slash: "0::/a/b" gives "/a/b".
    if (line.starts_with("0::/")) return std::string(line.substr(3));
  }
  return std::nullopt;
}

}  // namespace

std::uint64_t MemoryBudgetOf(const MemoryTexts& texts) {
  std::uint64_t budget = Unlimited;
  if (auto available = KibibyteField(texts.meminfo, "MemAvailable"))
    budget = *available;
  else if (auto total = KibibyteField(texts.meminfo, "MemTotal"))
    budget = *total;
  for (const CgroupMemoryTexts& cgroup : texts.cgroups) {
    const auto max = Number(TrimmedSpace(cgroup.max));
    const auto current = Number(TrimmedSpace(cgroup.current));
    // Taking off no more than max keeps the unsigned difference from wrapping: a max of 1000 with
    // 1200 in use leaves 0. An unread current counts as 0.
    if (max) budget = std::min(budget, *max - std::min(*max, current.value_or(0)));
  }
  if (texts.addressSpaceLimit) {
    const std::uint64_t mapped = KibibyteField(texts.status, "VmSize").value_or(0);
    budget = std::min(budget, *texts.addressSpaceLimit - std::min(*texts.addressSpaceLimit, mapped));
  }
  return budget;
}

std::uint64_t MemoryBudget() {
  MemoryTexts texts;
  texts.meminfo = FileText("/proc/meminfo");
  texts.status = FileText("/proc/self/status");
  if (auto cgroup = OwnCgroup()) {
    // Every level up to the hierarchy's root may hold a limit.
    for (std::string path = *cgroup;;) {
      const std::string folder = "/sys/fs/cgroup" + path;
      texts.cgroups.push_back({FileText(folder + "/memory.max"), FileText(folder + "/memory.current")});
      if (path == "/") break;
      const std::size_t slash = path.rfind('/');
      // "/a/b" becomes "/a" and then "/", whose files are still read before the loop ends.
      path = slash == 0 ? "/" : path.substr(0, slash);
    }
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    texts.addressSpaceLimit = limit.rlim_cur;
  return MemoryBudgetOf(texts);
}

}  // namespace newton3::basin
