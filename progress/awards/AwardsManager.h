#pragma once
// AwardsManager: the player's achievements ("awards"). It keeps the manifest
// of achievement definitions (in memory and in the disk cache, with its
// version), the last achievements reply with the player's progress, the list
// the screens show, and the level and XP derived from the level achievements.
// It refreshes once the services library, the login and the games summaries
// are ready, and then whenever asked (not more often than every 30 minutes
// unless forced); it raises LeveledUpEvent when level achievements are ready
// to be claimed and "Awards" when a reply has been processed.
//
// Sorting, grouping and the level computation run on the background worker
// on a snapshot of the reply; their results are published on the main
// thread, so the main thread never sees a half-built list.
//
// Claims are batched: a claim queued with RecordAchievementCompletion goes
// out once no claim has been queued for a second and the previous batch left
// at least three seconds ago. A claim reply credits the batch's rewards on the
// device, reloads the inventory, replaces the cached achievements, and claims
// the level and vanity achievements it made ready in a following batch.
//
// Developer command (outside release builds): "levelup N" shows the level-up
// of level N as the overlay would receive it.
//
// A registered singleton (created by the start-up), alive for the whole
// process. Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/values/DateTime.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/HeaderPorts.h"
#include "games/ports/GamesFeaturePorts.h"
#include "progress/awards/ShowableAwards.h"
#include "records/local/PlayerLevelSource.h"
#include "records/envelope/Error.h"
#include "records/progress/AchievementRecords.h"
#include "services/storage/CacheKey.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "vanity/VanityPorts.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class AwardsManager : public PropertyNotifyingComponent,
                      public LocalDtos::IPlayerLevelSource,
                      public IPlayerLevel,
                      public IStoreAwards,
                      public IHeaderAwards,
                      public IDailyAwards,
                      public IVanityAwards,
                      public IGameAwards,
                      public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(AwardsManager, PropertyNotifyingComponent)
public:
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;
    using Records = std::vector<RecordPtr>;
    using Definitions = std::vector<RecordModel::Ptr<Duvevoze::Common::Achievement>>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr int64_t MinMinutesToRefreshAwards = 30;
    static constexpr float MinWaitAwardClaimBatching = 1.0f;
    static constexpr float MinWaitAwardBatchSend = 3.0f;
    static constexpr std::size_t MaxToastsPerTurn = 3;
    static constexpr int ActiveGoalsAmount = ShowableAwards::ActiveGoalsAmount;
    static const Duvevoze::Client::Services::CacheKey& ManifestVersionKey();
    static const Duvevoze::Client::Services::CacheKey& ManifestDataKey();
    static constexpr const char* DailySeenFileName = "DailyAchievementSeenCache-v2.dat";

    static void Describe(Engine::ClassBuilder<AwardsManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default;
    // none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the start may refresh (services, login and games summaries by
    // default; none restores it).
    static void SetReadyTest(std::function<bool()> test);

    // --- refresh ---
    void UpdateAwards(bool force) override;
    bool AwardsPopulated() const override { return _awardsPopulated; }
    bool PopulateInProgress() const override { return _populateAwardsInProgress || _populateAwardManifestInProgress; }
    // An achievements reply (or its failure) has come back at least once.
    bool HasAnswered() const { return _answered; }
    // Server time at which the last refresh started (the minimum before the first).
    Duvevoze::Common::DateTime LastUpdate() const { return _lastUpdate; }

    // --- the data ---
    RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> UserProgress() const;
    Definitions AllAwards() const override;
    void SetAllAwards(Definitions awards);
    Records AllAwardsInProgress() const override;
    Records MetaAwards() const;
    Records DailyAwards() const override;
    Records LevelAwards() const;
    const Records& ShowableAwardsList() const { return _showableAwards; }
    // Rebuilds the showable list on the background worker, then calls onComplete.
    Engine::Routine SetShowableAwards(std::function<void()> onComplete);

    // --- level and XP ---
    RecordPtr CurrentLevel() const;
    RecordPtr NextLevel() const;
    int Level() const override;
    int XpForCurrentLevel() const;
    int XpForNextLevel() const;
    // The player's XP: the stars of the progress record (0 without one).
    int Xp() const;
    void ComputeLevel();
    void ComputeLevelAsync(std::function<void()> onComplete);
    void LeveledUpProcess(const Records& completedLevels);
    void ShowLevelUpOverlay(int newLevel);

    // --- counts and progress ---
    int CountReadyForCompletion() const override;
    std::optional<std::map<int32_t, int32_t>> GetAchievementProgressMap() const;
    bool SetAchievementProgress(Duvevoze::Common::AchievementWithProgress& achievement, int progressQuantity);
    static std::string GetMetricWithoutPrefix(const std::optional<std::string>& metric);

    // --- the claim queue and vanity unlocks ---
    void RecordAchievementCompletion(const RecordPtr& achievement);
    void RecordAchievementCompletion(const Records& achievements) override;
    const Records& RecordAchievementQueue() const { return _recordAchievementQueue; }
    // Sends one claim batch of these achievements now (the per-frame step
    // sends the queue with it); an empty list sends nothing.
    void RecordQueuedAchievementCompletion(const Records& achievements);
    // The progress record of the cached reply, or a new empty record (not
    // stored) when IsEmpty.
    RecordModel::Ptr<Duvevoze::Common::UserAchievementsV4Dto> UserAwards() const;
    // No reply is cached, or the cached reply holds no achievement.
    bool IsEmpty() const;
    // The ids of the claims given up (failed, and failed again when sent once
    // more); announced as "ClaimFailed" so that cells can be claimed again.
    const std::vector<int32_t>& FailedClaimIds() const { return _failedClaimIds; }
    std::vector<std::shared_ptr<VanityItem>> QueuedUnlockedVanityItems() const override { return _queuedUnlockedVanityItems; }
    void ClearQueuedUnlockedVanityItems() override { _queuedUnlockedVanityItems.clear(); }
    Records ReadyVanityMetaAchievements() const override;
    KivoGUI::ViewModel* OpenDiceMenu(bool checkFtue) override;

    // True when today's daily achievements were already marked seen; on a
    // new day marks them and answers false (so their toasts show once a day).
    bool HasSeenDailyAchievements() const override;

    // The achievements a turn reply reports as completed: a forced refresh
    // when asked for, the daily and vanity-die ones queued for claiming, and
    // the toasts of the first three (daily, or default and seasonal ones).
    void HandleNewCompletedAchievements(
        const std::vector<RecordPtr>& achievementsCompleted,
        const RecordModel::Map<std::string, RecordModel::List<RecordModel::Ptr<Duvevoze::Common::RewardModel>>>&
            communityEventPvPRewards,
        bool shouldForceUpdate) override;

    Engine::Subscription ListenOnPropertyChanged(Handler handler) override {
        return PropertyNotifyingComponent::ListenOnPropertyChanged(std::move(handler));
    }
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    // A claim batch in flight, from its sending until its reply is handled.
    struct ClaimBatch {
        Records achievements;
        Records completedLevels;
        bool levelUp = false;
        // Taken when sent: a reply is applied only when no later batch's reply was.
        uint64_t stamp = 0;
        bool resent = false;
    };
    void SendBatch(std::shared_ptr<ClaimBatch> batch);
    void OnClaimReply(const std::shared_ptr<ClaimBatch>& batch, const std::shared_ptr<const Duvevoze::Common::Error>& error,
                      RecordModel::Ptr<Duvevoze::Common::AchievementGetResponse> data);
    void CreditRewards(const Records& achievements);
    Engine::Routine StartUp();
    void PopulateFromServer();
    void StartShowableJob();
    void OnAchievementsReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                             RecordModel::Ptr<Duvevoze::Common::AchievementGetResponse> data);
    void OnManifestReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                         RecordModel::Ptr<Duvevoze::Common::AchievementManifestResponseV2> data);
    void LoadDailySeenMark();

    RecordModel::Ptr<Duvevoze::Common::AchievementGetResponse> _cache;
    mutable Definitions _awards;
    Records _showableAwards;
    Duvevoze::Common::DateTime _lastUpdate;
    bool _populateAwardsInProgress = false;
    bool _populateAwardManifestInProgress = false;
    bool _awardsPopulated = false;
    bool _answered = false;
    mutable std::optional<int> _level;
    bool _showableJobWorking = false;
    Records _recordAchievementQueue;
    float _timeSinceLastAwardClaim = 0.0f;
    float _timeSinceLastBatchSend = 0.0f;
    std::vector<std::shared_ptr<VanityItem>> _queuedUnlockedVanityItems;
    uint64_t _nextBatchStamp = 0;
    uint64_t _appliedBatchStamp = 0;
    std::vector<int32_t> _failedClaimIds;
    mutable std::optional<Duvevoze::Common::DateTime> _dailySeen;
};

}  // namespace Zidavo::Client
