/*
 * Looks up one statistic by name in the text map through a shared helper, then converts the text
 * or falls back to a default.
 */
#include "records/progress/StatisticsRecords.h"

#include <charconv>
#include <cstdlib>

namespace Duvevoze::Common {
namespace {

const std::string* Find(const Map<std::string, std::string>& stats, const std::string& name) {
    if (!stats) return nullptr;
    const auto found = stats->find(name);
    // Points at the map's own string, so it is valid only while that entry stays in place.
    return found == stats->end() ? nullptr : &found->second;
}

}  // namespace

int32_t StatsResponse::GetIntStat(const std::string& name) const {
    const std::string* text = Find(StatsStrings, name);
    if (!text) return 0;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be one in-range integer: "12" gives 12, but "12x", "+5" and "3000000000"
    // give 0.
    return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

float StatsResponse::GetFloatStat(const std::string& name) const {
    const std::string* text = Find(StatsStrings, name);
    if (!text || text->empty()) return 0;
    // Invariant text: strtof of the "C" locale the client runs in.
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    // Unlike GetIntStat, strtof accepts leading spaces and a plus sign; trailing characters still
    // give 0.
    return end == text->c_str() + text->size() ? value : 0;
}

std::string StatsResponse::GetStringStat(const std::string& name) const {
    const std::string* text = Find(StatsStrings, name);
    return text ? *text : std::string();
}

}  // namespace Duvevoze::Common
