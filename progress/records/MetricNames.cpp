/*
 * Finds a metric's last non-empty segment by scanning backwards, without building a list of
 * segments.
 */
#include "progress/records/MetricNames.h"

namespace Zidavo::Client {

std::string GetMetricWithoutPrefix(const std::optional<std::string>& metric) {
    if (!metric) return {};
    const std::string& text = *metric;
    std::size_t end = text.size();
    // For "wins." the first pass finds the dot at 4 and an empty segment; the second, with end at
    // 4, returns "wins".
    while (end > 0) {
        const std::size_t dot = text.rfind('.', end - 1);
        const std::size_t begin = dot == std::string::npos ? 0 : dot + 1;
        if (begin < end) return text.substr(begin, end - begin);
        if (dot == std::string::npos) break;
        end = dot;
    }
    return {};
}

}  // namespace Zidavo::Client
