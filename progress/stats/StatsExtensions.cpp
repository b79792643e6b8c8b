/*
 * Null-tolerant lookups in the statistics and XP replies: a null reply gives the same default as a
 * missing entry, so callers pass on whatever they hold without a check.
 */
#include "progress/stats/StatsExtensions.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

namespace {

// The map itself may be absent from the reply. Answering -1 keeps "no entry for this user" apart
// from a stored 0.
int32_t ByUser(const Map<int32_t, int32_t>& map, int32_t userId) {
    if (!map) return -1;
    const auto found = map->find(userId);
    return found == map->end() ? -1 : found->second;
}

}  // namespace

int32_t StatsResponseExtensions::GetInt(const StatsResponse* response, const std::string& key) {
    return response ? response->GetIntStat(key) : 0;
}

float StatsResponseExtensions::GetFloat(const StatsResponse* response, const std::string& key) {
    return response ? response->GetFloatStat(key) : 0.0f;
}

std::string StatsResponseExtensions::GetString(const StatsResponse* response, const std::string& key) {
    return response ? response->GetStringStat(key) : std::string();
}

int32_t XpResponseExtensions::GetXpByUserId(const XpResponse* response, int32_t userId) {
    return response ? ByUser(response->XpByUser, userId) : -1;
}

int32_t XpResponseExtensions::GetLevelByUserId(const XpResponse* response, int32_t userId) {
    return response ? ByUser(response->LevelByUser, userId) : -1;
}

}  // namespace Zidavo::Client
