#pragma once
// What the new-game screens read of the features that register their
// services later (the new-user experience, ranked play, the social network,
// rivalries). Without one: the find-a-buddy step counts as finished for a
// signed-in player, there is no active season (the duel does nothing), the
// player is not connected and has no friends, and there is no rivalry.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/lobby/GameCellServices.h"
#include "records/social/FriendRecords.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

// The new-user experience's find-a-buddy step.
class INewGameNewUserExperience {
public:
    virtual ~INewGameNewUserExperience() = default;
    virtual bool HasFinishedFindaBuddyNUX() const = 0;
    virtual void CompleteFindaBuddyNUX(bool popView) = 0;
    virtual void StartFindaBuddyNUX() = 0;
    virtual void HideIfViewNotActive(const KivoGUI::ViewModel& screen) = 0;
};

// Ranked play ("SeasonsUpdated" announced when the seasons change).
class INewGameRankedPlay : public ICellNotifying {
public:
    virtual bool HasActiveSeason() const = 0;
    // The active season's player record has a free ante.
    virtual bool HasFreeAnte() const = 0;
    // The current tier's ante; none without a tier or an ante cost.
    virtual std::optional<CellCommodity> CurrentAnte() const = 0;
    // The current tier's first win reward; none without a tier or rewards.
    virtual std::optional<CellCommodity> FirstWinReward() const = 0;
    virtual void CreateRankedGame() = 0;
};

// What an invitation came back with.
struct FriendInviteResult {
    bool Cancelled = false;
    std::optional<std::string> Error;
    std::vector<std::string> Recipients;  // the invited people's social-network ids
};

// The social network's friends ("Friends" and "InvitableFriends" announced).
class INewGameSocialNetwork : public ICellNotifying {
public:
    using FriendList = std::vector<Ptr<Duvevoze::Common::FriendDto>>;
    using InvitableList = std::vector<Ptr<Duvevoze::Common::InvitableFriendDto>>;
    virtual bool IsConnected() const = 0;
    // Friends plus invitable friends.
    virtual int TotalFriendCount() const = 0;
    virtual FriendList Friends() const = 0;
    virtual InvitableList InvitableFriends() const = 0;
    virtual void UpdateFriends(std::function<void(bool succeeded)> done) = 0;
    // With the busy popup; `tokenAttached` runs once the token is on the account.
    virtual void ConnectCurrentAccount(std::function<void()> tokenAttached) = 0;
    virtual void InviteFriend(const Ptr<Duvevoze::Common::InvitableFriendDto>& invitable,
                              std::function<void(const FriendInviteResult&)> done) = 0;
};

// The rivalry with one player, as a buddy card shows it.
struct NewGameRivalry {
    int Level = 0;
    std::vector<bool> Track;  // each step: completed
    std::vector<CellCommodity> CompletionBonus;
};

// Rivalries (with the feature "Rivalries").
class INewGameRivalries {
public:
    virtual ~INewGameRivalries() = default;
    virtual std::optional<NewGameRivalry> GetRivalryData(const std::string& userId) const = 0;
    // The buddy-list card's rivalry-state template, none without the art.
    virtual std::optional<std::string> BuddyListCardRivalryStateTemplate() const = 0;
    // The suggested-opponent card's rivalry-state template, none without the art.
    virtual std::optional<std::string> SwipeoMatchCardRivalryStateTemplate() const = 0;
};

// The new board's invitation: the friend a phantom game was started for.
class INewGameBoardInvitation {
public:
    virtual ~INewGameBoardInvitation() = default;
    virtual void SetInvitableFriend(const Ptr<Duvevoze::Common::InvitableFriendDto>& invitable) = 0;
};

}  // namespace Zidavo::Client
