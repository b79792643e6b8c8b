#pragma once
// What the consequence screens need of the layers above gameplay: the
// head-to-head statistics (the stats service), the player's level (the awards
// service), the scratchers' refresh, ranked play's standing and emblems, and
// the extra-reward pictures of the maze. Each layer registers its
// implementation in the service registry; until then the screens go without
// (no statistics, level 0, no refresh, no season and no emblems, no maze icon).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/PvpBoardPorts.h"  // IScratchersRefresh, shared with the PvP board
#include "gameplay/rules/GameRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

class IPvpStatistics {
public:
    virtual ~IPvpStatistics() = default;
    using Handler = std::function<void(Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>)>;
    // The statistics of `userId` against `opponentId`; handler(document or none) runs once.
    virtual void FetchPvPStats(int userId, int opponentId, bool forceRefresh, Handler handler) = 0;
};

class IPlayerLevel {
public:
    virtual ~IPlayerLevel() = default;
    virtual int Level() const = 0;
};

// The ranked play manager as the ranked screen reads it; its notices include
// "SeasonsUpdated".
class IRankedStanding : public INotifyPropertyChanged {
public:
    struct Rank {
        int Wins = 0;
        int MasterWinStreak = 0;
    };
    // The device player's rank in the active season; none without an active season.
    virtual std::optional<Rank> ActiveSeasonRank() const = 0;
    virtual SpritePtr GetRankImage(int wins, int masterWinStreak) const = 0;
    // The next rank of the device player's own standing.
    virtual SpritePtr GetNextRankImage() const = 0;
    virtual int WinsThisRank() const = 0;
    virtual int WinsToProgress() const = 0;
    virtual float GamesToNextRank() const = 0;
};

class Game;

// The gifting game's end-of-game hook (the gift-complete manager of the
// events layer): the PvP consequence screen hands it every game it ends
// while the feature "RecurringChallenges" is on, and follows its four flags,
// each announced by name on every set.
class IGiftCompleteHandOver : public INotifyPropertyChanged {
public:
    virtual void HandlerGameOver(std::shared_ptr<Game> game, Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument> stats) = 0;
    // The gift-complete screen has been closed.
    virtual bool RcGiftCompleteShowed() const = 0;
    // The gift-complete screen is on screen.
    virtual bool RcGiftCompleteShowing() const = 0;
    // The mystery-dice reveal is on screen.
    virtual bool MisteryDiceRevealAnimationShowing() const = 0;
    // The player asked for a rematch on the gift-complete screen.
    virtual bool RcGiftCompleteRematch() const = 0;
};

// The login screen, offered to a guest when the tutorial's consequence
// screen ends the tutorial (guest login allowed).
class IConsequenceLogin {
public:
    virtual ~IConsequenceLogin() = default;
    virtual void ShowGuestLogin() = 0;
};

// Ranked play's menu, opened from the ranked consequence screen: its scene is
// loaded when needed; `whenLoaded` runs once the menu is there, just before
// the menu is pushed on the root view stack (not isolated, back allowed).
class IConsequenceRankedMenu {
public:
    virtual ~IConsequenceRankedMenu() = default;
    virtual void OpenRankedMenu(std::function<void()> whenLoaded) = 0;
};

// The maze event's shared pictures (its currency icon), fetched once.
class IMazeCurrencyIcon {
public:
    virtual ~IMazeCurrencyIcon() = default;
    virtual void GetMazeCurrencyIcon(std::function<void(SpritePtr)> handler) = 0;
};

}  // namespace Zidavo::Client
