#pragma once
// The games side of the game server, with state, beside the account fake:
// the games of each account with a version bumped on every change, the games
// list ("games": changed or new games to show, deleted ones to hide), one
// game, turns (the state is stored, the turn passes, the game ends after 13
// turns each), games by opponent id or user name, the match of the day,
// random games against the house bot, phantom games, hiding, nudges, the
// game's do-over (two a game, the first free, the second for a Bonus Roll;
// a tower's is the towers fake's) and the buddies list.
// Every player is dealt the dice of their next turn; the house bot plays its
// turn on the server right after the player's, scoring a roll of its own in
// its first open category.
//
// The routes whose bodies the client scrambles refuse a plain request (-22).
// Every reply carries a "Date" header (the server's clock, or the one set
// with SetNow). Routes that neither fake knows get an error envelope, so a
// side call of the client fails quietly. Mounted as the server's handler:
//
//   LoopbackGameServer server;
//   AccountServerFake accounts;
//   GameServerFake games(server, accounts);
//
// Each change the other player should see is announced to them as a server
// event (RemoteNotificationEvent: a turn, a forfeit, a request to play, a
// nudge) through the ServerEvents it is given.
//
// Routes under "games" that are neither a game's ("games/{id}", its id as the
// fake issues them, with "nudge" or "do-over") nor one the fake serves
// ("games/tournament" ...) are refused as entities not found (-3).
//
// With a database (UseDatabase) the games, hidden games, nudges and removed
// buddies are kept in it, each request's changes in its transaction.
//
// Thread-safe: the server thread calls Handle while tests look at the games.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/ServerEvents.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/rewards/RewardRecords.h"

namespace Duvevoze::Zidavo::Common {
struct GameDto;
}
namespace Duvevoze::Common {
struct EquippedVanityItems;
struct AchievementWithProgress;
namespace Presence {
struct PresenceDto;
}
}

namespace Dice::Testing {

class GameServerFake {
public:
    // The house bot's user id and name.
    static constexpr int HouseBotId = 999;
    static constexpr const char* HouseBotName = "HouseBot";
    // Faces dealt to a player for one turn (three rolls of five dice).
    static constexpr int FacesPerTurn = 15;

    // Installs itself as the server's handler; the account fake answers the
    // routes that are not about games. With a database, its games are loaded
    // first (UseDatabase), so that no request meets the fake empty.
    GameServerFake(LoopbackGameServer& server, AccountServerFake& accounts, DevServerDatabase* database = nullptr);

    ScriptedReply Handle(const RecordedRequest& request);
    // Where the other player's notices go (none until given).
    void UseServerEvents(ServerEvents events);

    // Takes the games kept in `database` (instead of those held) and keeps
    // every change there from now on. The database outlives the fake's use.
    void UseDatabase(DevServerDatabase& database);

    // The server's clock from now on (dates of moves and the "Date" header);
    // none goes back to the real clock.
    void SetNow(std::optional<std::chrono::system_clock::time_point> now);
    // The next request to `route` ("games/turn", "games/{id}" as sent)
    // answers with the error of that code.
    void FailNext(const std::string& route, int errorCode);

    // The console's "games age GAMEID HOURS": the game's last move that many
    // hours earlier (1 to 8760), as if the player to move had been waited for
    // so long (the waiting player is offered a nudge after a day). The
    // players' next sync brings it. Its answer is the console's line.
    static constexpr const char* AgeUsage = "games age GAMEID HOURS";
    std::string AgeCommand(const std::string& arguments);

    // The console's "replays free on|off": while on, every player's do-over
    // status says a free triple replay is offered to all (the global offer),
    // and a replay costs nothing and leaves the game's own free one. Off at start.
    static constexpr const char* ReplaysUsage = "replays free on|off";
    std::string ReplaysCommand(const std::string& arguments);

    // What a turn that used the bonus roll, or a paid triple replay, costs the
    // player (one Bonus Roll): an error code to refuse it with, or none when
    // it was paid (the economy fake).
    void SetTurnCost(std::function<std::optional<int>(int userId)> cost);
    // The vanity items a player wears (the vanity fake), copied into each
    // player record of the games sent, so that both players see them.
    void SetEquippedVanityItems(
        std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> equipped);
    // A player's level (the progress fake's), written on each player record
    // of the games sent and of the games list's summaries, so that the lobby's
    // cells show the opponent's level. None until given: the records say 0.
    void SetPlayerLevels(std::function<int(int userId)> level);
    // Whether the player may ask the opponent to play: an error code to
    // refuse the new game with (a block list's), or none.
    void SetGameRefusal(std::function<std::optional<int>(int userId, int opponentId)> refusal);
    // How many chat messages of a game the player has not read yet (the chat
    // fake), sent with the game's summary in a games list that asks for the
    // counts (IncludeMessageCounts). None until given: 0.
    void SetUnreadMessages(std::function<int(int userId, const std::string& gameId)> unread);
    // Where the pushes of the games go (the push stand-in): the recipient of
    // a gifting game is told of it (GiftGameChallengeForRecipient). None until given.
    void SetPushSink(std::function<void(int userId, Duvevoze::Zidavo::Common::PushMessageType type,
                                        const std::string& gameId)> sink);
    // The end-of-game reward terms of a finished game as one player sees
    // them (the events fake's, which pays them), sent with every reply that
    // carries that game once it is over. None until given: no terms are sent.
    void SetEndGameRewardTerms(
        std::function<std::shared_ptr<Duvevoze::Common::EndGameRewardContext>(
            const Duvevoze::Zidavo::Common::GameDto& record, int userId)> terms);

    // The gifting game: "games/gifting-game" creates a game whose first
    // player (the gifter) wins a prize box of GifterBoxXp "XP" and
    // GifterBoxBonusRolls "BonusRoll", and whose second player (the buddy
    // chosen, or a random account when none is sent) wins the dice given.
    // "suggested-users/gifting-game/{key}" lists the accounts the player has
    // games with, with how many, most first.
    static constexpr int32_t GifterBoxXp = 250;
    static constexpr int32_t GifterBoxBonusRolls = 3;

    // A turn a person played (the house bot's turns are not reported), and
    // whether it ended the game: the per-turn and per-game work of the other
    // fakes (XP, goals, statistics) hangs here.
    struct TurnReport {
        struct Seat {
            int UserId = 0;
            int Score = 0;  // the game's total so far, bonus included
        };
        std::string GameId;
        int UserId = 0;     // who played (or forfeited)
        int Points = 0;     // scored by this turn (0 for a forfeit)
        int Category = -1;  // the category scored, -1 when none
        bool UsedBonusRoll = false;
        bool Resigned = false;
        bool GameOver = false;  // this turn ended the game
        // Set when the game is over: 0 on a tie.
        int WinnerId = 0;
        // Both players (the mover first), with their totals after the turn;
        // the mover alone in a game of one seat.
        std::vector<Seat> Seats;
        // The server's clock when the turn was stored.
        std::chrono::system_clock::time_point At{};
        // What a gifting game that this turn ended (not by a forfeit) gives
        // each player: (user id, commodity key, quantity), the gifter's box
        // contents one by one.
        struct Gift {
            int UserId = 0;
            std::string CommodityKey;
            int32_t Quantity = 0;
        };
        std::vector<Gift> Gifts;
    };
    // What the hooks add to the mover's turn reply.
    struct TurnOutcome {
        // The achievements the turn completed (the reply's CompletedAchievements).
        std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>> CompletedAchievements;
        // What the finished game earned the mover (commodity key, quantity), in
        // the order its end-of-game card lists them (the reply's EndGameRewards,
        // its PvP group; none when empty).
        std::vector<std::pair<std::string, int32_t>> GameRewards;
        // The reward-inbox entry that holds them, when one does (the PvP
        // group's RewardInboxId).
        std::string GameRewardsInboxId;
        // The rivalry group of the reply's EndGameRewards: a finished game
        // between rivals (none otherwise).
        std::shared_ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryEndGameRewardDto> RivalryRewards;
        // The community-event currency the turn won, by event key (the
        // reply's CommunityEventsPvPRewards; none when empty).
        std::map<std::string, std::vector<std::shared_ptr<Duvevoze::Common::RewardModel>>> CommunityEventRewards;
    };
    using TurnHook = std::function<void(const TurnReport& turn, TurnOutcome& outcome)>;
    // Called after each person's turn is stored, in the order added, under the
    // fake's lock (a hook must not call back into the games fake).
    void AddTurnHook(TurnHook hook);
    // The user's buddies as "me/buddies" lists them: the opponents of the
    // user's games, the most recent game first, less those taken off.
    std::vector<int> BuddyIds(int userId) const;
    // What a player's card shows elsewhere (the social network's friends):
    // their presence, by their last turn (none before one), and the vanity
    // items they wear (none without the vanity fake).
    std::shared_ptr<Duvevoze::Common::Presence::PresenceDto> PlayerPresence(int userId) const;
    std::shared_ptr<Duvevoze::Common::EquippedVanityItems> PlayerVanityItems(int userId) const;
    // A game of one seat (a tournament's entry, a sit-and-go room's): the
    // player alone plays its turns and the game ends with the player's last
    // (Won, the player its winner). `shape` sets the fields of its mode on
    // the new record before it is kept. Its id and the reply to its creation.
    struct SoloGame {
        std::string GameId;
        ScriptedReply Reply;
    };
    SoloGame OpenSoloGame(int userId, int startContext,
                          const std::function<void(Duvevoze::Zidavo::Common::GameDto&)>& shape);
    // A game against the house bot, the player to move first: `shape` sets
    // the fields of its mode on the new record before it is kept (a ranked
    // game's turn limit and ante rewards). A ranked game's turn clock
    // (TimeLimitLastTurnDate) restarts at every pass, and a game whose
    // player to move has let it run out is expired at that player's next
    // games list: the other player wins.
    SoloGame OpenHouseBotGame(int userId, int startContext,
                              const std::function<void(Duvevoze::Zidavo::Common::GameDto&)>& shape);
    // A game of two: the player asks the opponent (an account, or the house
    // bot) to play, the game in Requested until the opponent answers, or, with
    // `playing`, already accepted; `shape` sets the fields of its mode (a
    // wagering game's tier). The opponent is told of a request.
    SoloGame OpenGameWith(int userId, int opponentId, const std::string& opponentName, int startContext, bool playing,
                          const std::function<void(Duvevoze::Zidavo::Common::GameDto&)>& shape);
    // The second player of a requested game accepts it: the game plays and the
    // first player is told. None when it is no requested game of that player.
    std::optional<ScriptedReply> AcceptRequestedGame(const std::string& gameId, int userId);
    // Called when the second player declines a requested game (the game's id
    // and the decliner), under the fake's lock, as the turn hooks are.
    void AddDeclineHook(std::function<void(const std::string& gameId, int userId)> hook);
    // A tree-climb game (GameMode TreeClimb) played to its end waits in
    // Finalizing for the opponent's result, and is finalized (Won or Tied) at
    // its player's next games list; each hook then gets the finalized record,
    // under the fake's lock, as the turn hooks do.
    void AddFinalizedHook(std::function<void(const Duvevoze::Zidavo::Common::GameDto& record)> hook);
    // The server's clock (the one set with SetNow, else the real one).
    std::chrono::system_clock::time_point CurrentTime() const;
    // A copy of the server's record of a game, or none.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> Game(const std::string& gameId) const;
    std::vector<std::string> GameIds() const;
    // The game ids each nudge was sent for, in order.
    std::vector<std::string> Nudges() const;

private:
    struct ServerGame {
        std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> Record;
        std::set<int> HiddenBy;
        int Deals = 0;  // dice dealt so far, seeds the next deal
    };

    ScriptedReply Route(const RecordedRequest& request, int userId);
    ScriptedReply Sync(const RecordedRequest& request, int userId);
    // Ends the user's ranked games whose turn clock has run out.
    void ExpireRankedGames(int userId);
    // Finalizes the user's tree-climb games that wait in Finalizing.
    void FinalizeTreeClimbGames(int userId);
    ScriptedReply Turn(const RecordedRequest& request, int userId);
    // "/games/autoplay": a game not yet played, played out at once with each
    // player's total within the asked range (as near its middle as the
    // categories allow).
    ScriptedReply Autoplay(const RecordedRequest& request, int userId);
    ScriptedReply Create(const RecordedRequest& request, int userId, const std::string& route);
    ScriptedReply GameRoute(const RecordedRequest& request, int userId, const std::string& gameId,
                            const std::string& action);
    // "me/buddies": GET lists the players the user has played, DELETE
    // "me/buddies/{id}" takes one off until the two play again.
    ScriptedReply Buddies(const RecordedRequest& request, int userId, const std::string& route);
    // The buddies of BuddyIds with their names (the lock held).
    std::vector<std::pair<int, std::string>> BuddyOrder(int userId) const;
    ScriptedReply Created(int userId, int opponentId, const std::string& opponentName, int startContext, bool playing,
                          const std::function<void(Duvevoze::Zidavo::Common::GameDto&)>& shape = nullptr);
    ScriptedReply CreateGiftingGame(const RecordedRequest& request, int userId);
    ScriptedReply SuggestedGiftingUsers(int userId);
    ScriptedReply GameReply(const ServerGame& game, int userId, const TurnOutcome* outcome = nullptr) const;
    ServerGame* Find(const std::string& gameId, int userId);
    void Deal(ServerGame& game, int userId);
    void PassTurn(ServerGame& game, int fromUserId);
    void PlayHouseBot(ServerGame& game);
    void Changed(ServerGame& game);
    TurnOutcome ReportTurn(const ServerGame& game, int userId, int category, int points, bool usedBonusRoll,
                           bool resigned);
    // A notice of `type` (a PushMessageType) about the game, to a player who is a person.
    void Notify(int recipientId, Duvevoze::Zidavo::Common::PushMessageType type, const ServerGame& game);
    std::chrono::system_clock::time_point Now() const;
    // A game changed in this request: written (whole) before the request ends.
    void Touch(const ServerGame& game);
    void Flush();

    mutable std::mutex _lock;
    AccountServerFake& _accounts;
    std::map<std::string, ServerGame> _games;
    std::map<std::string, std::vector<int>> _failures;
    std::vector<std::string> _nudges;
    std::map<int, std::set<int>> _removedBuddies;  // by user: the buddies taken off
    // Each account's last turn in this run: the buddies' presence (green within
    // 15 minutes, yellow within a day; none before a turn).
    std::map<int, std::chrono::system_clock::time_point> _lastTurns;
    std::shared_ptr<Duvevoze::Common::Presence::PresenceDto> PresenceOf(int userId) const;
    std::optional<std::chrono::system_clock::time_point> _now;
    int _nextGameId = 70000;
    std::function<std::optional<int>(int userId)> _turnCost;
    std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)> _equippedVanity;
    bool _globalFreeDoOver = false;
    std::function<int(int userId)> _playerLevel;
    // A copy of the record whose players carry what they wear now.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameDto> Dressed(const Duvevoze::Zidavo::Common::GameDto& record) const;
    std::function<std::optional<int>(int userId, int opponentId)> _gameRefusal;
    std::function<int(int userId, const std::string& gameId)> _unreadMessages;
    // What the games list last told each player of a game beyond its record
    // (unread messages, the opponent's picture), by player and game id: a
    // change of either sends the summary again, though the game's version is the same.
    std::map<std::pair<int, std::string>, std::string> _listedExtras;
    // The summary of the game for the player, with the opponent's latest
    // picture and, when asked for, the player's unread messages.
    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> ListedSummary(const ServerGame& game, int userId,
                                                                          bool messageCounts) const;
    std::function<void(int, Duvevoze::Zidavo::Common::PushMessageType, const std::string&)> _pushSink;
    std::function<std::shared_ptr<Duvevoze::Common::EndGameRewardContext>(const Duvevoze::Zidavo::Common::GameDto&, int)>
        _endGameRewardTerms;
    std::vector<TurnHook> _turnHooks;
    std::vector<std::function<void(const std::string&, int)>> _declineHooks;
    std::vector<std::function<void(const Duvevoze::Zidavo::Common::GameDto&)>> _finalizedHooks;
    ServerEvents _events;
    int _notices = 0;
    // Told apart from the notices of an earlier run of the server.
    std::string _noticePrefix;
    DevServerDatabase* _database = nullptr;
    std::set<std::string> _touched;  // ids of the games to write
};

}  // namespace Dice::Testing
