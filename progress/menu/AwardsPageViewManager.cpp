/*
 * Turns the awards manager's two lists, the showable awards and the day's goals, into one map
 * keyed by achievement group. A forced update asks the manager to refresh, lowers the ready flag
 * and starts a routine that waits for populated lists before grouping them. Lookups read the last
 * finished map, so they still answer with the earlier grouping while an update is pending.
 */
#include "progress/menu/AwardsPageViewManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "progress/awards/AwardsManager.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

AwardsManager* PageAwards() {
    return CommonServiceFactory::FindService<AwardsManager>();
}

}  // namespace

void AwardsPageViewManager::Describe(Engine::ClassBuilder<AwardsPageViewManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>().Method("ForceUpdate", &AwardsPageViewManager::ForceUpdate);
}

void AwardsPageViewManager::OnCreated() {
    if (!CommonServiceFactory::ServiceExists<AwardsPageViewManager>()) CommonServiceFactory::Register<AwardsPageViewManager>(*this);
}

void AwardsPageViewManager::OnTeardown() {
    // The identity check matters when a second instance exists: it did not get the registration,
    // so its teardown must leave the first one's in place.
    if (CommonServiceFactory::ServiceExists<AwardsPageViewManager>() && &CommonServiceFactory::GetService<AwardsPageViewManager>() == this)
        CommonServiceFactory::Unregister<AwardsPageViewManager>(*this);
}

void AwardsPageViewManager::ForceUpdate() {
    if (auto* awards = PageAwards()) awards->UpdateAwards(true);
    awardsListReady = false;
    StartRoutine(UpdateAwards(Engine::Ref<AwardsPageViewManager>(this)));
}

Engine::Routine AwardsPageViewManager::UpdateAwards(Engine::Ref<AwardsPageViewManager> self) {
    // The wait also ends when this object is destroyed, so the check after it must come before any
    // use of self. Past that check the manager is known to exist.
    auto populated = Engine::WaitWhile([self] { return self && !(PageAwards() && PageAwards()->AwardsPopulated()); });
    co_await populated;
    if (!self) co_return;
    self->Group(PageAwards()->ShowableAwardsList(), PageAwards()->DailyAwards());
}

void AwardsPageViewManager::Group(const AwardSections::Records& showable, const AwardSections::Records& daily) {
    std::map<AchievementGroup, AwardSections::Records> groups;
    for (const auto& achievement : showable) {
        if (!achievement) continue;
        const auto metadata = achievement->Metadata();
        const auto group = metadata && !metadata->empty() ? AchievementExtensions::GetAchievementGroupMetaData(*achievement) : std::nullopt;
        // Unreadable metadata is filed as none at all.  [dc:award-sections-unreadable-metadata]
        groups[group ? group->AchievementGroup : AchievementGroup::unknown].push_back(achievement);
    }
    for (const auto& achievement : daily)
        if (achievement) groups[AchievementGroup::DailyAchievement].push_back(achievement);
    // The map is replaced whole, so a group with no achievements left disappears instead of
    // keeping its old rows.
    _achievementGroups = std::move(groups);
    awardsListReady = true;
}

AwardSections::Records AwardsPageViewManager::GetAwardsListOfType(AchievementGroup group) const {
    if (!_achievementGroups) return {};
    const auto found = _achievementGroups->find(group);
    return found == _achievementGroups->end() ? AwardSections::Records{} : found->second;
}

}  // namespace Zidavo::Client
