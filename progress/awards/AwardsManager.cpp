/*
 * Holds the player's achievements and the manifest of definitions, refreshes both from the server,
 * derives level, XP and the showable list from them, and claims finished awards in batches. A
 * refresh sends two requests that are answered separately; the achievements reply replaces _cache,
 * after which the showable list and then the level are computed by background jobs and published
 * on the main thread. Claims wait in a queue until two timers in OnFrame let them go out together,
 * and a batch's reply replaces _cache again and may queue further claims. Jobs read a snapshot of
 * _cache, and late callbacks test their Ref to the manager first.
 */
#include "progress/awards/AwardsManager.h"

#include <algorithm>
#include <charconv>

#include "accounts/PlayerReadiness.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/Console.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/store/GamesManager.h"
#include "progress/CommunityEventPorts.h"
#include "progress/awards/AwardOrderings.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "progress/records/AchievementMetadata.h"
#include "progress/records/AwardsFilterBuilder.h"
#include "progress/records/MetricNames.h"
#include "progress/toasts/AchievementToast.h"
#include "vanity/VanityItemUnlockedToast.h"
#include "gameplay/support/DailyAchievementToast.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "records/economy/CommodityRecords.h"
#include "records/progress/AwardEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "store/economy/InventoryManager.h"
#include "gameplay/support/AlertEvent.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "services/net/RequestRoad.h"

namespace Zidavo::Client {

namespace {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::BackgroundWork;
using Duvevoze::Client::Services::CacheKey;
using Duvevoze::Client::Services::DiskBasedCache;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::ResponseVersion;
using Modules::Networking::DiceNetworkRequestFactory;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

// One road shared by all requests of this code. As a function-local static it is built on first
// use, so SetRequestQueue can set its queue before a manager has been created.
Duvevoze::Client::Services::RequestRoad& AwardsRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// The order of the tests matters: GamesManager is fetched only once it is known to be registered,
// and its summaries are asked about last.
bool PlayerAndSummariesReady() {
    return ServicesUpAndPlayerReady() && CommonServiceFactory::ServiceExists<GamesManager>() &&
           CommonServiceFactory::GetService<GamesManager>().SummariesLoaded();
}

// Starts with PlayerAndSummariesReady as its test; SetReadyTest swaps the test in this same
// object, and StartUp calls it until it holds.
ReadyCheck& Ready() {
    static ReadyCheck check(PlayerAndSummariesReady);
    return check;
}

void Queue(std::shared_ptr<NetworkRequest> request) {
    AwardsRoad().Send(std::move(request));
}

// The registered worker, or none (then the job runs at once, as the worker
// itself does with its thread switched off).
void OnWorker(std::function<void()> work, std::function<void()> onComplete) {
    if (CommonServiceFactory::ServiceExists<BackgroundWork>()) {
        CommonServiceFactory::GetService<BackgroundWork>().ScheduleBackgroundWork(std::move(work), std::move(onComplete));
        return;
    }
    // Without a worker both callbacks finish before OnWorker returns. Callers must therefore set
    // their flags and snapshots before the call, as StartShowableJob does with
    // _showableJobWorking.
    work();
    if (onComplete) onComplete();
}

void ConsoleLog(const std::string& line) {
    Engine::LogToConsole(line);
}

// Gives the level achievements in ascending order of level number. CurrentLevelOf and NextLevel
// rely on that order, since they take the last or first match of a plain walk.
std::vector<AwardsManager::RecordPtr> LevelAwardsOf(const AchievementGetResponse* reply) {
    auto levels = AwardsFilterBuilder().SetType(AchievementType::Level).Filter(reply);
    // Two achievements without a level number compare equal with everything;
    // the stable sort keeps them where the reply had them.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& x, const auto& y) {
        const auto lx = AchievementExtensions::GetLevelAchievementMetadataDto(*x);
        const auto ly = AchievementExtensions::GetLevelAchievementMetadataDto(*y);
        return lx && ly && lx->Level < ly->Level;
    });
    return levels;
}

// The highest level that is no longer Incomplete, so a level that is reached but not yet claimed
// counts. With 1 to 7 claimed, 8 ready and 9 incomplete the answer is 8; without any such level it
// is null.
AwardsManager::RecordPtr CurrentLevelOf(const AchievementGetResponse* reply) {
    AwardsManager::RecordPtr current;
    for (const auto& level : LevelAwardsOf(reply))
        if (level->Status != AchievementStatus::Incomplete) current = level;
    return current;
}

// Never answers less than 1: a null achievement, absent or unreadable metadata, or a level number
// of 0 all give level 1.
int LevelNumberOf(const AwardsManager::RecordPtr& achievement) {
    if (!achievement || !achievement->Metadata() || achievement->Metadata()->empty()) return 1;
    const auto metadata = AchievementExtensions::GetLevelAchievementMetadataDto(*achievement);
    return std::max(metadata ? metadata->Level : 0, 1);
}

// Depends on nothing but the reply passed in, which lets ComputeLevelAsync run it on the worker
// with a snapshot while Level calls it directly on the main thread.
int ComputedLevel(const AchievementGetResponse* reply) { return LevelNumberOf(CurrentLevelOf(reply)); }

// Callers check first that the persistent data path is not empty; otherwise the name would land
// directly under the root directory.
std::string DailySeenPath() { return IOUtility::PersistentDataPath() + "/" + AwardsManager::DailySeenFileName; }

}  // namespace

// The version is kept apart from the manifest's data because it alone goes out with the next
// manifest request, while the data is read by AllAwards.
const CacheKey& AwardsManager::ManifestVersionKey() {
    static const CacheKey key("AchievementManifestVersion", 1);
    return key;
}

const CacheKey& AwardsManager::ManifestDataKey() {
    static const CacheKey key("AchievementManifestData", 1);
    return key;
}

void AwardsManager::Describe(Engine::ClassBuilder<AwardsManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void AwardsManager::SetRequestQueue(RequestQueue queue) { AwardsRoad().Set(std::move(queue)); }

void AwardsManager::SetReadyTest(std::function<bool()> test) { Ready().SetTest(std::move(test)); }

// Registers the same object under its own class and under each narrow interface, so that other
// layers can ask for the part they use. OnTeardown has to undo every one of these lines.
void AwardsManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<AwardsManager>(*this);
    CommonServiceFactory::Register<LocalDtos::IPlayerLevelSource>(*this);
    CommonServiceFactory::Register<IPlayerLevel>(*this);
    CommonServiceFactory::Register<IStoreAwards>(*this);
    CommonServiceFactory::Register<IHeaderAwards>(*this);
    CommonServiceFactory::Register<IDailyAwards>(*this);
    CommonServiceFactory::Register<IVanityAwards>(*this);
    CommonServiceFactory::Register<IGameAwards>(*this);
    CommandRegistry::Instance().RegisterCommandHandler(this);
    LoadDailySeenMark();
}

// Mirrors OnCreated in reverse order. An interface registered there needs its counterpart here, or
// the registry would keep an entry for a manager that is gone.
void AwardsManager::OnTeardown() {
    PropertyNotifyingComponent::OnTeardown();
    CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<IGameAwards>(*this);
    CommonServiceFactory::Unregister<IVanityAwards>(*this);
    CommonServiceFactory::Unregister<IDailyAwards>(*this);
    CommonServiceFactory::Unregister<IHeaderAwards>(*this);
    CommonServiceFactory::Unregister<IStoreAwards>(*this);
    CommonServiceFactory::Unregister<IPlayerLevel>(*this);
    CommonServiceFactory::Unregister<LocalDtos::IPlayerLevelSource>(*this);
    CommonServiceFactory::Unregister<AwardsManager>(*this);
}

void AwardsManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

// Lets claims gather before they are sent. Queuing a claim restarts the first timer, so a quick
// series of claims ends up in one batch, while the second timer keeps batches apart. Both must be
// past their limit; a timer exactly at its limit still waits.
void AwardsManager::OnFrame() {
    PropertyNotifyingComponent::OnFrame();
    const float dt = GetWorld().GetTime().DeltaTime();
    _timeSinceLastAwardClaim += dt;
    _timeSinceLastBatchSend += dt;
    if (_recordAchievementQueue.empty() || _timeSinceLastAwardClaim <= MinWaitAwardClaimBatching ||
        _timeSinceLastBatchSend <= MinWaitAwardBatchSend)
        return;
    // The queue is emptied before sending, so that claims added during the send, or later by the
    // batch's reply, go into the next batch and none is sent twice.
    Records batch;
    batch.swap(_recordAchievementQueue);
    RecordQueuedAchievementCompletion(batch);
}

// Holds the first refresh back until the ready test passes. The refresh is unforced, so it is
// skipped if something else has already fetched the awards recently.
Engine::Routine AwardsManager::StartUp() {
    co_await Engine::WaitUntil([] { return Ready()(); });
    UpdateAwards(false);
}

// --- refresh ---

void AwardsManager::UpdateAwards(bool force) {
    // An unforced call is dropped while the held reply is still fresh; an age exactly at the limit
    // counts as fresh. Without a held reply the age does not matter and the refresh goes ahead.
    if (_cache && !force) {
        const TimeSpan age = ApproximateServerTime() - _lastUpdate;
        if (age.Ticks() <= MinMinutesToRefreshAwards * TimeSpan::TicksPerMinute) return;
    }
    // Applies to forced calls too: force skips the age test above, not this one.
    if (_populateAwardsInProgress && _populateAwardManifestInProgress) return;
    // Set before the requests go out, because without a request factory PopulateFromServer handles
    // both replies before it returns, and flags set afterwards would never be cleared.
    _populateAwardsInProgress = true;
    _populateAwardManifestInProgress = true;
    _awardsPopulated = false;
    PopulateFromServer();
}

void AwardsManager::PopulateFromServer() {
    // Counts from the sending of the requests, not from their replies. It has to precede the calls
    // below, since a failed achievements reply overwrites it and may be handled within this very
    // method.
    _lastUpdate = ApproximateServerTime();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        // No road to the server: both requests count as failed at once.
        OnAchievementsReply(nullptr, nullptr);
        OnManifestReply(nullptr, nullptr);
        return;
    }
    // The replies may arrive after the manager is destroyed, so the callbacks hold a Ref and test
    // it instead of capturing this.
    const Engine::Ref<AwardsManager> self(this);
    Queue(factory->GetAwards([self](const auto& error, const auto& reply) {
        if (self) self->OnAchievementsReply(error, reply ? reply->Data : nullptr);
    }));
    // Tells the server which manifest is held, or nothing when none was stored. A reply may then
    // come without a list, which OnManifestReply takes as keeping the held one.
    const auto version = DiskBasedCache::Get<ResponseVersion>(ManifestVersionKey());
    Queue(factory->GetAwardsManifest(version ? version->Value : std::nullopt, [self](const auto& error, const auto& reply) {
        if (self) self->OnManifestReply(error, reply ? reply->Data : nullptr);
    }));
}

void AwardsManager::OnAchievementsReply(const std::shared_ptr<const Error>& error,
                                        RecordModel::Ptr<AchievementGetResponse> data) {
    // Cleared before the reply is looked at, so that a failed reply ends its part of the refresh
    // as well and does not block later ones.
    _populateAwardsInProgress = false;
    _answered = true;
    if (error || !data || !data->Achievements) {
        // The next unforced refresh should not wait half an hour for a
        // refresh that brought nothing.  [dc:awards-failed-refresh]
        _lastUpdate = DateTime::MinValue();
        return;
    }
    // The cached level belongs to the old reply. Clearing it together with the swap makes Level
    // compute from the new reply even before the background job has published its result.
    _cache = std::move(data);
    _level.reset();
    const Engine::Ref<AwardsManager> self(this);
    // The steps are chained so that listeners to "Awards" find both the showable list and the
    // level already updated. Levels waiting to be claimed are handled last, because
    // LeveledUpProcess announces and queues them.
    StartRoutine(SetShowableAwards([self] {
        if (!self) return;
        self->ComputeLevelAsync([self] {
            if (!self) return;
            self->RaisePropertyChanged("Awards");
            const auto ready = AwardsFilterBuilder()
                                   .SetType(AchievementType::Level)
                                   .SetStatus(AchievementStatus::ReadyForCompletion)
                                   .Filter(self->_cache.get());
            if (!ready.empty()) self->LeveledUpProcess(ready);
        });
    }));
}

void AwardsManager::OnManifestReply(const std::shared_ptr<const Error>& error,
                                    RecordModel::Ptr<AchievementManifestResponseV2> data) {
    if (error || !data) {
        // A failed manifest ends its part of the refresh too: the awards
        // count as populated when a manifest is held from before (memory or
        // disk), so screens waiting for them do not wait for ever.
        // [dc:awards-failed-refresh]
        _populateAwardManifestInProgress = false;
        _awardsPopulated = !AllAwards().empty();
        return;
    }
    // A successful reply without a list leaves the held manifest and its stored version as they
    // are and still counts as populated.
    if (!data->Achievements) {
        _populateAwardManifestInProgress = false;
        _awardsPopulated = true;
        return;
    }
    // The worker sorts a list of its own, shared with the completion callback that later takes it
    // over; _awards stays untouched until then, so readers on the main thread never see a
    // half-sorted list.
    auto list = std::make_shared<Definitions>(data->Achievements->begin(), data->Achievements->end());
    const auto version = data->Version;
    const Engine::Ref<AwardsManager> self(this);
    OnWorker([list] { std::stable_sort(list->begin(), list->end(), AwardOrderings::DefinitionLess()); },
             [self, list, version] {
                 if (!self) return;
                 // The list is stored before its version, and the two have to agree: the stored
                 // version goes out with the next request, and an answer without a list means that
                 // the held one is kept.
                 self->SetAllAwards(*list);
                 self->_awardsPopulated = true;
                 self->_populateAwardManifestInProgress = false;
                 auto stored = std::make_shared<ResponseVersion>();
                 stored->Value = version;
                 DiskBasedCache::Set(ManifestVersionKey(), stored);
             });
}

// --- the data ---

RecordModel::Ptr<UserAchievementsV4Dto> AwardsManager::UserProgress() const {
    return _cache ? _cache->UserAchievements : nullptr;
}

// Reads the disk copy when nothing is in memory and keeps it in _awards, although the method is
// const. No sorting is needed here because SetAllAwards is given a sorted list. While nothing is
// stored, each call asks the disk cache again.
AwardsManager::Definitions AwardsManager::AllAwards() const {
    if (!_awards.empty()) return _awards;
    const auto stored = DiskBasedCache::Get<AchievementManifestResponse>(ManifestDataKey());
    if (stored && stored->Achievements) _awards.assign(stored->Achievements->begin(), stored->Achievements->end());
    return _awards;
}

// Writes the manifest through to the disk cache, so that AllAwards can answer after a restart
// before the first manifest reply, or when that reply fails.
void AwardsManager::SetAllAwards(Definitions awards) {
    _awards = std::move(awards);
    auto stored = std::make_shared<AchievementManifestResponse>();
    stored->Achievements = RecordModel::MakeList<RecordModel::Ptr<Achievement>>();
    stored->Achievements->assign(_awards.begin(), _awards.end());
    DiskBasedCache::Set(ManifestDataKey(), stored);
}

AwardsManager::Records AwardsManager::AllAwardsInProgress() const { return AwardsFilterBuilder().Filter(_cache.get()); }

AwardsManager::Records AwardsManager::MetaAwards() const {
    return AwardsFilterBuilder().SetType(AchievementType::MetaAchievement).Filter(_cache.get());
}

AwardsManager::Records AwardsManager::DailyAwards() const {
    return AwardsFilterBuilder().SetScope(AchievementScope::Daily).Filter(_cache.get());
}

AwardsManager::Records AwardsManager::LevelAwards() const { return LevelAwardsOf(_cache.get()); }

// A routine that starts the job and resumes once the job's completion has cleared the flag. When
// the job ran at once the flag is already false, so onComplete follows without waiting for a
// worker.
Engine::Routine AwardsManager::SetShowableAwards(std::function<void()> onComplete) {
    StartShowableJob();
    co_await Engine::WaitWhile([this] { return _showableJobWorking; });
    if (onComplete) onComplete();
}

void AwardsManager::StartShowableJob() {
    _showableJobWorking = true;
    // The job reads this snapshot only and its result is published here, on
    // the main thread; a reply that arrives meanwhile starts a job of its
    // own.  [dc:awards-background-snapshot]
    const auto snapshot = _cache;
    // Taken on the main thread and handed to the job as a value, so the worker does not have to
    // read the server clock.
    const DateTime now = ApproximateServerTime();
    // Written by the work and read by the completion that follows it. The job never writes to
    // _showableAwards itself, which the screens may be reading at that time.
    auto result = std::make_shared<ShowableAwards>();
    const Engine::Ref<AwardsManager> self(this);
    OnWorker([snapshot, now, result] { *result = ShowableAwards::Compute(snapshot.get(), now); },
             [self, result] {
                 if (!self) return;
                 result->PublishInto(self->_showableAwards);
                 self->_showableJobWorking = false;
             });
}

// --- level and XP ---

AwardsManager::RecordPtr AwardsManager::CurrentLevel() const { return CurrentLevelOf(_cache.get()); }

// The first Incomplete level in ascending order; null when all levels are reached or no reply is
// held.
AwardsManager::RecordPtr AwardsManager::NextLevel() const {
    for (const auto& level : LevelAwards())
        if (level->Status == AchievementStatus::Incomplete) return level;
    return nullptr;
}

// Computes the level immediately on the calling thread, even when one is cached, unlike Level,
// which reuses the cached one.
void AwardsManager::ComputeLevel() { _level = ComputedLevel(_cache.get()); }

// Fills the cached level on first use after it was cleared. Whatever replaces _cache must also
// reset _level, or this would go on answering for the old reply. Before any reply the level is 1.
int AwardsManager::Level() const {
    if (!_level) _level = ComputedLevel(_cache.get());
    return _level.value_or(1);
}

// Looks up the level achievement that carries the current level number and returns its target
// quantity: at level 5 with a target of 1200 it gives 1200. It stays 0 when no achievement has
// that number, as before the first reply.
int AwardsManager::XpForCurrentLevel() const {
    const int level = Level();
    int xp = 0;
    for (const auto& achievement : LevelAwards()) {
        const auto metadata = AchievementExtensions::GetLevelAchievementMetadataDto(*achievement);
        if (metadata && metadata->Level == level) xp = achievement->MetricQuantity();
    }
    return xp;
}

// Gives 0 once the last level is reached, so a caller that divides by it has to test for that
// first.
int AwardsManager::XpForNextLevel() const {
    const auto next = NextLevel();
    return next ? next->MetricQuantity() : 0;
}

int AwardsManager::Xp() const {
    const auto progress = UserProgress();
    return progress ? progress->Stars : 0;
}

void AwardsManager::ComputeLevelAsync(std::function<void()> onComplete) {
    const auto snapshot = _cache;
    // Shared between the work, which fills it, and the completion, which reads it; it never points
    // at _level, so the worker does not touch the manager.
    auto level = std::make_shared<int>(1);
    const Engine::Ref<AwardsManager> self(this);
    OnWorker([snapshot, level] { *level = ComputedLevel(snapshot.get()); },
             [self, snapshot, level, onComplete = std::move(onComplete)] {
                 if (!self) return;
                 // Published only for the reply it was computed from, on the
                 // main thread.  [dc:awards-background-snapshot]
                 if (self->_cache == snapshot) self->_level = *level;
                 // Runs even when the result was dropped as outdated, because the callers' next
                 // steps, such as raising "Awards" or setting _awardsPopulated, must still happen.
                 if (onComplete) onComplete();
             });
}

// Announces the last level of the list only, but unlocks the frames of all of them and queues a
// claim for each: with levels 4 and 5 in that order, listeners hear of 5 and both are claimed.
void AwardsManager::LeveledUpProcess(const Records& completedLevels) {
    if (completedLevels.empty()) return;
    const auto& last = completedLevels.back();
    LeveledUpEvent event;
    event.LevelReached = LevelNumberOf(last);
    event.Achievement = last;
    DomainEvents::Raise(event);
    auto* unlocks = FindService<IVanityUnlocks>();
    if (unlocks) {
        // May be null when the commodities are not loaded. The loop then unlocks nothing, but the
        // claims below are queued all the same.
        const auto manifest = Commodities::Instance().CommodityManifest();
        auto* items = FindService<IVanityItemManager>();
        for (const auto& achievement : completedLevels) {
            if (!manifest || !achievement->AchievementRewards) continue;
            for (const auto& reward : *achievement->AchievementRewards) {
                if (!reward || !reward->CommodityKey()) continue;
                const auto commodity = manifest->GetCommodity(*reward->CommodityKey());
                // Only frames are unlocked here. A commodity without a category compares unequal
                // to Frames and is skipped, as are other kinds of reward.
                if (!commodity || commodity->CategoryKey != std::optional<std::string>(VanityDomains::Frames)) continue;
                unlocks->UnlockItemForLocalSession(
                    VanityDomains::Frames, items ? items->GetVanityItem(VanityDomains::Frames, *reward->CommodityKey()) : nullptr);
            }
        }
    }
    // Only queues the claims; OnFrame sends them later. Frames are thus unlocked for the session
    // before the server has confirmed anything.
    RecordAchievementCompletion(completedLevels);
    if (unlocks) unlocks->ClaimPendingVanityItemAchievements();
}

void AwardsManager::ShowLevelUpOverlay(int newLevel) {
    if (newLevel < 1) {
        ConsoleLog("This new level does not exist");
        return;
    }
    // The achievement is found by its exact title, in which two spaces stand before the number:
    // level 7 must be titled "Level  7". A different title text ends in the "Couldn't find"
    // message.
    const std::string title = "Level  " + std::to_string(newLevel);
    RecordPtr found;
    for (const auto& level : AwardsFilterBuilder().SetType(AchievementType::Level).Filter(_cache.get()))
        if (level->Title() == std::optional<std::string>(title)) found = level;
    if (!found) {
        ConsoleLog("Couldn't find the level");
        return;
    }
    // Raises the same event as a real level-up but queues no claim and unlocks nothing, so the
    // player's progress is not changed.
    LeveledUpEvent event;
    event.LevelReached = newLevel;
    event.Achievement = found;
    DomainEvents::Raise(event);
}

// --- counts and progress ---

int AwardsManager::CountReadyForCompletion() const {
    // Counts in the published showable list, not in _cache, so it changes only when a showable job
    // has finished. Goals marked ClientMarkedReadyForCompletion are not included.
    return static_cast<int>(std::count_if(_showableAwards.begin(), _showableAwards.end(), [](const auto& a) {
        return a->Status == AchievementStatus::ReadyForCompletion;
    }));
}

std::optional<std::map<int32_t, int32_t>> AwardsManager::GetAchievementProgressMap() const {
    // An empty list gives no map at all rather than an empty one, so callers can tell that there
    // is nothing to compare with yet.
    if (_showableAwards.empty()) return std::nullopt;
    std::map<int32_t, int32_t> progress;
    for (const auto& a : _showableAwards) progress[a->Id()] = static_cast<int32_t>(a->MetricProgress);
    return progress;
}

// Tells whether the new progress reaches the target, and marks the achievement ready only then.
// With a target of 10, a progress of 9 returns false and leaves the status alone; 10 returns true.
// A lower progress later does not take the status back.
bool AwardsManager::SetAchievementProgress(AchievementWithProgress& achievement, int progressQuantity) {
    achievement.MetricProgress = progressQuantity;
    if (achievement.MetricProgress < achievement.MetricQuantity()) return false;
    achievement.Status = AchievementStatus::ReadyForCompletion;
    return true;
}

std::string AwardsManager::GetMetricWithoutPrefix(const std::optional<std::string>& metric) {
    // The full qualification is needed: inside the class the bare name would find this method
    // again and recurse without end.
    return ::Zidavo::Client::GetMetricWithoutPrefix(metric);
}

// --- the claim queue ---

void AwardsManager::RecordAchievementCompletion(const RecordPtr& achievement) {
    // Restarting the timer postpones the whole queue, not just this claim. Nothing here removes
    // duplicates, so an achievement queued twice is sent twice.
    _recordAchievementQueue.push_back(achievement);
    _timeSinceLastAwardClaim = 0.0f;
}

void AwardsManager::RecordAchievementCompletion(const Records& achievements) {
    _recordAchievementQueue.insert(_recordAchievementQueue.end(), achievements.begin(), achievements.end());
    _timeSinceLastAwardClaim = 0.0f;
}

AwardsManager::Records AwardsManager::ReadyVanityMetaAchievements() const {
    const auto all = AllAwardsInProgress();
    AwardsFilterBuilder filter;
    // The builder is used twice with only the group changed, so status and type hold for the dice
    // as well. Frames come first in the result, then dice.
    filter.SetStatus(AchievementStatus::ReadyForCompletion)
        .SetType(AchievementType::MetaAchievement)
        .SetAchievementGroup(AchievementGroup::VanityFrames);
    auto ready = filter.Filter(all);
    const auto dice = filter.SetAchievementGroup(AchievementGroup::VanityDice).Filter(all);
    ready.insert(ready.end(), dice.begin(), dice.end());
    return ready;
}

// --- claim batches ---

void AwardsManager::RecordQueuedAchievementCompletion(const Records& achievements) {
    if (achievements.empty()) return;
    // Shared because the reply callback needs it again: it carries the achievements for a possible
    // second send and the level-up found in the reply.
    auto batch = std::make_shared<ClaimBatch>();
    batch->achievements = achievements;
    SendBatch(std::move(batch));
}

// Used for the first send and for the resend, so it clears what an earlier try left behind. The
// stamp is new each time: if A has stamp 1 and B has 2, a resent A gets 3, and its reply is still
// applied after B's.
void AwardsManager::SendBatch(std::shared_ptr<ClaimBatch> batch) {
    _timeSinceLastBatchSend = 0.0f;
    batch->levelUp = false;
    batch->completedLevels.clear();
    batch->stamp = ++_nextBatchStamp;
    // Stays false until the reply has been handled and the level computed, at the end of
    // OnClaimReply.
    _awardsPopulated = false;
    auto ids = RecordModel::MakeList<int32_t>();
    for (const auto& achievement : batch->achievements)
        if (achievement) ids->push_back(achievement->Id());
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // Treated as a failed reply. OnClaimReply then sends the batch once more, which comes back
    // here, and its resent mark ends the exchange on the second pass.
    if (!factory) {
        OnClaimReply(batch, nullptr, nullptr);
        return;
    }
    const Engine::Ref<AwardsManager> self(this);
    auto request = factory->CompleteAward(std::move(ids), [self, batch](const auto& error, const auto& reply) {
        if (self) self->OnClaimReply(batch, error, reply ? reply->Data : nullptr);
    });
    if (!request) return OnClaimReply(batch, nullptr, nullptr);
    Queue(std::move(request));
}

void AwardsManager::OnClaimReply(const std::shared_ptr<ClaimBatch>& batch, const std::shared_ptr<const Error>& error,
                                 RecordModel::Ptr<AchievementGetResponse> data) {
    // A reply counts as success only with a list of achievements, since that list is to replace
    // _cache below.
    const bool succeeded = !error && data && data->Achievements;
    if (!succeeded && !batch->resent) {
        // A lost claim would leave its cell claimed for good: the batch goes
        // out once more before it is given up.  [dc:awards-lost-claims]
        batch->resent = true;
        // The resent mark must be set before this call: without a request factory SendBatch calls
        // OnClaimReply again at once, and the two would go on calling each other.
        SendBatch(batch);
        return;
    }
    if (!succeeded) {
        // Holds the ids of the latest failed batch only, and is filled before "ClaimFailed" is
        // raised so that listeners can read it.
        _failedClaimIds.clear();
        for (const auto& achievement : batch->achievements)
            if (achievement) _failedClaimIds.push_back(achievement->Id());
        RaisePropertyChanged("ClaimFailed");
        RaiseAlert("Award not claimed", "The award could not be claimed. Please try again later.");
    }
    // An older batch's reply that comes after a later one's would bring back
    // an older state of the achievements (and the later reply's counts hold
    // its rewards already): it only reloads the inventory.
    // [dc:awards-overlapping-batches]
    const bool current = succeeded && batch->stamp > _appliedBatchStamp;
    if (succeeded) {
        // Has to run while the old _cache is still in place. The reply's own counts include these
        // rewards already, so crediting after the swap below would add the stars a second time.
        // The forced inventory reload then brings the server's amounts.
        if (current) CreditRewards(batch->achievements);
        if (auto* inventory = FindService<InventoryManager>()) inventory->ForceUpdate();
    }
    if (current) {
        _appliedBatchStamp = batch->stamp;
        // Taken before _cache is replaced, because afterwards the old statuses are gone and the
        // loop below could not tell which goals had been ready.
        const auto wasReady =
            AwardsFilterBuilder().SetType(AchievementType::Goal).SetStatus(AchievementStatus::ReadyForCompletion).Filter(_cache.get());
        _cache = std::move(data);
        _level.reset();
        // Goals the player saw ready stay claimable in the cells while the
        // server already counts them as claimed or reset.
        for (const auto& goal : AwardsFilterBuilder().SetType(AchievementType::Goal).Filter(_cache.get())) {
            if (goal->Status != AchievementStatus::Incomplete) continue;
            const bool seen = std::any_of(wasReady.begin(), wasReady.end(), [&](const auto& x) { return x->Id() == goal->Id(); });
            // The progress ordering ranks this status ahead of ReadyForCompletion, so such goals
            // move to the front within their type and scope.
            if (seen) goal->Status = AchievementStatus::ClientMarkedReadyForCompletion;
        }
        // Claimed rewards may themselves complete a level, which shows up as ready in this reply.
        // It is kept in the batch because LeveledUpProcess runs only after the new level is
        // computed.
        batch->completedLevels =
            AwardsFilterBuilder().SetType(AchievementType::Level).SetStatus(AchievementStatus::ReadyForCompletion).Filter(_cache.get());
        batch->levelUp = !batch->completedLevels.empty();
        const auto* unlocks = FindService<IVanityUnlocks>();
        Records vanity;
        // Achievements that award a die or frame are claimed without the player's doing, as soon
        // as a reply shows them ready. Without the unlocks service none is recognised and the list
        // stays empty.
        for (const auto& ready : AwardsFilterBuilder().SetStatus(AchievementStatus::ReadyForCompletion).Filter(_cache.get())) {
            const bool awards =
                unlocks && (unlocks->IsVanityDiceAwardingAchievement(*ready) || unlocks->IsVanityFramesAwardingAchievement(*ready));
            if (!awards) continue;
            vanity.push_back(ready);
            if (ready->AchievementRewards && !ready->AchievementRewards->empty() && ready->AchievementRewards->front())
                _queuedUnlockedVanityItems.push_back(
                    std::make_shared<VanityItem>(ready->AchievementRewards->front()->CommodityKey().value_or("")));
        }
        // With vanity claims or a level-up, another batch follows and its reply comes through here
        // again. The screens are therefore told only by a reply that leaves nothing more to claim
        // automatically, rather than once per step.
        if (!vanity.empty()) {
            RecordAchievementCompletion(vanity);
        } else if (!batch->levelUp) {
            const Engine::Ref<AwardsManager> self(this);
            StartRoutine(SetShowableAwards([self] {
                if (!self) return;
                self->RaisePropertyChanged("AwardCompleted");
                self->RaisePropertyChanged("Awards");
            }));
        }
    }
    const Engine::Ref<AwardsManager> self(this);
    // Runs after a final failure and for an outdated reply too; otherwise _awardsPopulated would
    // stay false after SendBatch cleared it. In those cases levelUp is still false and no level is
    // announced.
    ComputeLevelAsync([self, batch] {
        if (!self) return;
        self->_awardsPopulated = true;
        if (batch->levelUp) self->LeveledUpProcess(batch->completedLevels);
    });
}

void AwardsManager::CreditRewards(const Records& achievements) {
    // Without a held reply this is a fresh record that nobody else holds, so the star totals
    // written at the end go nowhere, while the inventory below is still adjusted.
    const auto awards = UserAwards();
    int32_t inInventory = awards->StarsInInventory;
    int32_t earned = awards->Stars;
    auto& inventory = Duvevoze::Client::Services::InventoryService::Instance();
    for (const auto& achievement : achievements) {
        if (!achievement || !achievement->AchievementRewards) continue;
        for (const auto& reward : *achievement->AchievementRewards) {
            if (!reward || !reward->CommodityKey() || !reward->Quantity()) continue;
            // Stars count twice over, as balance and as lifetime total: 10 held and 50 earned with
            // a reward of 5 become 15 and 55. They also go through the inventory adjustment below,
            // like any other commodity.
            if (*reward->CommodityKey() == "Stars") {
                inInventory += *reward->Quantity();
                earned += *reward->Quantity();
            }
            inventory.AdjustInventoryLocally(*reward->CommodityKey(), *reward->Quantity());
        }
    }
    awards->StarsInInventory = inInventory;
    awards->Stars = earned;
}

RecordModel::Ptr<UserAchievementsV4Dto> AwardsManager::UserAwards() const {
    // Never gives null, so callers can read the counts directly. IsEmpty is tested first because
    // it also covers a null _cache, which the second test would dereference.
    if (IsEmpty() || !_cache->UserAchievements) return std::make_shared<UserAchievementsV4Dto>();
    return _cache->UserAchievements;
}

bool AwardsManager::IsEmpty() const { return !_cache || !_cache->Achievements || _cache->Achievements->empty(); }

// --- the daily mark ---

void AwardsManager::LoadDailySeenMark() {
    // Without a data path or a storage worker the mark lives in memory only and starts unset with
    // each manager.
    if (IOUtility::PersistentDataPath().empty() || !LocalStorage::Worker()) return;
    const Engine::Ref<AwardsManager> self(this);
    LocalStorage::GetDataAsync(DailySeenPath(), [self](std::optional<std::vector<std::uint8_t>> bytes) {
        // If HasSeenDailyAchievements has set a mark while the file was being read, that mark is
        // the newer one and is kept.
        if (!self || !bytes || self->_dailySeen) return;
        int64_t ticks = 0;
        const char* begin = reinterpret_cast<const char*>(bytes->data());
        // The whole content has to be one number within DateTime's range. An empty file, trailing
        // characters or an overflowing number leave the mark unset, as if no day had been seen.
        const auto [end, fault] = std::from_chars(begin, begin + bytes->size(), ticks);
        if (fault == std::errc() && end == begin + bytes->size() && ticks >= DateTime::MinTicks &&
            ticks <= DateTime::MaxTicks)
            self->_dailySeen = DateTime(ticks, DateTimeKind::Utc);
    });
}

bool AwardsManager::HasSeenDailyAchievements() const {
    // True only when today is marked already, so that the day's toasts show
    // once and the mark is written on the day they show.  [dc:daily-seen-mark]
    const DateTime now = ApproximateServerTime();
    // A question that also changes the answer: asked at 23:50 for the first time that day it
    // returns false and sets the mark, at 23:55 it returns true, and at 00:05 false again. Days
    // are those of the server's clock, and callers should ask once per showing.
    if (_dailySeen && _dailySeen->Date() == now.Date()) return true;
    _dailySeen = now;
    if (!IOUtility::PersistentDataPath().empty() && LocalStorage::Worker()) {
        // The storage's object form holds records, not a bare date-time: the
        // mark is its ticks as text.  [dc:daily-seen-mark-text]
        const std::string text = std::to_string(now.Ticks());
        LocalStorage::SaveDataAsync(DailySeenPath(), std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    return false;
}

// --- a turn's completed achievements ---

void AwardsManager::HandleNewCompletedAchievements(
    const std::vector<RecordPtr>& achievementsCompleted,
    const RecordModel::Map<std::string, RecordModel::List<RecordModel::Ptr<RewardModel>>>& communityEventPvPRewards,
    bool shouldForceUpdate) {
    if (achievementsCompleted.empty()) return;
    if (shouldForceUpdate) UpdateAwards(true);
    const auto* unlocks = FindService<IVanityUnlocks>();
    // Dereferences its argument, so both loops below skip null entries before they call it.
    const auto awardsDie = [unlocks](const RecordPtr& a) {
        return unlocks && unlocks->IsVanityDiceAwardingAchievement(*a);
    };
    // Goes through all completed achievements, not just those that get a toast: with a cap of 3
    // and five completed, all five are checked for a claim and the first three for a toast.
    for (const auto& achievement : achievementsCompleted) {
        if (!achievement) continue;
        if (achievement->Scope() == AchievementScope::Daily || awardsDie(achievement)) RecordAchievementCompletion(achievement);
    }
    std::vector<std::shared_ptr<Toast>> toasts;
    const std::size_t shown = std::min<std::size_t>(achievementsCompleted.size(), MaxToastsPerTurn);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& achievement = achievementsCompleted[i];
        if (!achievement) continue;
        // A vanity die's toast delivers itself once its picture is ready.
        if (awardsDie(achievement)) {
            // The toaster is looked up when the toast is ready, not now, since the picture may
            // arrive on a later frame and the toaster may be gone by then.
            VanityItemUnlockedToast::Make(achievement.get(), VanityDomains::Dice, [](std::vector<std::shared_ptr<Toast>> ready) {
                if (auto* toaster = FindService<ToasterManager>()) toaster->Enqueue(ready);
            });
            continue;
        }
        // Achievements of any other scope take up a place under the cap but show no toast.
        const auto scope = achievement->Scope();
        if (scope == AchievementScope::Daily) toasts.push_back(std::make_shared<DailyAchievementToast>(*achievement));
        else if (scope == AchievementScope::Default || scope == AchievementScope::Seasonal)
            toasts.push_back(std::make_shared<AchievementToast>(achievement.get()));
    }
    auto* toaster = FindService<ToasterManager>();
    if (toaster) toaster->Enqueue(toasts);
    if (!communityEventPvPRewards) return;
    const auto* events = FindService<IProgressCommunityEvents>();
    std::vector<std::shared_ptr<Toast>> won;
    for (const auto& [key, rewards] : *communityEventPvPRewards) {
        // Without the community events port every entry is skipped here, so events is known to be
        // set where the toast is made below.
        const auto event = events ? events->GetEvent(key) : nullptr;
        if (!event || !rewards) continue;
        for (const auto& reward : *rewards)
            if (reward) won.push_back(events->CurrencyEarnedToast(*event, *reward));
    }
    if (toaster) toaster->Enqueue(won);
}

// --- developer command ---

std::vector<CommandHandlerAttribute> AwardsManager::Commands() {
    const Engine::Ref<AwardsManager> self(this);
    return {{"levelup", "Show the level-up of a level: levelup N", [self](CommandHandlerAttribute::Args args) {
                 if (!self) return;
                 int level = 0;
                 const bool number = args.size() == 1 &&
                                     std::from_chars(args[0].data(), args[0].data() + args[0].size(), level).ec == std::errc();
                 if (!number) return ConsoleLog("Usage: levelup N");
                 // The local subscription picks up the event that ShowLevelUpOverlay raises during
                 // the call, so the console can report what listeners were told. It stays empty
                 // when the level was not found, for which a message has already been printed.
                 std::optional<LeveledUpEvent> heard;
                 auto listen = DomainEvents::Subscribe<LeveledUpEvent>([&heard](const LeveledUpEvent& e) { heard = e; });
                 self->ShowLevelUpOverlay(level);
                 if (heard)
                     ConsoleLog("Level up: level " + std::to_string(heard->LevelReached) + " (" +
                                heard->Achievement->Title().value_or("") + ")");
                 ConsoleLog("Level " + std::to_string(self->Level()) + ", XP " + std::to_string(self->Xp()) + " of " +
                            std::to_string(self->XpForNextLevel()) + " for the next level");
             }}};
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// Answers null when the awards menu is not registered, so callers must test the result. The menu
// returned is the registered one and is not owned by the caller.
KivoGUI::ViewModel* AwardsManager::OpenDiceMenu(bool checkFtue) {
    if (!CommonServiceFactory::ServiceExists<AwardsMenuViewModel>()) return nullptr;
    auto& menu = CommonServiceFactory::GetService<AwardsMenuViewModel>();
    menu.OpenDiceMenu(checkFtue);
    return &menu;
}

}  // namespace Zidavo::Client
