#pragma once
// AwardsPageViewManager: the same achievements the awards list shows,
// grouped by group for any view that asks for one group's list (no group
// skipped; an achievement without metadata goes under `unknown`, the day's
// goals under the daily group). A registered singleton. Main thread.
#include <map>
#include <optional>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Component.h"
#include "progress/menu/AwardSections.h"
#include "progress/records/AchievementMetadata.h"

namespace Zidavo::Client {

class AwardsPageViewManager : public Engine::Component {
    ENGINE_CLASS(AwardsPageViewManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<AwardsPageViewManager>& c);

    bool AwardsListReady() const { return awardsListReady; }
    void ForceUpdate();
    // The group's list; an empty list before the first grouping or for a group without one.
    AwardSections::Records GetAwardsListOfType(AchievementGroup group) const;
    // Groups the lists as they stand now.
    void Group(const AwardSections::Records& showable, const AwardSections::Records& daily);

    bool awardsListReady = false;

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    static Engine::Routine UpdateAwards(Engine::Ref<AwardsPageViewManager> self);

    std::optional<std::map<AchievementGroup, AwardSections::Records>> _achievementGroups;
};

}  // namespace Zidavo::Client
