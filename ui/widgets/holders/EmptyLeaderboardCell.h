#pragma once
// One blank row of a leaderboard list: the leaderboards add as many as they
// need to fill their lists to a fixed length. It carries no data.
namespace Zidavo::Client {

struct EmptyLeaderboardCell {};

}  // namespace Zidavo::Client
