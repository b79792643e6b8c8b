#pragma once
// Ranked play ("Rure Rarur") on the game server, with a standing per
// account: "ranked-play/seasons" (the month's season, "ranked-YYYYMM": five
// tiers of six levels climbed by wins, the master tier also asking for a win
// streak; antes of 1 to 3 "BonusRoll"; diamonds for a win and one for
// finishing; forfeits after 30 minutes; the player's standing and the
// community's totals), "games/ranked" (a Varo Duel against the house bot) and
// the season's boards by ranked wins, "ranked-play/leaderboard" (every
// account and 120 house bots; `start` and `pageSize`, or `aroundUser`) and
// "ranked-play/buddies/leaderboard" (the player and the players the account
// has played).
//
//   RankedPlayServerFake ranked(accounts, games, economy, database.get());
//   if (auto reply = ranked.Handle(request)) return *reply;   // else the next fake
//
// Each account's first duel is free, the next free one 4 h after the last;
// the others cost the ante of the player's tier. An entry checks the price
// the client expects (25005 when it differs: 0 and no key for a free one),
// takes it from the economy fake (15011 when short) and opens a ranked game
// against the house bot in the games fake, with the turn limit and both
// players' ante and rewards. A duel's end (its last turn, a forfeit, a turn
// clock run out) moves the standing and credits the rewards.
//
// Every change is kept in the database (when given). Thread-safe.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class EconomyServerFake;
class GameServerFake;

class RankedPlayServerFake {
public:
    static constexpr int Tiers = 5;
    static constexpr int LevelsPerTier = 6;
    static constexpr int ForfeitTimeMinutes = 30;
    static constexpr const char* AnteKey = "BonusRoll";
    static constexpr const char* RewardKey = "ZizizevEdud";
    static constexpr const char* TopRankFrame = "VanityFrames_RankedMaster";
    // The frame the master tier awards on reaching it (the top rank's is TopRankFrame).
    static constexpr const char* MasterTierFrame = "VanityFrames_RankedMasterTier";
    // The season's marquee picture, served here under the picture host.
    static constexpr const char* BackgroundRoute = "ranked-play/background.png";
    static constexpr std::chrono::hours FreeAnteEvery{4};
    static constexpr int HouseBots = 120;

    RankedPlayServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                         DevServerDatabase* database = nullptr);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    // The two frames of the season, in the economy's manifest so that the
    // content and vanity layers know them.
    void AddToEconomy();
    // The host the season's background picture is fetched from.
    void SetPictureHost(std::string baseUrl);
    static bool IsRankedRoute(const std::string& route);

    struct Standing {
        int32_t Wins = 0;
        int32_t Streak = 0;
        int32_t Losses = 0;
        int32_t Ties = 0;
        int64_t TotalScore = 0;
        int32_t Games = 0;
        // When the last free ante was used (ms on the games fake's clock); none before the first.
        std::optional<int64_t> LastFreeMs;
    };
    Standing StandingOf(int userId) const;
    // The tier and level a standing holds (both from 0).
    static std::pair<int, int> PlaceOf(int32_t wins, int32_t streak);
    // The ante of a tier.
    static int32_t AnteOf(int tier);

private:
    using Clock = std::chrono::system_clock;
    ScriptedReply Seasons(int userId, Clock::time_point now);
    ScriptedReply Enter(const RecordedRequest& request, int userId, Clock::time_point now);
    // A page of the season's board; with `buddies`, the player and those ids only.
    ScriptedReply Board(const RecordedRequest& request, int userId, const std::vector<int>* buddies);
    void GameEnded(const std::string& gameId, int winnerId, const std::map<int, int>& scores);
    void Keep(int userId);
    void Load();

    AccountServerFake& _accounts;
    GameServerFake& _games;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    std::string _pictureHost;
    mutable std::recursive_mutex _lock;
    std::map<int, Standing> _standings;
    // Each duel this fake opened and its player.
    std::map<std::string, int> _duels;
};

}  // namespace Dice::Testing
