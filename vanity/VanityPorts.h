#pragma once
// The two ties between vanity items and awards, as ports in the service
// registry: what vanity reads of the awards manager (IVanityAwards, which the
// awards manager registers), and what the awards manager asks of the vanity
// item manager (IVanityUnlocks, which the vanity items register). Either may
// be missing; a caller then goes without (no claims queued, no local unlock).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/progress/AchievementRecords.h"
#include "vanity/VanityItem.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

// The awards manager as the vanity items read it.
class IVanityAwards {
public:
    using AchievementPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;
    using DefinitionPtr = RecordModel::Ptr<Duvevoze::Common::Achievement>;

    virtual ~IVanityAwards() = default;
    // Refreshes from the server (forced: even when the copy is fresh).
    virtual void UpdateAwards(bool force) = 0;
    // Either request of a refresh is outstanding.
    virtual bool PopulateInProgress() const = 0;
    // The awards are loaded and settled.
    virtual bool AwardsPopulated() const = 0;
    // The manifest: every achievement definition, in definition order.
    virtual std::vector<DefinitionPtr> AllAwards() const = 0;
    // Every achievement of the last achievements reply, with its progress.
    virtual std::vector<AchievementPtr> AllAwardsInProgress() const = 0;
    // Queues the achievements for the next claim batch, in order.
    virtual void RecordAchievementCompletion(const std::vector<AchievementPtr>& achievements) = 0;
    // The vanity items unlocked by claims, waiting for their unlock moment.
    virtual std::vector<std::shared_ptr<VanityItem>> QueuedUnlockedVanityItems() const = 0;
    virtual void ClearQueuedUnlockedVanityItems() = 0;
    // The player's level (1 when unknown).
    virtual int Level() const = 0;
    // The vanity meta-achievements ready to be claimed: those of the frames
    // group first, then those of the dice group.
    virtual std::vector<AchievementPtr> ReadyVanityMetaAchievements() const = 0;
    // The awards screen readied on its dice page (with the page's first-time
    // lesson when asked), for the caller to push; none before it has loaded.
    virtual KivoGUI::ViewModel* OpenDiceMenu(bool checkFtue) = 0;
};

// The vanity item manager as the awards manager uses it.
class IVanityUnlocks {
public:
    virtual ~IVanityUnlocks() = default;
    // Unlocks the item on the device until the app ends (a null item: nothing).
    virtual void UnlockItemForLocalSession(const std::string& domain, std::shared_ptr<VanityItem> item) = 0;
    // Queues the ready vanity meta-achievements for claiming.
    virtual void ClaimPendingVanityItemAchievements() = 0;
    // The achievement's first reward is an item of the domain's catalogue.
    virtual bool IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& achievement,
                                                 const std::string& domain) const = 0;
    bool IsVanityDiceAwardingAchievement(const Duvevoze::Common::Achievement& achievement) const {
        return IsVanityItemAwardingAchievement(achievement, VanityDomains::Dice);
    }
    bool IsVanityFramesAwardingAchievement(const Duvevoze::Common::Achievement& achievement) const {
        return IsVanityItemAwardingAchievement(achievement, VanityDomains::Frames);
    }
};

// The weekly challenge as the collection cells read it (the events layer
// registers it; until then no die is the week's and none is marked new).
class IVanityWeeklyChallenge {
public:
    virtual ~IVanityWeeklyChallenge() = default;
    // The commodity key of the current challenge's featured item when the
    // challenge has a goal reward; empty otherwise.
    virtual std::string FeaturedRewardKey() const = 0;
};

}  // namespace Zidavo::Client
