#pragma once
// The Vuzo Vadevi towers of the game server, with state per account:
// "towers" (the open tower "1" of tiers of 3, 4 and 5 masters with a skin of
// colours and image paths, and the expired tower "2", which recurred daily
// and had streak chests: a past schedule and an open-ended one), "me/towers/{id}" (the
// tower's game at the player's master, a new one when none is open), and the
// changes of that game "me/towers/{id}/rewind", "/resurrect", "/reset" and
// "/do-over" (the game's one triple replay, free: the turn's dice dealt
// again, DoOversPerGame a game).
// Each change is charged on the server, in the economy fake: the rewind
// costs RewindCost, the resurrection ResurrectionCost (waived for a rewarded
// video only with developer credits allowed), keeping the position of an
// expired tower ExpirationCost, all in "BonusRoll"; a shortage is refused
// with 15011 and changes nothing.
//
// A tower game is played here too: "me/towers/{id}/turns" takes the player's
// turn (scored by the server from the last throw; the achievements it completed,
// SetTurnAchievements, come back with it), the master answers with its
// share of a total drawn from its score range, two states come back (three
// when the game ended); "/autoplay?win=" plays a game out before its first
// turn (52008 after it); "/pay-ahead" skips the wait for the next entry (10
// minutes after each win) for PayAheadCost. A win moves the player up, adds
// to the streak and credits MasterReward (the prize each master challenge
// lists), with TierReward for a tier's last master and CompletionReward for
// the top one (the tier's and the tower's prizes; the status counts the
// completions); a loss after a streak offers the
// resurrection, which brings the streak back; a rewarded video pays one per
// loss. After the turn at which the master first leads, the game's record
// offers a fresh start (once a game). "dms/me/seasons" is the running season
// with the masters beaten; "dms/seasons/{season}/leaderboard" ranks its
// climbers by masters beaten and "/buddies/leaderboard" the player and its
// buddies (SetBuddies). With a picture host, the open tower's skin
// names its pictures here (served as "towers/1/NAME.png"), with three help pages',
// and so do its tiers' headers ("towers/1/tiers/...") and its masters'
// avatars ("towers/1/masters/...").
// FailNext refuses the next turn, autoplay or pay-ahead with a code
// (52001 expired challenge, 52006 expired tower, 52008 autoplay refused).
//
//   TowersServerFake towers(accounts, economy, database.get());
//   if (auto reply = towers.Handle(request)) return *reply;   // else the next fake
//
// A game opened by fetching the tower reads "not started" until its first
// turn (the lobby's tower cells fetch it); one a change began reads "in
// progress" at once. While the next entry waits after a win, fetching the
// tower answers the ended game. Every change is kept in the database (when
// given). Thread-safe.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/AccountServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Dice::Testing {

class EconomyServerFake;

class TowersServerFake {
public:
    // The prizes an ended game credited: the master's, the tier's and the tower's (0 for none).
    struct Prizes {
        int32_t Master = 0, Tier = 0, Tower = 0;
    };
    static constexpr const char* CostKey = "BonusRoll";
    static constexpr int32_t RewindCost = 1;
    static constexpr int32_t ResurrectionCost = 2;
    static constexpr int32_t ExpirationCost = 2;
    static constexpr int32_t PayAheadCost = 1;
    // A turn's throws before the bonus roll; a turn of one more is charged
    // one "BonusRoll" (EconomyServerFake::ChargeBonusRoll, as a game turn), 6002 without one.
    static constexpr int RegularThrows = 3;
    // A game's triple replays, the first free (as the games fake's); each
    // deals the turn's dice again.
    static constexpr int32_t DoOversPerGame = 1;
    static constexpr int32_t DoOverCost = 1;
    static constexpr int32_t MasterReward = 2;
    // Credited besides MasterReward: a tier's last master's win, and the top
    // master's (the tower completed).
    static constexpr int32_t TierReward = 5;
    static constexpr int32_t CompletionReward = 25;
    // The days a game in progress has before it expires.
    static constexpr int GameDays = 7;
    static constexpr int WaitMinutes = 10;
    static constexpr const char* OpenTower = "1";
    static constexpr const char* ExpiredTower = "2";

    TowersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, DevServerDatabase* database = nullptr);

    std::optional<ScriptedReply> Handle(const RecordedRequest& request);
    static bool IsTowersRoute(const std::string& route);

    struct Standing {
        int32_t TierIndex = 0;
        int32_t MasterIndex = 0;
        // The number of the tower game open; 0 before the first.
        int32_t GameNumber = 0;
        int32_t Streak = 0;
        // The streak a loss ended, given back by a resurrection; 0 for none.
        int32_t LostStreak = 0;
        // Whether the loss's one video resurrection is still to take.
        bool VideoOffered = false;
        // The highest master ever beaten, -1 for none; and whether one was beaten in this climb.
        int32_t HighestTier = -1;
        int32_t HighestMaster = -1;
        bool BeatenThisClimb = false;
        // The open game: the boards (-1 unscored), the turns played, its
        // PvEGameStatus and the master's total for this game.
        std::array<int32_t, 13> Player{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        std::array<int32_t, 13> Master{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        int32_t Turns = 0;
        int32_t Status = 3;
        int32_t MasterTotal = 0;
        // Whether this game's fresh start was offered (the turn the master first led).
        bool RewindOffered = false;
        // Whether the open game was begun by a change (a rewind, resurrection
        // or reset): in progress from the start. A game opened by fetching the
        // tower is in progress from its first turn.
        bool Restarted = false;
        // When the next entry opens (UTC ticks); 0 now.
        int64_t NextEntry = 0;
        // When the open game was made (UTC ticks); 0 before the first.
        int64_t GameCreated = 0;
        // The times the top master was beaten.
        int32_t Completions = 0;
        // The triple replays taken in the open game.
        int32_t DoOvers = 0;
        // A master beaten: where, when (UTC ticks), the two final scores and the master's prize.
        struct Defeat {
            int32_t TierIndex = 0, MasterIndex = 0;
            int64_t When = 0;
            int32_t PlayerScore = 0, MasterScore = 0, Prize = 0;
        };
        // The masters beaten in the running season, in the order beaten.
        std::vector<Defeat> Defeats;
    };
    Standing StandingOf(int userId, const std::string& towerId) const;
    // The base address of the pictures in the open tower's skin (served here
    // as "towers/1/NAME.png"); none leaves the help pages' out.
    void SetPictureHost(std::string baseUrl);
    // The next turn, autoplay or pay-ahead of anyone is refused with `errorCode`.
    void FailNext(int errorCode);

    // --- The season's history and an expiring tower (TowersServerFakeHistory.cpp) ---
    // "me/dms/history/{season}" pages the masters the player has beaten in the
    // running season, most recent first, each with the game's two final scores,
    // when it was won and its reward. The console's
    // "towers expire N" runs tower N's challenge out for every account
    // (`Expired`, saved for ExpiringCost "BonusRoll") until each resets it.
    static constexpr int32_t ExpiringCost = 20;
    static constexpr const char* Usage = "towers expire N";
    std::string Command(const std::string& arguments);

    // --- The season's leaderboard (TowersServerFakeHistory.cpp) ---
    // The running season's climbers by masters beaten in the open tower:
    // every account that has climbed, the asking player and the house's
    // climbers (HouseClimbers: 9, 6 and 3 masters); a page from "start"
    // (default 1), or the page around "aroundUser"; "pageSize" up to 100. The
    // buddies' board is the player and the ids `buddiesOf` gives (the games
    // fake's buddies; none set: the player alone). Another season's board is empty.
    static constexpr int32_t HouseClimbers = 3;
    void SetBuddies(std::function<std::vector<int>(int userId)> buddiesOf);

    // The achievements a tower turn the player played completed (the progress
    // fake's turn goals), reported in the turn's reply; none set: none. Called
    // under this fake's lock, so it calls nothing back here.
    using TurnAchievements = std::function<std::vector<RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>>(
        int userId, int points, int category)>;
    void SetTurnAchievements(TurnAchievements achievements);

    // What each account wears (the vanity fake's), on the player's side of
    // each tower game, as the games fake dresses a game's seats; none set, or
    // nothing worn: no items. Called under this fake's lock.
    using EquippedVanity = std::function<std::shared_ptr<Duvevoze::Common::EquippedVanityItems>(int userId)>;
    void SetEquippedVanityItems(EquippedVanity equipped);

private:
    ScriptedReply History(const RecordedRequest& request, int userId);
    static bool IsSeasonBoardRoute(const std::string& route);
    static bool IsBuddiesBoardRoute(const std::string& route);
    ScriptedReply SeasonBoard(const RecordedRequest& request, int userId, const std::vector<int>* buddies);
    int32_t MastersDefeated(int userId) const;
    std::function<std::vector<int>(int userId)> _buddiesOf;
    TurnAchievements _turnAchievements;
    EquippedVanity _equippedVanity;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::TowerModel> Definition(const std::string& towerId) const;
    // The expiry the console set, on a status of the tower (none after the account's reset).
    void ApplyExpiry(int userId, const std::string& towerId, Duvevoze::Zidavo::Common::TowerStatusModel& status) const;
    bool IsExpiring(int userId, const std::string& towerId) const;
    std::set<std::string> _expiring;
    std::set<std::pair<int, std::string>> _expiryCleared;

    ScriptedReply Route(const RecordedRequest& request, int userId);
    void Keep(int userId, const std::string& towerId);
    void Load();
    RecordModel::Ptr<Duvevoze::Zidavo::Common::TowerStatusModel> StatusRecord(int userId, const std::string& towerId);
    RecordModel::Ptr<Duvevoze::Zidavo::Common::GameModel> GameRecord(int userId, const std::string& towerId);
    ScriptedReply PlayTurn(const RecordedRequest& request, int userId, const std::string& towerId);
    ScriptedReply AutoPlay(const RecordedRequest& request, int userId, const std::string& towerId);
    ScriptedReply DoOver(const RecordedRequest& request, int userId, const std::string& towerId);
    ScriptedReply PayAhead(int userId, const std::string& towerId);
    ScriptedReply Seasons(int userId);
    void NewGame(Standing& standing, const std::string& towerId);
    Prizes EndGame(int userId, const std::string& towerId, Standing& standing);
    // Ends the game and answers its record as played: at the master it was
    // played against, though the standing has moved on.
    RecordModel::Ptr<Duvevoze::Zidavo::Common::GameModel> EndGameRecord(int userId, const std::string& towerId, Standing& standing,
                                                                        Prizes* granted = nullptr);

    AccountServerFake& _accounts;
    EconomyServerFake& _economy;
    DevServerDatabase* _database;
    mutable std::recursive_mutex _lock;
    std::map<std::pair<int, std::string>, Standing> _standings;
    std::vector<int> _failures;
    std::string _pictureHost;
};

}  // namespace Dice::Testing
