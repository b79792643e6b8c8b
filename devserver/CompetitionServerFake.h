#pragma once
// The competition side of the game server, with state per account, on the
// games fake's clock: tournaments ("tournaments" with its filters,
// "tournaments/{id}", "tournaments/me/seasons", "tournaments/history",
// "tournaments/invite", "games/tournament") and sit-and-go fast play
// ("sit-and-go", "sit-and-go/entries/recent", "sit-and-go/rooms/{id}/hide",
// "sit-and-go/rooms/{id}/leaderboard", "games/sit-and-go") and the
// tournaments' leaderboards ("leaderboard/global", "leaderboard/buddies":
// every account's high score and 120 house bots scoring 298 down to 60) and
// the seasons' ("tournaments/seasons/{key}/leaderboard" and its buddies'). Mounted in front of the events fake:
//
//   CompetitionServerFake competition(accounts, games, economy, &events, database.get());
//   if (auto reply = competition.Handle(request)) return *reply;   // else the next fake
//
// Every account sees the same schedule, in the server's days (UTC):
// - the daily "daily-YYYYMMDD", from midnight to the next midnight, whose
//   first entry is free and each later one costs 1 "BonusRoll" (or a watched
//   video);
// - two premium tournaments of the week (Monday to Monday), "rolls-YYYYMMDD"
//   costing [BonusRoll 2] and "gems-YYYYMMDD" costing [ZizizevEdud 10,
//   BonusRoll 5] (either pays);
// - one running season per month, "season-YYYYMM";
// - and each account has played one tournament that ended the day before its
//   first visit, "opening-cup" (rank 2, score 210, 5 bonus rolls won), which
//   its history and season count.
// Each tournament has three prize tiers reached at 260, 200 and 140 points.
//
// A tournament entry checks the price the client expects against the
// player's (ExpectedPriceMismatch, 25005, when they differ: 0 for a free
// entry, else one of the listed costs), takes it from the economy fake
// (15011 when short) and opens a game of one seat in the games fake
// (GameMode Tournament). The game's end counts the entry, keeps the high
// score and adds to the season.
//
// Fast play has two tiers: 1 "Quick Roll" (the first entry of the day free,
// then 1 BonusRoll) and 2 "Diamond Room" (5 ZizizevEdud). An entry opens a
// room of three, the player's game of one seat and two house players whose
// scores are fixed when the room opens (one has finished then); the room is
// ranked when the last finishes, 30 s after the player's game ends (on the games fake's clock, looked at when a request
// comes), its prizes put into the player's reward inbox (the events fake,
// when given) and named by the entry.
//
// Every change is kept in the database (when given), in the request's
// transaction (a game's end in its turn's).
//
// Thread-safe: the server thread calls Handle while tests look at the state.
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
#include "devserver/LoopbackGameServer.h"

namespace Dice::Testing {

class EconomyServerFake;
class EventsServerFake;
class GameServerFake;

class CompetitionServerFake {
public:
    static constexpr const char* EndedTournamentId = "opening-cup";
    static constexpr int QuickRollTier = 1;
    static constexpr int DiamondRoomTier = 2;
    static constexpr int RoomSize = 3;
    static constexpr std::chrono::seconds RoomRankedAfter{30};

    // With a database, its state is loaded first. The games fake reports
    // the games that end and opens the games of one seat.
    CompetitionServerFake(AccountServerFake& accounts, GameServerFake& games, EconomyServerFake& economy,
                          EventsServerFake* events = nullptr, DevServerDatabase* database = nullptr);

    // The reply to a competition route, none for another route (or a
    // request without a session, which the account fake answers).
    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    static bool IsCompetitionRoute(const std::string& route);

    // Who hears of an invitation: each invited user with the tournament.
    void SetInviteSink(std::function<void(int userId, const std::string& tournamentId)> sink);

    // The ids of the tournaments running at `now`: the daily, then the premium ones.
    static std::vector<std::string> RunningTournamentIds(std::chrono::system_clock::time_point now);

    // An account's own record of a tournament (none before it entered one).
    struct Standing {
        int Entries = 0;                     // games played to their end
        std::optional<int64_t> HighScore;
        bool FreeEntryUsed = false;
    };
    std::optional<Standing> StandingIn(int userId, const std::string& tournamentId) const;

    struct RoomEntry {
        std::string RoomId;
        int TierId = 0;
        std::string GameId;
        int Status = 0;          // a SitAndGoStatus
        int64_t Score = 0;
        std::vector<int64_t> HouseScores;
        std::optional<int> Rank;
        std::string InboxId;     // the prizes' inbox entry, once ranked
        int64_t EnteredMs = 0;   // on the games fake's clock
        std::optional<int64_t> EndedMs;  // the player's game's end
    };
    // The account's fast-play entries as held (not brought up to the clock), the first first.
    std::vector<RoomEntry> Rooms(int userId) const;
    // A tournament's leaderboard: every account's high score and the house bots'.
    static constexpr int HouseBots = 120;
    struct BoardRow {
        int Id = 0;
        std::string Name;
        int64_t Score = 0;
    };
    std::vector<BoardRow> BoardOf(const std::string& tournamentId) const;
    int Invitations() const;

private:
    struct Account;
    struct Tournament;
    using Clock = std::chrono::system_clock;

    ScriptedReply Route(const RecordedRequest& request, int userId, Clock::time_point now);
    ScriptedReply List(const RecordedRequest& request, int userId, Clock::time_point now);
    ScriptedReply One(int userId, const std::string& id, Clock::time_point now);
    ScriptedReply Seasons(int userId, Clock::time_point now);
    ScriptedReply History(int userId, Clock::time_point now);
    ScriptedReply Invite(const RecordedRequest& request, int userId, Clock::time_point now);
    ScriptedReply Tiers(int userId, Clock::time_point now);
    ScriptedReply Entries(const RecordedRequest& request, int userId, Clock::time_point now);
    ScriptedReply Hide(int userId, const std::string& roomId);
    ScriptedReply RoomBoard(const RecordedRequest& request, int userId, const std::string& roomId);
    ScriptedReply GlobalBoard(const RecordedRequest& request);
    ScriptedReply SeasonBoard(const RecordedRequest& request, const std::string& key, std::optional<int> buddiesOf);
    ScriptedReply BuddiesBoard(const RecordedRequest& request, int userId, const std::vector<int>& buddies);
    // The two creations take the lock themselves: the economy and the games
    // fakes are called without it.
    ScriptedReply EnterTournament(const RecordedRequest& request, int userId, Clock::time_point now);
    ScriptedReply EnterRoom(const RecordedRequest& request, int userId, Clock::time_point now);
    void GameEnded(const std::string& gameId, int userId, int64_t score, Clock::time_point at);
    // Ranks the account's rooms whose time has come.
    void RankRooms(int userId, Clock::time_point now);

    Account& Opened(int userId, Clock::time_point now);
    std::optional<Tournament> Find(const Account& account, const std::string& id) const;
    std::string SeasonKey(Clock::time_point at) const;
    // The database side (in the caller's transaction).
    void Load();
    void SaveAccount(int userId, const Account& account);
    void SaveStanding(int userId, const std::string& id, const Standing& standing);
    void SaveSeason(int userId, const std::string& key, const Account& account);
    void SaveGame(const std::string& gameId, int userId, int kind, const std::string& target);
    void SaveRoom(int userId, const RoomEntry& room);

    AccountServerFake& _accounts;
    GameServerFake& _games;
    EconomyServerFake& _economy;
    EventsServerFake* _events;
    DevServerDatabase* _database;
    mutable std::recursive_mutex _lock;
    std::map<int, std::shared_ptr<Account>> _state;
    // Each game this fake opened: its player, its kind (0 a tournament's, 1 a room's) and what it is for.
    struct GameOf {
        int UserId = 0;
        int Kind = 0;
        std::string Target;
    };
    std::map<std::string, GameOf> _gamesOf;
    std::function<void(int, const std::string&)> _inviteSink;
    // The players the account of the request in hand has played (the season buddies' board).
    std::vector<int> _seasonBuddies;
    int _invitations = 0;
};

}  // namespace Dice::Testing
