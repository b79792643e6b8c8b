#pragma once
// An achievement's metric is a dotted name ("games.pvp.wins"); achievements
// are matched by its last segment.
#include <optional>
#include <string>

namespace Zidavo::Client {

// The last segment after splitting at every "." and dropping empty segments:
// the whole text when it holds no ".", empty when no segment remains.
std::string GetMetricWithoutPrefix(const std::optional<std::string>& metric);

}  // namespace Zidavo::Client
