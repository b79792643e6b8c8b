/*
 * Holds the signed-in player's events, marquee banners and unclaimed rewards, and keeps them in
 * step with the server. Start-up waits for the services and the player, loads the lists cached on
 * disk, then asks the server with the version of what it holds. Accepted replies replace the lists
 * in memory, are saved for the next start and are announced by property name. A session number,
 * raised at each sign-out, marks replies and file reads that belong to an earlier account. Signing
 * out empties lists, versions and files together, and the next sign-in asks again.
 */
#include "events/lobby/EventManager.h"

#include <algorithm>
#include <filesystem>

#include "accounts/PlayerReadiness.h"
#include "core/collections/DictionaryExtensions.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "events/lobby/EventManagerSupport.h"
#include "gameplay/ports/Registry.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "services/net/RequestRoad.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::IOUtility;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DictionaryExtensions;
using Duvevoze::Common::EventsResponse;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::UnclaimedRewardsResponse;
using Modules::Networking::DiceNetworkRequestFactory;
using EventsReply = std::shared_ptr<Duvevoze::Common::Response<EventsResponse>>;
using InboxReply = std::shared_ptr<Duvevoze::Common::Response<UnclaimedRewardsResponse>>;

namespace {

// One road for every request sent from here, made on first use. It belongs to no manager instance,
// so SetRequestQueue can set the queue before a manager exists and the setting outlives it.
Duvevoze::Client::Services::RequestRoad& EventRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// Starts with PlayerReadyToPlay as its test; SetReadyToPlayTest swaps it. StartUp fetches the
// check anew at each poll, so a test set during the wait still counts.
ReadyCheck& EventReady() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

DiceNetworkRequestFactory* Factory() { return FindService<DiceNetworkRequestFactory>(); }

Engine::PlayerPrefs* EventPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

std::optional<std::string> StoredVersion(const char* key) {
    Engine::PlayerPrefs* prefs = EventPrefs();
    // A missing key reads as no version, which is kept apart from a stored empty one.
    if (!prefs || !prefs->HasKey(key)) return std::nullopt;
    return prefs->GetString(key);
}

void StoreVersion(const char* key, const std::optional<std::string>& version) {
    Engine::PlayerPrefs* prefs = EventPrefs();
    if (!prefs) return;
    // No version removes the key, so StoredVersion reads back none and not an empty text.
    if (version) prefs->SetString(key, *version);
    else prefs->DeleteKey(key);
}

}  // namespace

// The way into the shared road for code outside this file's anonymous namespace; the manager's own
// requests use it too.
void QueueEventRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    EventRoad().Send(std::move(request));
}

void EventManager::Describe(Engine::ClassBuilder<EventManager>& c) {
    // "Events", "Marquees" and "Rewards" are raised as notices further down but are not properties
    // here; a listener reads those lists through the C++ getters.
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Property("HasEvents", &EventManager::HasEvents)
        .Property("HasMarquees", &EventManager::HasMarquees)
        .Property("EventsReady", &EventManager::EventsReady)
        .Property("RewardsReady", &EventManager::RewardsReady)
        .Property("HasUnclaimedRewards", &EventManager::HasUnclaimedRewards)
        .Property("UnclaimedTournamentLobbyRewardCount", &EventManager::UnclaimedTournamentLobbyRewardCount);
}

void EventManager::SetRequestQueue(RequestQueue queue) { EventRoad().Set(std::move(queue)); }

void EventManager::SetReadyToPlayTest(std::function<bool()> test) { EventReady().SetTest(std::move(test)); }

std::string EventManager::CacheFilePath(const std::string& fileName) {
    std::filesystem::path folder = IOUtility::PersistentDataPath();
    // The engine's data folder steps in only when the storage service has none. With neither, the
    // path is the bare file name.
    if (folder.empty())
        if (Engine::World* world = Engine::World::Current()) folder = world->GetApplication().PersistentDataPath();
    return (folder / fileName).string();
}

void EventManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // The one object answers under its own type and six interfaces, so callers can ask for just
    // the part they use. Each registration here needs its counterpart in OnTeardown.
    CommonServiceFactory::Register<EventManager>(*this);
    CommonServiceFactory::Register<IGameRewardsInbox>(*this);
    CommonServiceFactory::Register<IEndOfGameRewardInbox>(*this);
    CommonServiceFactory::Register<IEventRewards>(*this);
    CommonServiceFactory::Register<IMenuEvents>(*this);
    CommonServiceFactory::Register<IMenuEventRewards>(*this);
    CommonServiceFactory::Register<IAwardsEventRewards>(*this);
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
        [self = Engine::Ref<EventManager>(this)](const auto&) {
            // The subscription holds a reference that is tested before use, as a notice may find
            // the manager gone.
            if (self) self->SignedOut();
        });
    // The next account's lists, once the start-up has read the files.
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>(
        [self = Engine::Ref<EventManager>(this)](const auto&) {
            // A sign-in before start-up has finished needs nothing here: StartUp asks for both
            // lists itself once the player is ready.
            if (!self || !self->_started) return;
            self->UpdateRewards(nullptr);
            self->UpdateEvents();
        });
}

void EventManager::OnTeardown() {
    // The subscriptions go first, so no sign-in or sign-out reaches a manager that is already
    // partly unregistered. The registrations then go in the reverse order of OnCreated.
    _onLoggedOut = {};
    _onLoggedIn = {};
    CommonServiceFactory::Unregister<IAwardsEventRewards>(*this);
    CommonServiceFactory::Unregister<IMenuEventRewards>(*this);
    CommonServiceFactory::Unregister<IMenuEvents>(*this);
    CommonServiceFactory::Unregister<IEventRewards>(*this);
    CommonServiceFactory::Unregister<IEndOfGameRewardInbox>(*this);
    CommonServiceFactory::Unregister<IGameRewardsInbox>(*this);
    CommonServiceFactory::Unregister<EventManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void EventManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine EventManager::StartUp() {
    // Both conditions must hold in the same poll. The services are tested first, so the player is
    // not asked about before they are up.
    auto ready = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized() && EventReady()(); });
    co_await ready;
    // Has to be set before the reads below, since UpdateRewards turns away any call made earlier.
    _started = true;
    _rewardsVersion = StoredVersion(RewardsVersionKey);
    _eventsVersion = StoredVersion(EventsVersionKey);
    const Engine::Ref<EventManager> self(this);
    // Both callbacks compare this number with the current one. If a read starts in session 3 and
    // the player signs out, the session becomes 4, and the old account's file is neither applied
    // nor followed by a request.
    const int session = _session;
    // The request waits for the file, so the cached inbox can be shown first and the request
    // carries the version that ApplyRewards took from it.
    LocalStorage::GetObjectAsync<UnclaimedRewardsResponse>(
        CacheFilePath(CachedRewardsFilename), [self, session](std::shared_ptr<UnclaimedRewardsResponse> cached) {
            if (!self || self->_session != session) return;
            if (cached) self->ApplyRewards(*cached);
            self->UpdateRewards(nullptr);
        });
    LocalStorage::GetObjectAsync<EventsResponse>(
        CacheFilePath(CachedEventsFilename), [self, session](std::shared_ptr<EventsResponse> cached) {
            if (!self || self->_session != session) return;
            // The stored version stands for lists held in memory: without the
            // file the lists are empty, so the server must send them whole.
            // [dc:events-version-without-file]
            if (cached) self->ApplyEvents(*cached);
            else self->_eventsVersion.reset();
            self->UpdateEvents();
        });
}

// ---- the event lobby ----

void EventManager::ApplyEvents(const EventsResponse& record) {
    // Version and lists change together, in memory and in the preferences, because the next
    // request sends the version as a statement of what is held.
    _eventsVersion = record.Version;
    StoreVersion(EventsVersionKey, _eventsVersion);
    // The record replaces the lists and is not merged into them: a list missing from it ends up
    // empty, and null entries are skipped.
    _events.clear();
    _marquees.clear();
    if (record.Events)
        for (const auto& event : *record.Events)
            if (event) DictionaryExtensions::Put(_events, event->Id, event);
    if (record.Marquees)
        for (const auto& marquee : *record.Marquees)
            if (marquee) DictionaryExtensions::Put(_marquees, marquee->Id, marquee);
    AnnounceEvents();
}

void EventManager::AnnounceEvents() {
    RaisePropertyChanged("Events");
    RaisePropertyChanged("Marquees");
}

void EventManager::UpdateEvents() {
    auto* factory = Factory();
    // One request at a time: a refresh asked meanwhile is answered by its reply.
    // [dc:events-one-request]
    if (!factory || _eventsInFlight) return;
    _eventsInFlight = true;
    const Engine::Ref<EventManager> self(this);
    const int session = _session;
    QueueEventRequest(factory->GetEvents(
        _eventsVersion, [self, session](const auto& error, const EventsReply& reply) {
            if (!self) return;
            // Cleared before any test that can return. Were it left set after an error or a reply
            // for an old session, UpdateEvents would never send another request.
            self->_eventsInFlight = false;
            if (self->_session != session) return;
            // An error can come from the call itself or inside the reply; the call's own is
            // reported first. In both cases the lists held so far stay as they are.
            if (error || (reply && reply->Error)) {
                const auto& failure = error ? error : reply->Error;
                return EventsLog(LogLevel::Warn, "Failed to get events for user: " + ErrorText(failure));
            }
            if (!reply || !reply->Data) return EventsLog(LogLevel::Warn, "Null response for GetEvents");
            self->HandleEventsReply(reply->Data);
        }));
}

void EventManager::HandleEventsReply(const std::shared_ptr<EventsResponse>& data) {
    // An equal version means the lists held are current: with "7" held, a reply of "7" changes and
    // saves nothing, while "8" replaces the lists and the file.
    if (data->Version != _eventsVersion) {
        ApplyEvents(*data);
        LocalStorage::SaveObjectAsync(CacheFilePath(CachedEventsFilename), data);
    }
    // Set for an unchanged version as well, as the server has now confirmed the lists. Until then
    // OpenEventDetails ignores taps, even on events loaded from the cache.
    _eventsReady = true;
    AnnounceEvents();
}

std::vector<EventPtr> EventManager::Events() const {
    std::vector<EventPtr> events;
    for (const auto& [id, event] : _events) events.push_back(event);
    return events;
}

std::vector<MarqueePtr> EventManager::Marquees() const {
    std::vector<MarqueePtr> marquees;
    for (const auto& [id, marquee] : _marquees) marquees.push_back(marquee);
    return marquees;
}

std::vector<int32_t> EventManager::EventIds() const {
    std::vector<int32_t> ids;
    for (const auto& [id, event] : _events) ids.push_back(id);
    return ids;
}

// Finds the event by id and passes it to the overload below. An unknown id opens nothing and
// leaves the current event alone.
void EventManager::OpenEventDetails(int32_t eventId) {
    for (const auto& [id, event] : _events)
        if (id == eventId) return OpenEventDetails(event);
}

void EventManager::OpenEventDetails(const EventPtr& event) {
    if (!_eventsReady) return;
    // Stored before the push, because the details screen reads CurrentEvent when it is activated
    // and is given the event in no other way.
    _currentEvent = event;
    auto* views = FindService<KivoGUI::Views>();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    // Both the registered screen and the view stack are needed; with either missing, nothing is
    // pushed though the current event has changed.
    KivoGUI::ViewModel* details = views ? EventDetailsView(*views) : nullptr;
    if (stack && details) stack->Push(details, /*isIsolated=*/false, /*allowBack=*/true);
}

// ---- the reward inbox ----

void EventManager::ApplyRewards(const UnclaimedRewardsResponse& record) {
    _rewardsVersion = record.Version;
    StoreVersion(RewardsVersionKey, _rewardsVersion);
    // Both inboxes are built anew from the record. The claims are left alone, since the loop below
    // needs them to hold back entries already being claimed.
    _rewards.clear();
    _gameRewards.clear();
    if (record.UnclaimedRewards)
        for (const auto& entry : *record.UnclaimedRewards) {
            if (!entry) continue;
            const std::string id = entry->RewardId.value_or("");
            // A claim on its way (or made) is not offered again while the
            // server's list still holds it. [dc:events-claim-once]
            if (IsClaimedOrClaiming(id)) continue;
            // The reading decides where an entry goes: an ordinary one into the reward list, one
            // for a game into that game's group, a refused one nowhere. Only a reading for a game
            // has its GameId used, and it must carry one.
            const PayoutReading payout = ReadPayout(*entry);
            switch (payout.Kind) {
            case PayoutReading::Ordinary:
                DictionaryExtensions::Put(_rewards, id, entry);
                break;
            case PayoutReading::Refused:
                break;
            case PayoutReading::ForGame: {
                // Every payout of a game is kept, all claimed together.
                // [dc:events-payouts-per-game]
                auto found = std::find_if(_gameRewards.begin(), _gameRewards.end(),
                                          [&](const auto& game) { return game.first == *payout.GameId; });
                // The first payout of a game opens its group, later ones join it, and an id
                // already there is not added twice. Payouts r1, r2 and again r1 for game g give
                // one group, g with r1 and r2.
                if (found == _gameRewards.end()) _gameRewards.push_back({*payout.GameId, {id}});
                else if (std::find(found->second.begin(), found->second.end(), id) == found->second.end())
                    found->second.push_back(id);
                break;
            }
            }
        }
    RaisePropertyChanged("Rewards");
}

void EventManager::AnnounceRewards() {
    // Tells of the count and the flag as well, which the notice at the end of ApplyRewards leaves
    // out. SignedOut uses it too, after emptying the lists.
    RaisePropertyChanged("Rewards");
    RaisePropertyChanged("UnclaimedTournamentLobbyRewardCount");
    RaisePropertyChanged("HasUnclaimedRewards");
    RaisePropertyChanged("Rewards");
}

void EventManager::UpdateRewards(Completion onComplete) {
    auto* factory = Factory();
    // Before the start-up wait has ended there is no player to ask for: the
    // caller (the end of a local game's overlay) goes on at once.
    // [dc:events-inbox-before-start]
    if (!factory || !_started) {
        // The completion may be null. When given, it is called once on each path, here or at the
        // end of the reply, so a caller waiting on it can go on.
        if (onComplete) onComplete();
        return;
    }
    const Engine::Ref<EventManager> self(this);
    const int session = _session;
    QueueEventRequest(factory->GetUnclaimedRewards(
        _rewardsVersion, [self, session, onComplete](const auto& error, const InboxReply& reply) {
            // The tests run from the outside in: error, missing reply, missing data, then whether
            // manager and session still fit. Only the last branch touches the inbox, so a failure
            // leaves the held rewards in place.
            if (error || (reply && reply->Error)) {
                EventsLog(LogLevel::Error, "Failed to get rewards for user: " + ErrorText(error ? error : reply->Error));
            } else if (!reply) {
                EventsLog(LogLevel::Error, "Null response for GetUnclaimedRewards");
            } else if (!reply->Data) {
                EventsLog(LogLevel::Warn, "Null data for GetUnclaimedRewards");
            } else if (self && self->_session == session) {
                // An inbox asked for before a sign-out is the last account's.
                self->ApplyRewards(*reply->Data);
                // Saved only after the session test, so a late reply cannot write the last
                // account's inbox back to the file that SignedOut deleted.
                LocalStorage::SaveObjectAsync(CacheFilePath(CachedRewardsFilename), reply->Data);
                self->_rewardsReady = true;
                self->AnnounceRewards();
            }
            // Stands outside the branches on purpose of the caller's wait: it runs after an error,
            // for an outdated session and even when the manager is gone.
            if (onComplete) onComplete();
        }));
}

std::vector<RewardEntryPtr> EventManager::UnclaimedRewardList() const {
    std::vector<RewardEntryPtr> rewards;
    for (const auto& [id, entry] : _rewards) rewards.push_back(entry);
    return rewards;
}

// The same entries as UnclaimedRewardList in the records' shared list type. An empty inbox gives
// an empty list and not a null one.
Duvevoze::Common::List<RewardEntryPtr> EventManager::UnclaimedRewards() const {
    auto list = std::make_shared<RecordModel::ListOf<RewardEntryPtr>>();
    for (const auto& [id, entry] : _rewards) list->push_back(entry);
    return list;
}

// Gives the ids of every payout held for the game, so they can be claimed together; a game without
// any gives an empty list.
std::vector<std::string> EventManager::UnclaimedGameRewards(const std::string& gameId) const {
    for (const auto& [game, ids] : _gameRewards)
        if (game == gameId) return ids;
    return {};
}

bool EventManager::IsUnclaimedGame(const std::string& gameId) const {
    return std::any_of(_gameRewards.begin(), _gameRewards.end(), [&](const auto& game) { return game.first == gameId; });
}

void EventManager::ForgetGame(const std::string& gameId) {
    // Drops the game's whole group of payout ids. The ordinary rewards and the claims are not
    // touched.
    std::erase_if(_gameRewards, [&](const auto& game) { return game.first == gameId; });
}

// ---- signing out ----

void EventManager::SignedOut() {
    // The next account must not see this one's lists. [dc:events-sign-out]
    ++_session;
    // With the session number already raised, replies still under way no longer match and cannot
    // refill what is emptied here.
    _events.clear();
    _marquees.clear();
    _rewards.clear();
    _gameRewards.clear();
    _claims.clear();
    _currentEvent.reset();
    // A version stands for lists that are held, so it goes from memory and from the preferences
    // along with them. If it stayed, the next request would claim lists that are gone.
    _eventsVersion.reset();
    _rewardsVersion.reset();
    StoreVersion(EventsVersionKey, std::nullopt);
    StoreVersion(RewardsVersionKey, std::nullopt);
    // The files go too, or the next start would load this account's lists before the server is
    // asked.
    LocalStorage::DeleteObject(CacheFilePath(CachedEventsFilename));
    LocalStorage::DeleteObject(CacheFilePath(CachedRewardsFilename));
    // Announced last, so listeners that read the lists on the notice find them already empty.
    AnnounceEvents();
    AnnounceRewards();
}

void RegisterEventTypes() {
    // Goes into the singleton library and not under "Events" as the cells do, in line with the
    // RegisteredSingleton mark in Describe.
    Engine::TypeRegistry::Instance().Register<EventManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
