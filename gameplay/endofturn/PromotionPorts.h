#pragma once
// What the end-of-turn promotion cards need of the feature managers above
// gameplay: ranked play, the towers, the tournaments and the suggested
// opponents. Each feature registers its implementation; until then its card
// has no texts and its play command does nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "core/values/Decimal.h"
#include "engine/Routine.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/TowerRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/game/GameEnums.h"
#include "records/social/SuggestedUserRecords.h"
#include "ui/framework/notify/INotifyPropertyChanged.h"

namespace Zidavo::Client {

// The ranked play manager; its notices include "SeasonsUpdated".
class IRankedPlayPromotion : public INotifyPropertyChanged {
public:
    // The active season's end; none without an active season.
    virtual std::optional<Duvevoze::Common::DateTime> ActiveSeasonEnd() const = 0;
    virtual bool HasActiveSeason() const = 0;
    // The win rewards of the player's current tier; none without a tier.
    virtual RecordModel::Array<Ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>> CurrentTierWinRewards() const = 0;
    virtual void CreateRankedGame(Duvevoze::Common::StartContext startContext) = 0;
};

class ITowersPromotion {
public:
    virtual ~ITowersPromotion() = default;
    // The towers of the towers manager (the active one is chosen by IsActive).
    virtual std::vector<Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> Towers() const = 0;
    virtual bool IsActive(const Duvevoze::Zidavo::Common::TowerInfoModel& tower) const = 0;
    // Plays `tower` from the end of a turn: its tower screen, or the towers lobby where landscape is forced.
    virtual void OpenTower(const Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower) = 0;
};

// The tower card's holder of its master's pictures (the towers' own master
// images): the tower whose master it follows and that master's avatar.
class ITowerMasterImages {
public:
    virtual ~ITowerMasterImages() = default;
    virtual void SetTower(const Ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower) = 0;
    virtual SpritePtr MasterAvatar() const = 0;
    virtual void SetMasterAvatar(SpritePtr avatar) = 0;
};

// What the tower card needs of the towers' pictures: its holder and the
// download of a master's avatar.
class ITowerMasterPictures {
public:
    virtual ~ITowerMasterPictures() = default;
    // A new, empty holder.
    virtual std::unique_ptr<ITowerMasterImages> NewMasterImages() const = 0;
    // The load routine of the picture at `url`, for the caller to run on a
    // component of its own (it stops with that component's object): handler(the
    // sprite, or none when it cannot be had) runs at most once, from the routine.
    virtual Engine::Routine GetSprite(std::string url, std::function<void(SpritePtr)> handler) = 0;
};

// The free daily tournament as its card reads it.
struct FreeDailyTournament {
    struct Reward {
        std::optional<std::string> Key;
        std::optional<std::string> CategoryKey;
        Duvevoze::Common::Decimal Quantity;
    };
    std::string Id;
    std::optional<Duvevoze::Common::DateTime> End;
    // The rewards of the first standing; none when there are no standings.
    std::optional<std::vector<Reward>> FirstStandingRewards;
};

// The tournament manager; its notices include "Tournaments".
class ITournamentsPromotion : public INotifyPropertyChanged {
public:
    virtual std::optional<FreeDailyTournament> GetFreeDaily() const = 0;
    virtual void EnterTournament(const std::string& tournamentId, Duvevoze::Common::StartContext startContext) = 0;
    virtual void EnterTournamentLobby() = 0;
};

// The suggested users manager; its notices include "MatchOfTheDayUser".
class ISuggestedOpponents : public INotifyPropertyChanged {
public:
    virtual Ptr<Duvevoze::Zidavo::Common::SuggestedUser> MatchOfTheDayUser() const = 0;
    virtual std::vector<Ptr<Duvevoze::Zidavo::Common::SuggestedUser>> NonPromotedUsers() const = 0;
    // handler(the new game or none) runs once.
    virtual void StartMatchOfTheDayGame(std::function<void(IGamesManager::GameResponsePtr)> handler) = 0;
};

// The games manager's creation of a new game against a user.
class IGameCreator {
public:
    virtual ~IGameCreator() = default;
    // handler(error or none, reply or none) runs once.
    virtual void CreateGame(int32_t userId, Duvevoze::Common::StartContext startContext,
                            IGamesManager::TurnReplyHandler handler) = 0;
};

}  // namespace Zidavo::Client
