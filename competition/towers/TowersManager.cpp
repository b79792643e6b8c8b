/*
 * Keeps the held towers in step with the server and sends the requests that change a tower game.
 * At start-up a routine waits for the request road, subscribes to domain events, puts the cached
 * list in place and then asks the server; an applied reply replaces, adds and drops towers,
 * announces them and schedules a cache write. A rewind, resurrection or reset marks its tower in
 * _mutating, unmarks it when the answer comes, and on success goes through ApplyMutation. _session
 * counts sign-outs, so that a tower list asked for under an earlier account is not taken in.
 */
#include "competition/towers/TowersManager.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <type_traits>
#include <variant>

#include "competition/CompetitionPorts.h"
#include "competition/CompetitionSupport.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/TowerRules.h"
#include "competition/towers/TowersPorts.h"
#include "core/events/DomainEntityEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ServiceUtility.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "core/text/JsonUtilities.h"
#include "engine/World.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/envelope/Response.h"
#include "services/accounts/UserEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/features/FeatureService.h"
#include "services/net/NetworkRequest.h"
#include "services/storage/LocalStorage.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

using Competition::Alert;
using Competition::Localized;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using namespace Duvevoze::Zidavo::Common;
using Modules::Networking::DiceNetworkRequestFactory;
using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;

namespace {

constexpr const char* TowersLogName = "TowersManager";

// The road is a local static, built on first use, so the static setters and QueueRequest work
// before a manager exists, and what they set does not depend on one manager's lifetime.
Competition::ManagerRoad& TowersRoad() {
    static Competition::ManagerRoad road;
    return road;
}

void Info(const std::string& line) { Competition::Log(LogLevel::Info, TowersLogName, line); }
void TowersWarn(const std::string& line) { Competition::Log(LogLevel::Warn, TowersLogName, line); }

// A skin's decoded values as plain ones: a JSON object or array becomes its
// table of texts, a JSON scalar its plain value.
void FlattenSkin(const std::shared_ptr<Duvevoze::Common::PropertyGroupApiModel>& skin) {
    if (!skin || !skin->Properties) return;
    for (auto& [name, value] : *skin->Properties) {
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so values that do not hold JSON are left as they are.
        const auto* json = std::any_cast<nlohmann::json>(&value);
        if (!json) continue;
        // The JSON is copied into a one-entry map under its own name because value is overwritten
        // below while the result is still being read from that map.
        JsonUtilities::ObjectMap one{{name, *json}};
        JsonUtilities::FlattenJValues(&one);
        value = std::visit(
            [](const auto& plain) -> std::any {
                // A monostate becomes an empty any, so a reader that tests has_value() sees no
                // value rather than an any that holds a monostate.
                if constexpr (std::is_same_v<std::decay_t<decltype(plain)>, std::monostate>) return std::any();
                else return plain;
            },
            one.begin()->second);
    }
}

// Flattens the tower's own skin and that of each tier, in place. HandleTowersReply runs it before
// ProcessReceivedTower, so listeners to the entity events get skins that are already flat.
void FlattenSkins(const TowerInfoPtr& tower) {
    if (!tower || !tower->Tower) return;
    FlattenSkin(tower->Tower->Skin);
    if (tower->Tower->Tiers)
        for (const auto& tier : *tower->Tower->Tiers)
            if (tier) FlattenSkin(tier->Skin);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one. The characters go in as unsigned char since tolower is undefined for negative
    // values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// How many of a commodity the device's copy says the player has. A null or empty key and an
// inventory not there yet count as 0, so a positive cost then reads as not affordable.
int32_t Held(const RecordModel::Text& key) {
    if (!key || key->empty()) return 0;
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(*key) : 0;
}

std::string FreshStartAction() {
    return Localized("InsufficientDMSFreshStartInventoryAction", "make a fresh start on this game");
}

// Offers the store for the missing amount only, not the whole price. With no storefront service
// registered nothing opens, and the callers still report to their handlers.
void OpenStoreFor(int32_t lacking, const std::string& key) {
    if (auto* store = FindService<IStorefrontOpener>())
        store->ShowStorefrontWithMessage(lacking, key, FreshStartAction(), "BonusRollStore");
}

// The server charged the mutation: the device's copy is asked for again, so
// that a local debit that differs from the server's heals. [dc:tower-server-charges]
void QueueInventoryFetch() {
    TowersManager::QueueRequest(InventoryService::Instance().UpdateInventory(nullptr, NetworkRequestPriority::High));
}

// Accepts the text only if all of it is one number in the int32 range. from_chars takes no leading
// plus, so one is skipped: "+12" gives 12, while "12a" stops before the end, "" and "+" have no
// digits and 3000000000 overflows, and these give no value.
std::optional<int32_t> ParseInt32(const std::string& text) {
    int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

void TowersManager::Describe(Engine::ClassBuilder<TowersManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>().Property("AreTowersLoaded", &TowersManager::AreTowersLoaded);
}

void TowersManager::SetRequestQueue(RequestQueue queue) { TowersRoad().SetRequestQueue(std::move(queue)); }
void TowersManager::QueueRequest(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    TowersRoad().Queue(std::move(request));
}
void TowersManager::SetReadyToPlayTest(std::function<bool()> test) { TowersRoad().SetReadyToPlayTest(std::move(test)); }
std::string TowersManager::CacheFilePath() { return Competition::CacheFilePath(std::string(CachedTowersFilename)); }

void TowersManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<TowersManager>(*this);
    // InstallTowersPorts is handed a reference to this manager, so the registration it returns is
    // kept and is let go in OnTeardown, while the manager still exists.
    _ports = InstallTowersPorts(*this);
    StartRoutine(StartUp());
}

// Undoes OnCreated from the back: the event subscriptions go first, so that no event reaches a
// manager half taken down, then the ports, then the service registration, and the base class last.
void TowersManager::OnTeardown() {
    _onReceived = {};
    _onLoggedIn = {};
    _onReloadLogin = {};
    _onLoggedOut = {};
    _onLink = {};
    _ports.reset();
    CommonServiceFactory::Unregister<TowersManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine TowersManager::StartUp() {
    // Nothing below runs until the road is ready, so this routine sends no request before then,
    // and the subscriptions do not see a login or link event raised earlier.
    auto ready = Engine::WaitUntil([] { return TowersRoad().Ready(); });
    co_await ready;
    // The callbacks below hold this Ref and test it before use, since an event or a reply may come
    // after the manager is gone.
    const Engine::Ref<TowersManager> self(this);
    _onReceived = DomainEvents::Subscribe<DomainEntityReceivedEvent<TowerInfoModel>>(
        [self](const DomainEntityReceivedEvent<TowerInfoModel>&) {
            if (self) self->ScheduleSave();
        });
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (self) self->UpdateTowers();
    });
    _onLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& e) {
        if (self) self->HandleLink(e.Host, e.AbsolutePath, e.QueryParameters());
    });
    // The manager forgets the account it held on a sign-out. [dc:tower-sign-out]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->SignedOut();
    });
    LoadCachedTowers();
    // After towers were loaded once, a later login also reads the cache again. The update that
    // ends that load joins the one _onLoggedIn may have started, because UpdateTowers sends
    // nothing while a request is out.
    _onReloadLogin = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>([self](const auto&) {
        if (!self || !self->_areTowersLoaded) return;
        Info("Reloading towers due to login...");
        self->LoadCachedTowers();
    });
}

// ---- held data ----

std::vector<TowerInfoPtr> TowersManager::Towers() const {
    std::vector<TowerInfoPtr> towers;
    towers.reserve(_towers.size());
    for (const auto& [id, tower] : _towers) towers.push_back(tower);
    return towers;
}

// A linear search over a vector of pairs, which keeps the order of arrival that a sorted map would
// lose. GetTowerForId falls back on the front of that same order.
TowerInfoPtr TowersManager::FindTower(const std::string& id) const {
    for (const auto& [held, tower] : _towers)
        if (held == id) return tower;
    return nullptr;
}

TowerInfoPtr TowersManager::GetTowerForId(const std::string& id) const {
    if (auto tower = FindTower(id)) return tower;
    return _towers.empty() ? nullptr : _towers.front().second;
}

// Progress means a status with either index above 0. A tower at challenge 0 of tier 0 counts as
// untouched, as does one without a status.
bool TowersManager::HasAnyProgress() const {
    for (const auto& [id, tower] : _towers)
        if (tower && tower->Status && (tower->Status->MasterChallengeIndex() > 0 || tower->Status->TierIndex() > 0))
            return true;
    return false;
}

// Replaces a held tower where it stands and appends a new one, so a refresh does not reorder the
// list: with 2 and 3 held, taking in 4 and then 2 gives 2, 3, 4. The caller must have checked that
// tower->Tower is set.
void TowersManager::Put(const TowerInfoPtr& tower) {
    const std::string id = tower->Tower->Id.value_or("");
    for (auto& [held, value] : _towers)
        if (held == id) {
            value = tower;
            return;
        }
    _towers.emplace_back(id, tower);
}

// ---- towers ----

void TowersManager::UpdateTowers(std::function<void()> onComplete) {
    // The callback is stored before the in-flight check, so a caller that comes while a request is
    // out sends nothing and is still told when that request's reply is handled.
    if (onComplete) _onTowersComplete.push_back(std::move(onComplete));
    if (_isUpdating) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        // Goes through the common reply path so that the waiting callbacks run even though nothing
        // was sent; here they run before UpdateTowers returns.
        HandleTowersReply(false, nullptr, nullptr);
        return;
    }
    _isUpdating = true;
    const Engine::Ref<TowersManager> self(this);
    const uint64_t session = _session;
    QueueRequest(factory->GetTowers([self, session](const auto& error, const auto& reply) {
        if (!self) return;
        // A reply for the account signed out since is not this account's. [dc:tower-sign-out]
        if (!self->SameSession(session)) {
            // Handled as no reply: the held towers stay untouched, but _isUpdating is cleared and
            // the waiting callbacks run. Returning without this would block each later update.
            self->HandleTowersReply(false, nullptr, nullptr);
            return;
        }
        const ErrorPtr failure = error ? error : (reply ? reply->Error : nullptr);
        // An error without a reply still counts as a reply here, so the log names the error
        // instead of reporting silence.
        self->HandleTowersReply(reply != nullptr || error != nullptr, failure, reply ? reply->Data : nullptr);
    }));
}

// Only a reply with data and no error changes the held towers; after a failure the earlier ones
// stay. Each outcome ends in the common tail that clears _isUpdating and runs the waiting
// callbacks.
void TowersManager::HandleTowersReply(bool hasReply, const ErrorPtr& error, const std::shared_ptr<TowersResponse>& data) {
    if (!hasReply) TowersWarn("Failed to get towers: No response");
    else if (error) TowersWarn("Failed to get towers for user: " + Competition::ErrorText(error));
    else if (data) {
        // A reply with no list at all is taken as an offer of no towers, the same as an empty
        // list.
        if (!data->Towers) _towers.clear();
        else {
            for (const auto& tower : *data->Towers) FlattenSkins(tower);
            std::set<std::string> received;
            for (const auto& tower : *data->Towers)
                if (tower && tower->Tower) received.insert(tower->Tower->Id.value_or(""));
            // Dropped towers go before the received ones are put in. With 1, 2 and 3 held and a
            // reply of 2 and 4, the first step leaves 2 and the loop below replaces 2 and appends
            // 4.
            std::erase_if(_towers, [&](const auto& entry) { return !received.count(entry.first); });
            for (const auto& tower : *data->Towers)
                if (tower && tower->Tower && tower->Tower->Id) ProcessReceivedTower(tower);
        }
        // Every applied reply is written, an emptying one too, so that the
        // file never brings back towers the server dropped. [dc:tower-cache-emptied]
        ScheduleSave();
        RaisePropertyChanged("Towers");
        _areTowersLoaded = true;
    }
    _isUpdating = false;
    // The callbacks are moved out and the flag is cleared before they run, so one of them may call
    // UpdateTowers again: it then starts a new request and adds to the emptied list, not to the
    // one being walked.
    auto actions = std::move(_onTowersComplete);
    _onTowersComplete.clear();
    for (auto& action : actions)
        if (action) action();
}

// Stores the tower before announcing it, so a listener that asks the manager during the event
// already finds the new object. Each tier is announced as an entity of its own.
void TowersManager::ProcessReceivedTower(const TowerInfoPtr& tower) {
    if (!tower || !tower->Tower) return;
    Put(tower);
    Entities<TowerInfoModel>::RaiseEntityChanged(tower);
    if (tower->Tower->Tiers)
        for (const auto& tier : *tower->Tower->Tiers)
            if (tier) Entities<TierModel>::RaiseEntityChanged(tier);
}

void TowersManager::LoadCachedTowers() {
    const Engine::Ref<TowersManager> self(this);
    const uint64_t session = _session;
    LocalStorage::GetListAsync<TowerInfoModel>(CacheFilePath(), [self, session](RecordModel::List<TowerInfoPtr> list) {
        if (!self) return;
        // The session is compared because the file is read asynchronously: a sign-out meanwhile
        // must not bring the earlier account's towers back. Cached towers go in through Put alone,
        // without entity events.
        if (list && self->SameSession(session)) {
            for (const auto& tower : *list)
                if (tower && tower->Tower && tower->Tower->Id) self->Put(tower);
            self->RaisePropertyChanged("Towers");
        }
        // Asks the server whether or not the file gave a list, so a first start without a cache
        // still gets its towers.
        self->UpdateTowers();
    });
}

// Gathers the saves of one frame into one write: the first call starts the routine and further
// calls return until it has run. The write happens after the frame wait and so holds the towers as
// they are then.
void TowersManager::ScheduleSave() {
    if (_hasPendingSaves) return;
    _hasPendingSaves = true;
    StartRoutine(SaveTowers());
}

Engine::Routine TowersManager::SaveTowers() {
    co_await Engine::WaitFrame();
    // Tested again after the wait because SignedOut clears the flag; without this a save scheduled
    // just before a sign-out would create the file again after its deletion.
    if (_hasPendingSaves) {
        WriteNow();
        Info("Saved towers...");
        _hasPendingSaves = false;
    }
    RaisePropertyChanged("Towers");
}

// Writes at once, without touching _hasPendingSaves, so a save already scheduled still runs later.
// The list is a new one, so adding or dropping held towers afterwards does not change it, though
// its entries are the shared tower objects.
void TowersManager::WriteNow() {
    auto list = RecordModel::MakeList<TowerInfoPtr>({});
    for (const auto& [id, tower] : _towers) list->push_back(tower);
    LocalStorage::SaveListAsync<TowerInfoModel>(CacheFilePath(), list);
}

void TowersManager::SignedOut() {
    // Raised before anything else, so tower requests and cache reads begun earlier no longer
    // match. The marks in _mutating are dropped too, so the next account does not find a tower
    // locked by an earlier request.
    ++_session;
    _towers.clear();
    _hasPendingSaves = false;
    _mutating.clear();
    LocalStorage::DeleteObject(CacheFilePath());
    RaisePropertyChanged("Towers");
}

// ---- the tower game ----

void TowersManager::DownloadTowerGame(const TowerInfoPtr& tower, GameHandler handler) {
    if (!tower || !tower->Tower) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) {
        if (handler) handler(nullptr, nullptr);
        return;
    }
    QueueRequest(factory->DmsGetGame(tower->Tower->Id.value_or(""), [tower, handler](const auto& error, const auto& reply) {
        const ErrorPtr failure = error ? error : (reply ? reply->Error : nullptr);
        TowerGamePtr game;
        if (reply && !failure && reply->Data && reply->Data->Game) {
            // The status is set on the caller's tower object. Nothing is announced or saved here,
            // unlike after a mutation.
            tower->Status = reply->Data->TowerStatus;
            game = reply->Data->Game;
        }
        if (handler) handler(failure, game);
    }));
}

// Marks the tower as busy and returns false if it already was. Each caller that gets true must see
// that EndMutation runs on every way out, or the tower accepts no further rewind, resurrection or
// reset until a sign-out.
bool TowersManager::BeginMutation(const TowerInfoPtr& tower) {
    // One change of a tower at a time: a second tap while the first is out
    // sends nothing. [dc:tower-mutation-once]
    const std::string id = tower->Tower->Id.value_or("");
    if (_mutating.count(id)) return false;
    _mutating.insert(id);
    return true;
}

// The common end of the three mutations. The tower is stored, announced and written even when the
// reply has no data, in which case its status stays as it was, and the inventory is then asked for
// again.
bool TowersManager::ApplyMutation(const TowerInfoPtr& tower, const ErrorPtr& error,
                                  const std::shared_ptr<MutateGameResponse>& data) {
    if (error) return false;
    if (data) tower->Status = data->TowerStatus;
    ProcessReceivedTower(tower);
    WriteNow();
    QueueInventoryFetch();
    return true;
}

void TowersManager::RequestRewindDMSGame(const TowerInfoPtr& tower, const TowerGamePtr& game, RewindHandler onComplete) {
    RequestRewindDMSGame(tower, game ? game->RewindCostKey : std::nullopt, game ? game->RewindCost : std::nullopt,
                         std::move(onComplete));
}

void TowersManager::RequestRewindDMSGame(const TowerInfoPtr& tower, const RecordModel::Text& rewindCostKey,
                                         std::optional<int32_t> rewindCost, RewindHandler onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!tower || !tower->Tower || !factory) {
        if (onComplete) onComplete(false, nullptr);
        return;
    }
    const int32_t required = rewindCost.value_or(0);
    const int32_t held = Held(rewindCostKey);
    // A missing cost counts as 0 and passes. With a cost of 5 and 2 held, the store opens for the
    // 3 lacking and the handler gets false. This stands before BeginMutation, so the tower is not
    // yet marked and needs no release.
    if (held < required) {
        OpenStoreFor(required - held, rewindCostKey.value_or(""));
        if (onComplete) onComplete(false, nullptr);
        return;
    }
    if (!BeginMutation(tower)) {
        if (onComplete) onComplete(false, nullptr);
        return;
    }
    const bool free = required <= 0;
    // The callback shares ownership of the popup, which keeps it alive until the reply releases
    // its reservation. It is made only after the cost and in-flight checks, so a refused rewind
    // does not show it.
    auto busy = std::make_shared<IndeterminateOperationPopup>(std::string(), true);
    const Engine::Ref<TowersManager> self(this);
    const std::string towerId = tower->Tower->Id.value_or("");
    const std::string gameId = tower->Status ? tower->Status->GameId.value_or("") : "";
    QueueRequest(factory->DmsRewind(
        towerId, gameId, [self, tower, towerId, busy, free, rewindCostKey, required, onComplete](const auto& error, const auto& reply) {
            busy->ReleaseReservation();
            const ErrorPtr failure = error ? error : (reply ? reply->Error : ErrorPtr());
            bool succeeded = false;
            if (self) {
                self->EndMutation(towerId);
                if (!reply || failure) {
                    Alert(Localized("DMSRewindPopupError", "Unable to Restart Game"),
                          Localized("DMSRewindPopupErrorMessage",
                                    "We ran into an error while starting a fresh game. Please try again in a moment."));
                } else {
                    // The local debit comes before ApplyMutation, which queues the inventory
                    // fetch, so listeners to the tower events already see the lowered count.
                    if (!free && rewindCostKey) InventoryService::Instance().AdjustInventoryLocally(*rewindCostKey, -required);
                    succeeded = self->ApplyMutation(tower, nullptr, reply->Data);
                }
            }
            // The handler runs even when the manager is gone, with succeeded false. The game is
            // passed whenever the reply has one, so callers must go by succeeded and not by a
            // non-null game.
            if (onComplete) onComplete(succeeded, reply && reply->Data ? reply->Data->Game : nullptr);
            if (Duvevoze::Client::Services::FeatureService::Instance().HasFeature("RecurringChallenges"))
                if (auto* weekly = FindService<IWeeklyChallengeRefresh>()) weekly->UpdateCurrentChallenge();
        }));
}

void TowersManager::RequestResurrectDMSGame(const TowerInfoPtr& tower, ResurrectionCostType costType,
                                            ResurrectHandler onComplete) {
    if (!tower || !tower->Tower || !FindService<DiceNetworkRequestFactory>()) {
        if (onComplete) onComplete(false);
        return;
    }
    // Stays true for a video resurrection, for a cost of 0, and when the tower has no option or
    // the option names no commodity. It decides only whether the device lowers its own count after
    // a success.
    bool free = true;
    const auto& option = tower->Status ? tower->Status->ResurrectionOption : nullptr;
    if (costType == ResurrectionCostType::Paid && option && option->Cost != 0) {
        free = !option->CostKey || option->CostKey->empty();
        if (!free) {
            const int32_t held = Held(option->CostKey);
            if (held < option->Cost) {
                OpenStoreFor(option->Cost - held, *option->CostKey);
                // No value, rather than false, tells the caller that the store was offered
                // instead. With a cost of 3 and 1 held, the store opens for 2.
                if (onComplete) onComplete(std::nullopt);
                return;
            }
        }
    }
    if (!BeginMutation(tower)) {
        if (onComplete) onComplete(false);
        return;
    }
    if (costType == ResurrectionCostType::Paid) {
        SendResurrection(tower, free, false, std::move(onComplete));
        return;
    }
    // The server waives the cost only for a rewarded video this device saw to
    // its end for this resurrection; without one nothing is sent. [dc:tower-video-resurrection]
    auto* ads = FindService<IGameplayAds>();
    const std::string towerId = tower->Tower->Id.value_or("");
    if (!ads || !ads->IsIncentivizedVideoAvailable(ResurrectionVideoContext)) {
        EndMutation(towerId);
        if (onComplete) onComplete(false);
        return;
    }
    const Engine::Ref<TowersManager> self(this);
    // The tower stays marked while the video plays, so a second tap cannot start another mutation.
    // The mark is released here if the video is not watched to its end; otherwise SendResurrection
    // takes over that duty.
    ads->ShowIncentivizedAd(ResurrectionVideoContext, [self, tower, towerId, onComplete](bool watched) {
        if (!self) {
            if (onComplete) onComplete(false);
            return;
        }
        if (!watched) {
            self->EndMutation(towerId);
            if (onComplete) onComplete(false);
            return;
        }
        self->SendResurrection(tower, true, true, onComplete);
    });
}

// Expects a tower already marked by BeginMutation and releases the mark itself, at once without a
// factory, else when the reply comes.
void TowersManager::SendResurrection(const TowerInfoPtr& tower, bool free, bool video, ResurrectHandler onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    const std::string towerId = tower->Tower->Id.value_or("");
    if (!factory) {
        EndMutation(towerId);
        if (onComplete) onComplete(false);
        return;
    }
    // The option is kept from before the request, since DownloadTowerGame may replace the tower's
    // status while it is out. The debit then uses the cost that was checked against the inventory.
    const auto option = tower->Status ? tower->Status->ResurrectionOption : nullptr;
    const Engine::Ref<TowersManager> self(this);
    QueueRequest(factory->DmsResurrect(towerId, video, [self, tower, towerId, free, option, onComplete](const auto& error, const auto& reply) {
        const ErrorPtr failure = error ? error : (reply ? reply->Error : ErrorPtr());
        bool succeeded = false;
        if (self) {
            self->EndMutation(towerId);
            if (!reply || failure) {
                Alert(Localized("DMSRewindError", "Unable to Restart Game"),
                      Localized("DMSRewindErrorMessage",
                                "We ran into an error while starting a fresh game. Please try again in a moment."));
            } else {
                if (!free && option && option->CostKey)
                    InventoryService::Instance().AdjustInventoryLocally(*option->CostKey, -option->Cost);
                succeeded = self->ApplyMutation(tower, nullptr, reply->Data);
            }
        }
        if (onComplete) onComplete(succeeded);
    }));
}

void TowersManager::RequestResetDMSGame(const TowerInfoPtr& tower, bool maintainPosition, std::function<void(bool)> onComplete,
                                        bool alertOnFailure) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // BeginMutation stands last in the condition, so the tower is marked only when the other
    // checks have passed and this early return leaves no mark behind.
    if (!tower || !tower->Tower || !factory || !BeginMutation(tower)) {
        if (onComplete) onComplete(false);
        return;
    }
    const Engine::Ref<TowersManager> self(this);
    const std::string towerId = tower->Tower->Id.value_or("");
    QueueRequest(factory->DmsReset(*tower, maintainPosition, [self, tower, towerId, onComplete, alertOnFailure](const auto& error, const auto& reply) {
        const ErrorPtr failure = error ? error : (reply ? reply->Error : ErrorPtr());
        bool succeeded = false;
        if (self) {
            self->EndMutation(towerId);
            if (!reply || failure) {
                // One alert per failure: the prompt's, when it asked. [dc:tower-reset-one-alert]
                if (alertOnFailure)
                    Alert(Localized("DMSLoseProgressError", "Unable to Reset Progress"),
                          Localized("DMSLoseProgressErrorMessage",
                                    "We ran into an error while resetting the tower. Please try again in a moment."));
            } else {
                succeeded = self->ApplyMutation(tower, nullptr, reply->Data);
            }
        }
        if (onComplete) onComplete(succeeded);
    }));
}

// ---- links ----

void TowersManager::HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query) {
    if (host != "game") return;
    if (SameIgnoringCase(path, "/diceMaster/lobby/open")) {
        PushTowersLobbyOnceLoaded();
        return;
    }
    if (!SameIgnoringCase(path, "/diceMaster/open")) return;
    const auto found = query.find("towerid");
    if (found == query.end()) return;
    const auto number = ParseInt32(found->second);
    if (!number) {
        TowersWarn("DMS towerId in deeplink couldn't be parsed as a number");
        return;
    }
    // A link opens the tower it names or none, never another. [dc:tower-link-exact]
    const auto tower = FindTower(std::to_string(*number));
    if (!tower) {
        TowersWarn("Deeplink requested for tower that doesn't exist");
        return;
    }
    OpenTowerScreen(tower);
}

void TowersManager::OpenTowerScreen(const TowerInfoPtr& tower) { ShowTowerScreen(tower, /*swap=*/false); }

void TowersManager::PlayTowerFromTurnEnd(const TowerInfoPtr& tower) {
    if (!tower) return;
    // The landscape layout plays towers from their lobby.
    if (KivoGUI::ScreenMetrics::ForceLandscape()) {
        PushTowersLobbyOnceLoaded();
        return;
    }
    // In portrait the tower screen takes the finished board's place; in landscape it goes over it.
    ShowTowerScreen(tower, /*swap=*/!KivoGUI::ScreenMetrics::IsLandscape());
}

void TowersManager::ShowTowerScreen(const TowerInfoPtr& tower, bool swap) {
    auto* screen = Competition::NamedView(TowerView);
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (!screen || !stack || !tower) return;
    // The tower is set before the screen is pushed or swapped in, so the screen already has its
    // tower when it comes up. A missing screen, stack or tower leaves the navigation unchanged.
    if (auto* open = dynamic_cast<ITowerScreen*>(screen)) open->SetTower(tower);
    // The stack itself refuses the screen already on top.
    if (swap)
        stack->Swap(screen, /*isIsolated=*/false, /*allowBack=*/true);
    else
        stack->Push(screen, /*isIsolated=*/false, /*allowBack=*/true);
}

void TowersManager::PushTowersLobbyOnceLoaded() {
    // The lobby may load after it was asked for: it is pushed once it is there.
    Duvevoze::Common::ServiceUtility::WaitForService<EventsDMSViewmodel>([](EventsDMSViewmodel& lobby) {
        // The stack is looked up when the lobby arrives, not when it was asked for. The callback
        // captures nothing, so it does not depend on the manager still being there.
        if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(&lobby, false, true);
    });
}

void RegisterTowersTypes() { Engine::TypeRegistry::Instance().Register<TowersManager>(Bootstrap::SingletonLibrary); }

}  // namespace Zidavo::Client
