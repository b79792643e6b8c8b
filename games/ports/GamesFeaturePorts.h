#pragma once
// What the games manager asks of features that live above it: the wagering
// switch and data, the reward inbox, the tree-climb event, the experiments,
// the social network's name cache, awards and ranked seasons. Each feature
// registers its implementation in the service registry (the assembled client
// installs all of them); without one, in a partly assembled test client, the
// games manager behaves as if the feature were off (no wagering, no unclaimed
// games, no tree climb, the default, no cached names, awards or seasons).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "records/game/GameReplies.h"

namespace Zidavo::Client {

// The wagering feature's remote switch.
class IPvPWageringActivation {
public:
    virtual ~IPvPWageringActivation() = default;
    // None until the switch has been evaluated once.
    virtual std::optional<bool> IsFeatureEnabled() const = 0;
    virtual Engine::Subscription ListenOnActivationChanged(std::function<void()> handler) = 0;
};

// The wagering manager: registered once its data can load.
class IPvPWageringManager {
public:
    virtual ~IPvPWageringManager() = default;
    virtual bool IsPvpWageringReady() const = 0;
};

// The events service's reward inbox.
class IGameRewardsInbox {
public:
    virtual ~IGameRewardsInbox() = default;
    // The game has end-of-game rewards not yet claimed.
    virtual bool IsUnclaimedGame(const std::string& gameId) const = 0;
    virtual void UpdateRewards() = 0;
};

// The tree-climb event (registered only with the "TreeClimb" feature).
class ITreeClimbGames {
public:
    virtual ~ITreeClimbGames() = default;
    virtual bool IsUnfinalizedTreeClimbGame(const Duvevoze::Zidavo::Common::GameInfoDto& game) const = 0;
    virtual bool IsFinishedTreeClimbGame(const Duvevoze::Zidavo::Common::GameInfoDto& game) const = 0;
};

// The experiments service's variables.
class IExperimentVariables {
public:
    virtual ~IExperimentVariables() = default;
    virtual bool AreVariablesLoaded() const = 0;
    // Makes a text variable known with its default: the service fetches and
    // answers only the variables defined with it.
    virtual void DefineVariable(const std::string& name, const std::string& defaultValue) = 0;
    // The experiment's value of a variable, or none when it has none.
    virtual std::optional<std::string> Value(const std::string& name) const = 0;
};

// The social network's cache of display names.
class ISocialNameCache {
public:
    virtual ~ISocialNameCache() = default;
    virtual std::optional<std::string> GetCachedNameForFacebookId(const std::string& facebookId) = 0;
};

// The awards manager: achievements a turn completed, the daily achievements.
class IGameAwards {
public:
    virtual ~IGameAwards() = default;
    virtual void HandleNewCompletedAchievements(
        const std::vector<RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>>& achievementsCompleted,
        const RecordModel::Map<std::string, RecordModel::List<RecordModel::Ptr<Duvevoze::Common::RewardModel>>>&
            communityEventPvPRewards,
        bool shouldForceUpdate) = 0;
    virtual bool HasSeenDailyAchievements() const = 0;
    // The titles of today's achievements, one toast each.
    virtual std::vector<RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>> DailyAwards() const = 0;
};

// The ranked-play seasons.
class IRankedSeasons {
public:
    virtual ~IRankedSeasons() = default;
    virtual void UpdateSeasons(bool force) = 0;
};

}  // namespace Zidavo::Client
