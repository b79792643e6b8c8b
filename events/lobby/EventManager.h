#pragma once
// EventManager: the client's owner of the event lobby (the promoted events
// and the marquee banners) and of the reward inbox (prizes waiting to be
// claimed, the payouts of finished games among them). It fetches both lists,
// keeps them in memory and in one cache file each ("Events-v3.dat",
// "UnclaimedRewards-v3.dat"), keeps each list's version in the preferences
// ("Events.Version", "Rewards.Version"), maps finished games to their
// payouts, claims rewards and, after a claim, refreshes what the claim
// changed (inventory, scratch cards, awards, vanity items, the inbox).
//
//   auto& events = CommonServiceFactory::GetService<EventManager>();
//   events.ClaimReward(rewardId, [] { /* after the inbox came back */ });
//   events.ListenOnPropertyChanged([](const std::string& name) { if (name == "Rewards") ...; });
//
// Announces "Events", "Marquees", "Rewards", "UnclaimedTournamentLobbyRewardCount"
// and "HasUnclaimedRewards". The lower layers reach it through their ports
// (the games list, the end-of-game overlay, the board's popups, the lobby),
// which it registers itself under when it is created.
//
// A reward id is claimed once per session: a claim of an id that is in flight
// joins it, one of an id already claimed completes at once, and the payouts of
// one game run their follow-ups once, after the last claim. One event-lobby
// request is in flight at a time; a refresh asked meanwhile is answered by it.
// Signing out empties the lists, forgets the versions and deletes both files.
//
// A registered singleton, alive for the whole process. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/LobbyPanels.h"
#include "games/ports/AwardsEventPorts.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/events/EventRecords.h"
#include "records/rewards/RewardRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

using EventPtr = Ptr<Duvevoze::Common::EventModel>;
using RewardEntryPtr = Ptr<Duvevoze::Common::RewardInboxEntryModel>;

class EventManager : public PropertyNotifyingComponent,
                     public IGameRewardsInbox,
                     public IEndOfGameRewardInbox,
                     public IEventRewards,
                     public IMenuEvents,
                     public IMenuEventRewards,
                     public IAwardsEventRewards {
    ENGINE_CLASS(EventManager, PropertyNotifyingComponent)
public:
    using Completion = std::function<void()>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static constexpr const char* CachedEventsFilename = "Events-v3.dat";
    static constexpr const char* CachedRewardsFilename = "UnclaimedRewards-v3.dat";
    static constexpr const char* EventsVersionKey = "Events.Version";
    static constexpr const char* RewardsVersionKey = "Rewards.Version";

    static void Describe(Engine::ClassBuilder<EventManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default;
    // none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the player is ready to play (the authentication manager's
    // answer by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);
    // The cache file's path in the persistent data folder.
    static std::string CacheFilePath(const std::string& fileName);

    // --- The event lobby ---------------------------------------------------
    void UpdateEvents();
    std::vector<EventPtr> Events() const;
    bool HasEvents() const { return !_events.empty(); }
    std::vector<MarqueePtr> Marquees() const override;
    bool HasMarquees() const override { return !_marquees.empty(); }
    bool EventsReady() const { return _eventsReady; }
    const EventPtr& CurrentEvent() const { return _currentEvent; }
    void SetCurrentEvent(EventPtr event) { _currentEvent = std::move(event); }
    // Shows the details screen of the event, once the lobby's first reply is in.
    void OpenEventDetails(const EventPtr& event);
    const std::optional<std::string>& CachedEventsVersion() const { return _eventsVersion; }

    // --- The reward inbox --------------------------------------------------
    void UpdateRewards(Completion onComplete) override;
    void UpdateRewards() override { UpdateRewards(nullptr); }
    std::vector<RewardEntryPtr> UnclaimedRewardList() const;
    bool HasUnclaimedRewards() const { return !_rewards.empty(); }
    int UnclaimedTournamentLobbyRewardCount() const { return static_cast<int>(_rewards.size()); }
    bool RewardsReady() const { return _rewardsReady; }
    const std::optional<std::string>& CachedRewardsVersion() const { return _rewardsVersion; }
    // The reward ids waiting for the game's payout, in the inbox's order.
    std::vector<std::string> UnclaimedGameRewards(const std::string& gameId) const;
    bool IsUnclaimedGame(const std::string& gameId) const override;

    // --- Claims --------------------------------------------------------------
    void ClaimReward(const std::string& rewardId, Completion onComplete);
    void ClaimRewardsForGameId(const std::string& gameId) override;
    void ClaimRewardsForGameId(const std::string& gameId, const RecordModel::List<std::string>& rewardIds);
    // The id was claimed (its reply came) or its claim is on the way.
    bool IsClaimedOrClaiming(const std::string& rewardId) const { return _claims.count(rewardId) > 0; }

    // --- Ports ---------------------------------------------------------------
    Duvevoze::Common::List<RewardEntryPtr> UnclaimedRewards() const override;
    INotifyPropertyChanged& Notifier() override { return *this; }
    std::vector<int32_t> EventIds() const override;
    void OpenEventDetails(int32_t eventId) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct ClaimState;
    struct ClaimBatch;

    Engine::Routine StartUp();
    void ApplyEvents(const Duvevoze::Common::EventsResponse& record);
    void ApplyRewards(const Duvevoze::Common::UnclaimedRewardsResponse& record);
    void AnnounceEvents();
    void AnnounceRewards();
    void HandleEventsReply(const std::shared_ptr<Duvevoze::Common::EventsResponse>& data);
    // Claims every id of the list (those not claimed yet), runs the
    // follow-ups once after the last reply, then `onComplete`.
    void ClaimAll(const std::vector<std::string>& rewardIds, Completion onComplete);
    void HandleClaimReply(const std::shared_ptr<ClaimBatch>& batch, const std::string& rewardId, bool claimed);
    void RunFollowUps(const std::shared_ptr<ClaimBatch>& batch);
    Engine::Routine RefreshScratchersOnceDecided();
    void ForgetGame(const std::string& gameId);
    void SignedOut();

    // Enumerated in the order of first insertion since the last clear.
    std::vector<std::pair<int32_t, EventPtr>> _events;
    std::vector<std::pair<int32_t, MarqueePtr>> _marquees;
    std::vector<std::pair<std::string, RewardEntryPtr>> _rewards;
    std::vector<std::pair<std::string, std::vector<std::string>>> _gameRewards;
    EventPtr _currentEvent;
    std::optional<std::string> _eventsVersion;
    std::optional<std::string> _rewardsVersion;
    bool _eventsReady = false;
    bool _rewardsReady = false;
    bool _started = false;
    bool _eventsInFlight = false;
    // Every id claimed or on the way, with the callers of a claim in flight.
    std::map<std::string, std::shared_ptr<ClaimState>> _claims;
    // Told apart from the replies of requests made before a sign-out.
    int _session = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The events library's classes created by name (the registered singletons).
void RegisterEventTypes();

}  // namespace Zidavo::Client
