/*
 * Holds the fast-play tiers and the player's recent room entries, keeps both fresh from the
 * server, and opens the screens that show them. Start-up reads two disk caches, and each read ends
 * by queuing the live request, so cached and fresh data pass through the same two response
 * handlers in that order. The flag _fastPlayReady gates the screen-opening methods: UpdateAll
 * lowers it and the answer to the entries request raises it again. Result pushes and finished
 * games wait for that flag before they look up a room, while deep links act at once. The chosen
 * tier and entry are stored in _currentFastPlay and _currentStandings before a screen is shown.
 */
#include "competition/fastplay/FastPlayManager.h"

#include <algorithm>
#include <charconv>

#include "accounts/PlayerReadiness.h"
#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/collections/DictionaryExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GameExtensions.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/ScreenManager.h"
#include "progress/stats/StatsManager.h"
#include "records/competition/CompetitionEvents.h"
#include "records/envelope/Response.h"
#include "records/game/GameReplies.h"
#include "records/progress/StatisticsRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/UriEscaping.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Competition::Alert;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DictionaryExtensions;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::SitAndGoListModel;
using Duvevoze::Common::SitAndGoPlayerEntriesModel;
using Duvevoze::Common::StartContext;
using Duvevoze::Zidavo::Common::PushMessageType;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

constexpr const char* FastPlayLogName = "FastPlayManager";

// One road shared by the whole process, built on first use. The static setters can therefore be
// called before a manager exists, and StartUp waits on the same object they configured.
Competition::ManagerRoad& Road() {
    static Competition::ManagerRoad road;
    return road;
}

void Warn(const std::string& line) { Competition::Log(LogLevel::Warn, FastPlayLogName, line); }

// Null while there is no current world, so callers test the result before reading or writing a
// preference.
Engine::PlayerPrefs* Prefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

std::string FilePath(const char* name) { return Competition::CacheFilePath(name); }

}  // namespace

// Looks only at the first reward of the first rank entry. With first-rank rewards of 500 and 20
// the answer is 500; later rewards and ranks are not added. Any missing or empty link on the way
// gives 0, so callers can compare quantities without null checks.
int32_t SitAndGoTierMetadataModelExtensions::GetGrandPrizeQuantity(const Duvevoze::Common::SitAndGoTierMetadataModel* description) {
    if (!description || !description->RankRewards || description->RankRewards->empty()) return 0;
    const auto& first = description->RankRewards->front();
    if (!first || !first->Rewards || first->Rewards->empty() || !first->Rewards->front()) return 0;
    return first->Rewards->front()->Quantity;
}

void FastPlayManager::Describe(Engine::ClassBuilder<FastPlayManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>().Property("FastPlayReady", &FastPlayManager::FastPlayReady);
}

void FastPlayManager::SetRequestQueue(RequestQueue queue) { Road().SetRequestQueue(std::move(queue)); }

void FastPlayManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    Road().Queue(std::move(request));
}

void FastPlayManager::SetReadyToPlayTest(std::function<bool()> test) { Road().SetReadyToPlayTest(std::move(test)); }

// Accepts a whole decimal number that fits in 32 bits, with an optional leading plus sign. "12"
// and "+12" give 12; "", "12a", " 12" and "99999999999" give nothing.
std::optional<int32_t> FastPlayManager::ParseTierId(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a plus sign, so it is stepped over by hand. A lone "+" then
    // leaves an empty range, which from_chars reports as an error.
    if (begin != end && *begin == '+') ++begin;
    const auto [at, error] = std::from_chars(begin, end, value);
    // from_chars stops quietly at the first character it cannot use, so the end position must be
    // checked too; without that "12a" would pass as 12.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

void FastPlayManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<FastPlayManager>(*this);
    _ports = InstallFastPlayPorts(*this);
    StartRoutine(StartUp());
}

// Lets go in the reverse order of setting up: event handles first, then the ports, then the
// service registration, and the base class last.
void FastPlayManager::OnTeardown() {
    _onPush = {};
    _onLink = {};
    _onGameOver = {};
    _ports.reset();
    CommonServiceFactory::Unregister<FastPlayManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine FastPlayManager::StartUp() {
    if (auto* prefs = Prefs(); prefs && prefs->HasKey(RecentPlayerEntriesVerisonPrefsKey))
        _recentPlayerEntriesVerison = prefs->GetString(RecentPlayerEntriesVerisonPrefsKey);
    // Nothing is loaded, requested or subscribed until the road reports ready, so events raised
    // before that point are not handled here.
    auto ready = Engine::WaitUntil([] { return Road().Ready(); });
    co_await ready;
    LoadCachedFastPlay();
    LoadCachedRecentPlayerEntries();
    GetPlayerStats();
    const Engine::Ref<FastPlayManager> self(this);
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        // Only a push that opened the app counts; one received while the player is already in the
        // app does not change the screen.
        if (!self || !e.IsFromAppOpen || e.Message.Type != PushMessageType::SitAndGoResults || !e.Message.Params) return;
        // This must come before the routine is started. UpdateAll lowers _fastPlayReady, which
        // makes the routine wait for the refreshed entries; in the other order it could search the
        // old list, where the room's new state is not yet present.
        self->UpdateAll(true);
        const auto room = e.Message.Params->find("roomId");
        if (room != e.Message.Params->end()) self->StartRoutine(self->HandleFastPlayPushNotification(room->second));
    });
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath, e.QueryParameters());
    });
    _onGameOver = DomainEvents::Subscribe<GameOverEvent>([self](const GameOverEvent& e) {
        // Games that belong to no fast-play room are ignored. The test also lets the routine
        // dereference GameDto later without checking it again.
        if (!self || !e.GameDto || !e.GameDto->SitAndGoRoomId) return;
        // The routine and its request callback outlive this handler, so they share a copy of the
        // event instead of holding the reference passed in.
        self->StartRoutine(self->HandleGameOverEvent(std::make_shared<GameOverEvent>(e)));
    });
}

// ---- held data ----

std::vector<SitAndGoTierPtr> FastPlayManager::FastPlayTiers() const {
    std::vector<SitAndGoTierPtr> tiers;
    for (const auto& [id, tier] : _SitAndGoTiers) tiers.push_back(tier);
    return tiers;
}

std::vector<SitAndGoEntryPtr> FastPlayManager::RecentEntries() const {
    std::vector<SitAndGoEntryPtr> entries;
    for (const auto& [id, entry] : _recentPlayerEntries) entries.push_back(entry);
    return entries;
}

SitAndGoTierPtr FastPlayManager::GetModelForTierId(int32_t tierId) const {
    for (const auto& [id, tier] : _SitAndGoTiers)
        if (id == tierId) return tier;
    return nullptr;
}

SitAndGoEntryPtr FastPlayManager::GetModelForRoomId(const std::string& roomId) const {
    // Entries without a room id are stored under the empty string, so an empty lookup could return
    // an unrelated entry. It is refused here because callers turn a missing id into "".
    if (roomId.empty()) {
        Warn("Empty roomId passed to GetModelForRoomId - ignoring");
        return nullptr;
    }
    for (const auto& [id, entry] : _recentPlayerEntries)
        if (id == roomId) return entry;
    return nullptr;
}

// Picks the tier with the largest grand prize, or null when no tiers are held. Tiers with prizes
// 100, 300 and 300 give the first of the two 300s, because only a strictly larger quantity
// replaces the current best.
SitAndGoTierPtr FastPlayManager::GetLobbyEntryTier() const {
    SitAndGoTierPtr best;
    int32_t bestQuantity = 0;
    for (const auto& [id, tier] : _SitAndGoTiers) {
        const int32_t quantity = SitAndGoTierMetadataModelExtensions::GetGrandPrizeQuantity(tier->TierMetadata.get());
        // The test for an empty best lets a tier without any prize win when nothing better exists;
        // comparing with the starting 0 alone would skip it.
        if (!best || quantity > bestQuantity) {
            best = tier;
            bestQuantity = quantity;
        }
    }
    return best;
}

std::string FastPlayManager::GetFastPlayTournamentName(std::optional<int32_t> tierId) const {
    const auto tier = tierId ? GetModelForTierId(*tierId) : nullptr;
    // A missing id, an unknown tier and a tier without a name all end as an empty name, which is
    // still filled into the localized text.
    const std::string name = tier && tier->TierMetadata ? tier->TierMetadata->TierName.value_or("") : "";
    return Competition::Filled(FastPlayTournamentLocalizedKey, "{0}", {name});
}

std::optional<int32_t> FastPlayManager::GetFastPlayScore(std::optional<int32_t> tierId) const {
    const auto tier = tierId ? GetModelForTierId(*tierId) : nullptr;
    // An absent or unknown tier yields 0, not an empty optional.
    return tier ? static_cast<int32_t>(tier->AverageScore) : 0;
}

// ---- refreshing ----

void FastPlayManager::UpdateAll(bool forceUpdate) {
    // Lowered before the requests go out, so screens stay closed until the entries request is
    // answered. The reply with the tiers does not raise it.
    _fastPlayReady = false;
    UpdateFastPlay();
    GetRecentPlayerEntries(std::nullopt, forceUpdate, nullptr);
    GetPlayerStats();
}

void FastPlayManager::LoadCachedFastPlay() {
    const Engine::Ref<FastPlayManager> self(this);
    LocalStorage::GetObjectAsync<SitAndGoListModel>(FilePath(CachedFastPlayFilename), [self](std::shared_ptr<SitAndGoListModel> list) {
        if (!self) return;
        if (list) self->HandleGetFastPlayResponse(*list);
        // The live request is queued only once the cache read is done, whether or not it found a
        // list. Started side by side, a slow cache read could overwrite newer server data.
        self->UpdateFastPlay();
    });
}

void FastPlayManager::LoadCachedRecentPlayerEntries() {
    const Engine::Ref<FastPlayManager> self(this);
    LocalStorage::GetObjectAsync<SitAndGoPlayerEntriesModel>(
        FilePath(CachedRecentPlayerEntriesFilename), [self](std::shared_ptr<SitAndGoPlayerEntriesModel> list) {
            if (!self) return;
            if (list) self->HandleGetRecentPlayerEntriesResponse(*list);
            // Follows the cache read for the same reason as with the tiers. Passing no version
            // means that the reply replaces the cached list whatever its version is.
            self->GetRecentPlayerEntries(std::nullopt, true, nullptr);
        });
}

void FastPlayManager::HandleGetFastPlayResponse(const SitAndGoListModel& list) {
    // The list is rebuilt, not merged, so tiers that are no longer active disappear. Null tiers
    // and tiers without metadata are left out, which is why GetLobbyEntryTier can dereference each
    // held tier unchecked.
    _SitAndGoTiers.clear();
    if (list.ActiveTiers)
        for (const auto& tier : *list.ActiveTiers)
            if (tier && tier->TierMetadata) DictionaryExtensions::Put(_SitAndGoTiers, tier->TierMetadata->TierId, tier);
    RaisePropertyChanged("FastPlayTiers");
}

void FastPlayManager::HandleGetRecentPlayerEntriesResponse(const SitAndGoPlayerEntriesModel& list) {
    // A list without a version leaves the remembered one in place, both in memory and in the
    // preferences.
    if (list.Version) {
        _recentPlayerEntriesVerison = list.Version;
        if (auto* prefs = Prefs()) prefs->SetString(RecentPlayerEntriesVerisonPrefsKey, *list.Version);
    }
    // Cleared even when the list carries no entries, so an empty answer empties the held data.
    _recentPlayerEntries.clear();
    if (list.Entries)
        for (const auto& entry : *list.Entries)
            if (entry) DictionaryExtensions::Put(_recentPlayerEntries, entry->RoomId.value_or(""), entry);
    RaisePropertyChanged("RecentEntries");
}

// The completion callback runs on success, on failure and when there is no request factory, so it
// says that the attempt is over and not that it worked. It is skipped if the manager is gone when
// the reply comes.
void FastPlayManager::UpdateFastPlay(std::function<void()> onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (onComplete) onComplete();
        return;
    }
    const Engine::Ref<FastPlayManager> self(this);
    QueueRequest(factory->GetFastPlayTiers([self, onComplete](const auto& error, const auto& reply) {
        if (!self) return;
        // A failure can arrive as the call's own error or inside the reply; the call's error wins
        // if both are set. In either case the tiers already held stay as they are.
        const auto& failure = error ? error : (reply ? reply->Error : nullptr);
        if (failure) Warn("Failed to get fast play tiers for user: " + Competition::ErrorText(failure));
        else if (!reply || !reply->Data) Warn("GetFastPlayTiers response is null!");
        else {
            self->HandleGetFastPlayResponse(*reply->Data);
            LocalStorage::SaveObjectAsync(FilePath(CachedFastPlayFilename), reply->Data);
            self->RaisePropertyChanged("FastPlayTiers");
        }
        if (onComplete) onComplete();
    }));
}

void FastPlayManager::GetRecentPlayerEntries(std::optional<std::string> version, bool forceUpdate,
                                             std::function<void(bool)> callback) {
    // Without a factory nothing is queued, and neither the flag nor the callback is touched.
    // Otherwise the callback runs only after a good reply and then receives true; a failed one
    // ends without calling it.
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<FastPlayManager> self(this);
    QueueRequest(factory->GetFastPlayRecentPlayerEntries(
        version, [self, version, forceUpdate, callback](const auto& error, const auto& reply) {
            if (!self) return;
            const auto& failure = error ? error : (reply ? reply->Error : nullptr);
            if (failure || !reply || !reply->Data) {
                if (failure) Warn("Could not get fast play recent player entries: " + Competition::ErrorText(failure));
                else Warn("GetFastPlayRecentPlayerEntries response is null!");
                // Entries already held stay usable. [dc:fastplay-ready-after-failed-refresh]
                if (self->_entriesHeld) self->_fastPlayReady = true;
                return;
            }
            // A caller that names a version keeps its held list if the reply has the same one:
            // asking with "7" and getting "7" leaves list and cache file alone, while "8" replaces
            // both. The flag, the event and the callback below are handled either way.
            if (!version || reply->Data->Version != version) {
                self->HandleGetRecentPlayerEntriesResponse(*reply->Data);
                LocalStorage::SaveObjectAsync(FilePath(CachedRecentPlayerEntriesFilename), reply->Data);
            }
            // Raised after the list has been replaced, so listeners that read the entries find the
            // new ones.
            if (forceUpdate) DomainEvents::Raise(PlayerEntriesChangedEvent{});
            // Set by a live reply alone. Entries that came only from the disk cache do not count
            // as held, so a failed first request leaves the screens closed.
            self->_entriesHeld = true;
            self->_fastPlayReady = true;
            self->RaisePropertyChanged("RecentEntries");
            // Must stay after the flag is raised: the callback of HandleGameOverEvent opens the
            // standings, and PushFastPlayStandings does nothing while the flag is down.
            if (callback) callback(true);
        }));
}

void FastPlayManager::GetPlayerStats() {
    auto* stats = FindService<StatsManager>();
    auto* user = FindService<ISignedInUser>();
    const auto userId = user ? user->SignedInUserId() : std::nullopt;
    // Without a stats service or a signed-in user the stats held so far are kept, as they are when
    // the fetch brings back no record.
    if (!stats || !userId) return;
    const Engine::Ref<FastPlayManager> self(this);
    stats->FetchStatsAndXp(*userId, true, [self](StatsManager::StatsPtr record) {
        if (self && record) self->_stats = std::move(record);
    });
}

// ---- entering ----

void FastPlayManager::CreateFastPlayGame(int32_t tierId, int32_t expectedEntryCost,
                                         const std::string& expectedCommodityKey, StartContext startContext) {
    // A free entry skips the inventory check. Otherwise the held amount must cover the cost: 30
    // held against a cost of 50 shows the shortage and sends nothing, while exactly 50 goes on. An
    // inventory that is not available counts as 0 held.
    if (expectedEntryCost != 0) {
        const auto inventory = InventoryService::Instance().Inventory();
        const int32_t held = inventory ? inventory->GetQuantity(expectedCommodityKey) : 0;
        if (held < expectedEntryCost) {
            Competition::ShowEntryShortage("FastPlay", expectedCommodityKey, expectedEntryCost, held,
                                           Localized("InsufficientFastPlayInventoryAction", "enter this tournament"));
            return;
        }
    }
    RequestCreateFastPlayGame(tierId, expectedEntryCost, expectedCommodityKey, startContext);
}

void FastPlayManager::RequestCreateFastPlayGame(int32_t tierId, int32_t expectedEntryCost,
                                                const std::string& expectedCommodityKey, StartContext startContext) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Closed by the reply, whatever it is (the request answers once), or by its end.
    auto busy = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    // The reply handler does not capture the manager; it looks up the services it needs again, so
    // the event, the inventory change and the opening of the game do not depend on this object
    // still being there.
    QueueRequest(factory->CreateFastPlayGame(
        tierId, expectedEntryCost, expectedCommodityKey, startContext,
        [busy, expectedEntryCost, expectedCommodityKey, startContext](const auto& error, const auto& reply) {
            busy->ReleaseReservation();
            // A reply without data is treated like an error. Leaving here means that no entry
            // event is raised and nothing is deducted locally.
            if (error || !reply || reply->Error || !reply->Data) {
                Alert(Localized("CreateGameErrorTitle", "Sorry!"),
                      Localized("CreateGameErrorMessage",
                                "We ran into an error while creating your game on our servers. Please try again in a moment."));
                return;
            }
            FastPlayEnteredEvent entered;
            entered.Cost = expectedEntryCost;
            DomainEvents::Raise(entered);
            // The local count is lowered only after the server has accepted the entry, by the
            // amount the player was shown: a cost of 50 adjusts it by -50. Free entries and
            // entries without a commodity key change nothing.
            if (expectedEntryCost > 0 && !expectedCommodityKey.empty())
                InventoryService::Instance().AdjustInventoryLocally(expectedCommodityKey, -expectedEntryCost);
            // Tier records hold the price of the next entry, so they are fetched again after each
            // successful one.
            if (auto* manager = FindService<FastPlayManager>()) manager->UpdateFastPlay();
            auto* games = FindGamesManager();
            if (!games) return;
            const auto& data = reply->Data;
            // The games manager gets the summary before the game is opened by either of the two
            // ways below.
            games->UpdateGameSummary(std::make_shared<Game>(data.get()));
            // Every board mode except Legacy opens through the games manager. In Legacy mode the
            // tournament board is used, and it is told whether the entry was started from the
            // standings screen.
            if (games->CurrentBoardMode() != IGamesManager::BoardMode::Legacy) {
                games->TryToOpenGame(data);
                return;
            }
            Competition::OpenOnTournamentBoard(data, startContext == StartContext::SitAndGoStandings);
        }));
}

void FastPlayManager::HideStandings(const std::string& roomId) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<FastPlayManager> self(this);
    QueueRequest(factory->HideStandings(roomId, [self](const auto& error, const auto& reply) {
        if (!self) return;
        if (error || (reply && reply->Error)) return Warn("Hide standings request failed");
        // Nothing is removed from the held list by hand; the room's new state comes with the
        // forced refresh. If the request fails, the held entries stay as they were.
        self->UpdateAll(true);
    }));
}

// ---- screens ----

void FastPlayManager::EnterFastPlayDetails(const SitAndGoTierPtr& tier) {
    // While a refresh is under way the call is dropped, not postponed.
    if (!_fastPlayReady) return;
    _currentFastPlay = tier;
    Push(FastPlayDetailsView, "FastPlayDetailsViewModel");
}

bool FastPlayManager::EnterFastPlayDetails(const std::string& tierIdText) {
    // The flag is tested here as well because the other overload returns nothing; without this
    // test the caller would be told true although no screen was opened.
    if (!_fastPlayReady) return false;
    const auto id = ParseTierId(tierIdText);
    const auto tier = id ? GetModelForTierId(*id) : nullptr;
    if (!tier) return false;
    EnterFastPlayDetails(tier);
    return true;
}

void FastPlayManager::EnterFastPlayStandings(const SitAndGoEntryPtr& entry) {
    if (!_fastPlayReady || !entry) return;
    _currentStandings = entry;
    // The tier is looked up by id in the held list instead of being taken from the entry, so it is
    // null when the entry's tier is no longer among the active ones.
    _currentFastPlay = entry->SitAndGoTier ? GetModelForTierId(entry->SitAndGoTier->TierId) : nullptr;
    Competition::WithScreen(FastPlayStandingsView, "FastPlayStandingsViewModel",
                            [](KivoGUI::ViewModel& screen) { Competition::PushToTop(&screen); });
}

// Unlike EnterFastPlayStandings, this replaces the screen on top when not in landscape: a stack of
// lobby and game becomes lobby and standings, so going back does not return to the finished game.
// In landscape the screen below is kept.
void FastPlayManager::PushFastPlayStandings(const SitAndGoEntryPtr& entry) {
    if (!_fastPlayReady || !entry) return;
    _currentStandings = entry;
    _currentFastPlay = entry->SitAndGoTier ? GetModelForTierId(entry->SitAndGoTier->TierId) : nullptr;
    Competition::WithScreen(FastPlayStandingsView, "FastPlayStandingsViewModel", [](KivoGUI::ViewModel& screen) {
        auto* stack = FindService<KivoGUI::RootViewStack>();
        if (!stack) return;
        auto* screens = FindService<ScreenManager>();
        if (screens && screens->IsLandscape()) return Competition::PushToTop(&screen);
        // Remembered before the push, since afterwards the top of the stack is the standings
        // screen itself.
        KivoGUI::ViewModel* top = stack->Current();
        if (!top) return;
        Competition::PushToTop(&screen);
        // If the standings were already on top, both pointers are the same screen, and removing it
        // would take away the one just shown.
        if (top != &screen) stack->Remove(top, /*segueRemovedView=*/false);
    });
}

void FastPlayManager::EnterLeaderboards(const SitAndGoTierPtr& tier) {
    if (!_fastPlayReady) return;
    _currentFastPlay = tier;
    Push(FastPlayLeaderboardView, "FastPlayLeaderboardViewModel");
}

void FastPlayManager::Push(const char* viewName, const char* viewModelClass) {
    Competition::WithScreen(viewName, viewModelClass, [](KivoGUI::ViewModel& screen) {
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&screen, /*isIsolated=*/false, /*allowBack=*/true);
    });
}

// ---- events ----

Engine::Routine FastPlayManager::HandleFastPlayPushNotification(std::string roomId) {
    const Engine::Ref<FastPlayManager> self(this);
    // The wait also ends when the manager is gone; otherwise the condition could never become
    // true. The check after the await then leaves before any member is used. The room id is taken
    // by value because the routine outlives the caller's string.
    auto ready = Engine::WaitUntil([self] { return !self || self->_fastPlayReady; });
    co_await ready;
    if (!self) co_return;
    if (auto entry = GetModelForRoomId(roomId)) EnterFastPlayStandings(entry);
    else Warn("RoomId [" + roomId + "] not found!");
}

Engine::Routine FastPlayManager::HandleGameOverEvent(std::shared_ptr<GameOverEvent> event) {
    const Engine::Ref<FastPlayManager> self(this);
    auto ready = Engine::WaitUntil([self] { return !self || self->_fastPlayReady; });
    co_await ready;
    if (!self) co_return;
    // The entries are requested again even though the flag is up, because the held list may date
    // from before this game ended. Opening the standings, refreshing the scratchers and claiming
    // the reward wait for that reply.
    GetRecentPlayerEntries(std::nullopt, true, [self, event](bool ok) {
        if (!self || !ok) return;
        if (auto entry = self->GetModelForRoomId(event->GameDto->SitAndGoRoomId.value_or("")))
            self->PushFastPlayStandings(entry);
        if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
        // The reward is claimed only when the game earned a positive scratcher amount. This does
        // not depend on whether the room was found above.
        if (Duvevoze::Zidavo::Common::GameExtensions::ComputeScratchersRewardAmount(event->EndGameReward.get()) > 0)
            if (auto* inbox = FindService<IEndOfGameRewardInbox>())
                inbox->ClaimRewardsForGameId(event->GameDto->GameId.value_or(""));
    });
    // Runs as soon as the request is queued and does not wait for its answer.
    if (auto* awards = FindService<IStoreAwards>()) awards->UpdateAwards(true);
}

void FastPlayManager::HandleLink(const std::string& host, const std::string& path,
                                 const std::map<std::string, std::string>& query) {
    // The host must match exactly, while the path ignores case: host "game" with "/FASTPLAY/OPEN"
    // and tierid 12 opens the details of tier 12. Other links are left without a warning, since
    // this handler receives every deep link event.
    if (host != "game") return;
    const bool open = DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/fastPlay/open");
    const bool enter = DeepLinkRequestedEvent::EqualsIgnoringCase(path, "/fastPlay/enter");
    if (!open && !enter) return;
    const auto found = query.find("tierid");
    if (found == query.end()) return;
    // Escapes are resolved before parsing, so "%31%32" is read as 12.
    const auto id = ParseTierId(Duvevoze::Client::Services::UnescapeDataString(found->second));
    if (!id) return Warn("FastPlay tierId in deeplink couldn't be parsed as a number");
    const auto tier = GetModelForTierId(*id);
    // Entering needs the metadata because EnterFromLink dereferences it; opening the details does
    // not.
    if (!tier || (enter && !tier->TierMetadata)) return Warn("Deeplink requested for tier that doesn't exist");
    if (open) return EnterFastPlayDetails(tier);
    EnterFromLink(tier);
}

void FastPlayManager::EnterFromLink(const SitAndGoTierPtr& tier) {
    const int32_t tierId = tier->TierMetadata->TierId;
    const int32_t cost = tier->NextEntryCommodityQuantity;
    // A cost below 1 is entered directly. For a cost of 0 CreateFastPlayGame skips its inventory
    // check, and this way does not depend on _fastPlayReady, whereas opening the details does.
    if (cost < 1) return CreateFastPlayGame(tierId, cost, tier->NextEntryCommodityKey.value_or(""), StartContext::DeepLink);
    // A link never spends the player's commodity: a costing tier opens its
    // details, where the player presses Enter. [dc:fastplay-link-entry-asks]
    EnterFastPlayDetails(tier);
}

void RegisterFastPlayTypes() {
    Engine::TypeRegistry::Instance().Register<FastPlayManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
