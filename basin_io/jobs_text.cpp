/*
 * Reads a thread count from text and words the rule for it from the same two bounds, so that check
 * and message agree.
 */
#include "basin_io/jobs_text.h"

#include "basin/worker_threads.h"
#include "command/input_rules.h"
#include "command/whole_number.h"

namespace newton3::basin {
namespace {

constexpr int MinJobs = 1;

}  // namespace

std::optional<int> JobsFromText(std::string_view text) { return WholeNumberInRange(text, MinJobs, MaxJobs); }

const std::string& JobsRule() {
  static const std::string rule = WholeNumberRule(MinJobs, MaxJobs);
  return rule;
}

}  // namespace newton3::basin
