#pragma once
// The progress side of the game server, with state per account, in front of
// the economy fake: the player's achievements with progress
// ("me/achievements": six levels, two standing goals, a daily goal valid
// until the server's midnight, achievements of two groups), their manifest
// ("achievements/manifest", whose list is sent only for a version other than
// ManifestVersion), statistics ("stats", "userIds"), XP ("xp", "ids") and the
// head-to-head document of two players ("stats/pvp", "userId" and
// "opponentId") and the XP ranking ("xp/leaderboard", "start" and "pageSize"
// or "aroundUser": every account and SeededLeaderboardPlayers seeded players
// of fixed XP, by XP), the ranking of the account and its buddies
// ("xp/buddies/leaderboard", the buddies as the games fake's "me/buddies"
// lists them) and the account's rivals ("rivals/me": the opponents of its
// finished games, most games first). Routes it does not know go on to the
// next handler:
//
//   GameServerFake games(server, accounts);
//   EconomyServerFake economy(server, accounts, &games);
//   ProgressServerFake progress(accounts, games, [&](const RecordedRequest& r) { return economy.Handle(r); });
//   server.SetHandler([&](const RecordedRequest& r) { return progress.Handle(r); });
//
// Each person's turn (the games fake's turn hook) earns the points it scored
// as XP ("Stars") and moves the goals; a goal or achievement that reaches its
// target becomes ready for completion and is reported in the turn's reply
// (a standing goal is completed and credited at once).
// The client claims it ("me/achievements/complete", the ids in order): a
// ready one becomes complete and its rewards are credited ("Stars" to the
// XP, other commodities through the reward sink, the economy's inventory in
// the developer server); unknown or not-ready ids change nothing. A level is
// ready once the XP reaches it and complete once claimed (level 1 always is);
// levels 2 and 3 reward the frames "Legendary.VF.1" and "Legendary.VF.2", and
// the dice meta achievement of group 15 (ready after the first finished game)
// rewards "Stars.VanityDice". A finished game updates the players' statistics ("TotalGames",
// "Wins", "HighestScore", "TotalScore", "LastTenGames" as "a,b,c,", "WinPct"
// and "TiePct" as fractions) and the pair's head-to-head documents.
//
// With a database every account's progress and every pair's document is
// kept in it, in the request's transaction. Thread-safe.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"

namespace Dice::Testing {

class ProgressServerFake {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    static constexpr const char* ManifestVersion = "dev-ach-1";
    // The XP each level needs, from level 1.
    static constexpr std::array<int, 6> LevelXp{0, 100, 300, 600, 1000, 1500};
    // The seeded players of the XP leaderboard, "Dev01".."Dev60".
    static constexpr int SeededLeaderboardPlayers = 60;

    ProgressServerFake(AccountServerFake& accounts, GameServerFake& games, Handler next,
                       DevServerDatabase* database = nullptr);

    ScriptedReply Handle(const RecordedRequest& request);

    // Takes the progress kept in `database` and keeps every change there.
    void UseDatabase(DevServerDatabase& database);
    // The server's clock (the daily goal's day); none: the real clock.
    void SetNow(std::optional<std::chrono::system_clock::time_point> now);
    // The next request to `route` answers with the error of that code.
    void FailNext(const std::string& route, int errorCode);
    // Where the claimed rewards other than "Stars" go (none: nowhere).
    using RewardSink = std::function<void(int userId, const std::string& key, int32_t quantity)>;
    void SetRewardSink(RewardSink sink);
    // What another fake adds to the head-to-head document of "stats/pvp"
    // (the rivalries' details of the pair's games); called under this fake's
    // lock, so it takes no lock of the games fake.
    using HeadToHeadDetails =
        std::function<void(int userId, int opponentId, Duvevoze::Zidavo::Common::DicePvPStatisticsDocument& document)>;
    void SetHeadToHeadDetails(HeadToHeadDetails details);

    int Stars(int userId) const;
    void SetStars(int userId, int stars);
    // The level the account's XP reaches (1 to 6).
    int Level(int userId) const;
    std::map<std::string, std::string> Statistics(int userId) const;
    // The account's average score over its finished games; none before the first.
    std::optional<int32_t> AverageScore(int userId) const;
    // A tower turn the player played (the towers fake's turn hook): it moves
    // the turn goals as a game's turn does and gives the achievements it
    // completed; its points earn no XP (the towers pay their own prizes).
    std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>> OnTowerTurn(int userId, int points, int category);

private:
    struct Pair {
        int Wins = 0, Losses = 0, Ties = 0, Forfeits = 0, OpponentForfeits = 0, TotalPlayed = 0;
        int HighScore = 0, LowScore = 0, TotalScore = 0;
        int OpponentHighScore = 0, OpponentLowScore = 0, OpponentTotalScore = 0;
        int HighCombinedScore = 0, WinLossStreak = 0;
    };
    struct Progress {
        int Stars = 0;
        std::map<int, int64_t> Reached;  // achievement id -> progress
        std::map<int, bool> Completed;   // achievement id -> completed
        std::string DailyDay;            // "YYYY-MM-DD" of the daily goal's progress
        int TotalGames = 0, Wins = 0, Ties = 0, HighestScore = 0, TotalScore = 0;
        std::vector<int> LastScores;     // oldest first, at most ten
    };

    ScriptedReply Route(const RecordedRequest& request, int userId);
    ScriptedReply AchievementsReply(int userId);
    ScriptedReply Claim(const RecordedRequest& request, int userId);
    ScriptedReply XpLeaderboard(const RecordedRequest& request, int userId);
    // "xp/buddies/leaderboard": the account and its buddies (`buddies`, as the
    // games fake lists them), by XP.
    ScriptedReply BuddiesLeaderboard(int userId, const std::vector<int>& buddies);
    // "rivals/me": the opponents of the account's finished games, most games first.
    ScriptedReply Rivals(int userId);
    // An account's row of a ranking: its name, XP and level.
    RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoEntry> RankingEntry(int id, const std::string& name, int xp,
                                                                            int64_t rank) const;
    static std::map<std::string, std::string> StatisticsOf(const Progress& progress);
    void OnTurn(const GameServerFake::TurnReport& turn, GameServerFake::TurnOutcome& outcome);
    void Advance(int userId, const std::string& metric, int64_t by, GameServerFake::TurnOutcome& outcome);
    // The goals every scored turn moves, a game's or a tower's.
    void AdvanceTurnGoals(int userId, int points, int category, GameServerFake::TurnOutcome& outcome);
    void FinishGame(const GameServerFake::TurnReport& turn);
    Progress& Of(int userId);
    std::chrono::system_clock::time_point Now() const;
    std::string Today() const;
    // Reads the kept progress (inside UseDatabase's transaction and lock).
    void Load();
    void Save(int userId);
    void SavePair(int userId, int opponentId);

    AccountServerFake& _accounts;
    GameServerFake& _games;
    Handler _next;
    mutable std::mutex _lock;
    std::map<int, Progress> _progress;
    std::map<std::pair<int, int>, Pair> _pairs;
    std::map<std::string, std::vector<int>> _failures;
    std::optional<std::chrono::system_clock::time_point> _now;
    DevServerDatabase* _database = nullptr;
    RewardSink _rewardSink;
    HeadToHeadDetails _headToHeadDetails;
};

}  // namespace Dice::Testing
