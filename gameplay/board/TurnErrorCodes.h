#pragma once

#include <cstdint>

namespace Zidavo::Client::TurnErrorCodes {

// The server errors the submitters tell apart, by the codes of the server's
// error tables (turns and master-showdown tables).
inline constexpr int32_t GameExpired = 6014;
inline constexpr int32_t ChallengeExpired = 52001;
inline constexpr int32_t TowerExpired = 52006;

}  // namespace Zidavo::Client::TurnErrorCodes
