// The number of threads that a front end is asked for (--jobs, jobs=): one
// rule for basin, batch and roots.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace newton3::basin {

// The number of threads for ASCII digits only with a value from 1 to
// MaxJobs; nothing for any other text.
std::optional<int> JobsFromText(std::string_view text);

// "a whole number from 1 to 256".
const std::string& JobsRule();

}  // namespace newton3::basin
