/*
 * Keeps the player's scratchers as a flat list with one entry per unit held, next to the rewards
 * the scratchers manifest gives for each key. A refresh waits for the inventory, asks for the
 * manifest, rebuilds the list and then announces the count; the first frame and every inventory
 * item event start one. Redeeming takes the current card off the list at once and only then sends
 * the request, whose kind depends on whether the card has rewards. UpdateScratchers,
 * ScratchersCount and PresentScratcher hand over to the second version when it is in use.
 */
#include "events/scratchers/ScratchersManager.h"

#include <algorithm>
#include <map>
#include <random>

#include "analytics/FeatureActivation.h"
#include "core/logging/LogManager.h"
#include "core/random/IRandom.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersVersion.h"
#include "gameplay/ports/Registry.h"
#include "records/envelope/Response.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/RequestRoad.h"
#include "store/economy/InventoryManager.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/widgets/feedback/Toast.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryItemUpdatedEvent;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Duvevoze::Common::RedeemScratcherResponse;
using Duvevoze::Common::Response;
using Duvevoze::Common::ScratcherManifestResponse;
using Modules::Networking::DiceNetworkRequestFactory;
using Commodities = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

namespace {

// Function-local statics hold the queue, the test and the presenter, so they can be set before a
// manager exists and are shared by all code here.
Duvevoze::Client::Services::RequestRoad& ScratchersRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

std::function<bool()>& LoadedTest() {
    static std::function<bool()> test;
    return test;
}

std::function<void()>& Presenter() {
    static std::function<void()> present;
    return present;
}

// An installed test replaces the manager lookup altogether. Without one, a missing
// InventoryManager reads as not loaded, so a refresh goes on waiting.
bool InventoryLoaded() {
    if (LoadedTest()) return LoadedTest()();
    const auto* manager = FindService<InventoryManager>();
    return manager && manager->IsLoaded();
}

void ScratchersQueue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request) {
    ScratchersRoad().Send(std::move(request));
}

void ScratchersLogLine(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("ScratchersManager")->Log(level, line);
}

// The count's change, to the screens that bind it and to the storefronts.
void AnnounceCount(ScratchersManager& manager) {
    manager.RaisePropertyChanged("NumScratchersOwned");
    DomainEvents::Raise(ScratcherCountChangedEvent{});
}

// A null scratcher and one without a key both give an empty string, which RebuildOwnedList and
// RedeemScratcher take as no key.
std::string KeyOf(const ScratcherPtr& scratcher) { return scratcher ? scratcher->Key.value_or("") : std::string(); }

}  // namespace

void ScratchersManager::Describe(Engine::ClassBuilder<ScratchersManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Property("NumScratchersOwned", &ScratchersManager::NumScratchersOwned)
        .Property("IsRefreshing", &ScratchersManager::IsRefreshing)
        .Property("HasRedeemFailed", &ScratchersManager::HasRedeemFailed)
        .Property("HasManifest", &ScratchersManager::HasManifest);
}

void ScratchersManager::SetRequestQueue(RequestQueue queue) { ScratchersRoad().Set(std::move(queue)); }
void ScratchersManager::SetInventoryLoadedTest(std::function<bool()> test) { LoadedTest() = std::move(test); }
void ScratchersManager::SetPresenter(std::function<void()> present) { Presenter() = std::move(present); }

void ScratchersManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<ScratchersManager>(*this);
    CommonServiceFactory::Register<IScratchersRefresh>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void ScratchersManager::OnTeardown() {
    // The subscription goes first, so that no inventory event starts a refresh while the rest is
    // taken down.
    _onInventoryItem = {};
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<IScratchersRefresh>(*this);
    CommonServiceFactory::Unregister<ScratchersManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void ScratchersManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    // The failure flag is cleared on each event, even when RefreshOwned returns early because a
    // refresh is already running.
    _onInventoryItem = DomainEvents::Subscribe<InventoryItemUpdatedEvent>(
        [self = Engine::Ref<ScratchersManager>(this)](const InventoryItemUpdatedEvent&) {
            if (!self) return;
            self->RefreshOwned();
            self->ResetRedeemFailedFlag();
        });
    RefreshOwned();
}

// Answers from the scratchers manifest alone, so every key gives false until HandleManifest has
// run.
bool ScratchersManager::IsScratcher(const std::string& commodityKey) const {
    return std::any_of(_scratcherRewards.begin(), _scratcherRewards.end(),
                       [&](const auto& entry) { return entry.first == commodityKey; });
}

// The callers outside the feature reach the version in use through these.
void ScratchersManager::UpdateScratchers() {
    if (ScratchersV2Manager* second = ScratchersV2InUse()) return second->GetCurrentScratchers();
    RefreshOwned();
}

bool ScratchersManager::IsVersionDecided() const {
    // Without the second version's switch there is only the first version.
    const auto* activation = FindService<Talvion::ScratchersV2Activation>();
    // Asks whether the switch has a value, not what it is: a switch that holds false is decided
    // too.
    return !activation || activation->IsFeatureEnabled().has_value();
}

int ScratchersManager::ScratchersCount() const {
    if (const ScratchersV2Manager* second = ScratchersV2InUse()) return second->ScratchersCount();
    return NumScratchersOwned();
}

void ScratchersManager::RefreshOwned() {
    // A call during a refresh is dropped, not queued. The running refresh reads the inventory only
    // after the manifest request has ended, so it still sees changes made up to then.
    if (_isRefreshing) return;
    _isRefreshing = true;
    StartRoutine(Refresh());
}

Engine::Routine ScratchersManager::Refresh() {
    auto loaded = Engine::WaitUntil([] { return InventoryLoaded(); });
    co_await loaded;
    // Cleared before the request goes out; otherwise the wait below could pass on the previous
    // refresh's answer, or an immediate reply would have its flag wiped.
    _manifestArrived = false;
    if (auto* factory = FindService<DiceNetworkRequestFactory>()) {
        ScratchersQueue(factory->GetScratchersManifest(
            [self = Engine::Ref<ScratchersManager>(this)](
                const auto& error, const std::shared_ptr<Response<ScratcherManifestResponse>>& reply) {
                if (!self) return;
                // A failed reply leaves the rewards and _hasManifest from an earlier refresh in
                // place, and the list is still rebuilt from the inventory.
                if (!error && reply && !reply->Error && reply->IsSuccess && reply->Data) self->HandleManifest(reply->Data);
                else ScratchersLogLine(LogLevel::Warn, "Failed to get the scratchers manifest");
                // Set on failure as well. Without it the routine would wait forever with
                // _isRefreshing true, and RefreshOwned would do nothing from then on.
                self->_manifestArrived = true;
            }));
    } else {
        _manifestArrived = true;
    }
    const Engine::Ref<ScratchersManager> self(this);
    auto arrived = Engine::WaitUntil([self] { return !self || self->_manifestArrived; });
    co_await arrived;

    // Read before the rebuild to tell how many cards are new: 2 before and 5 after gives a toast
    // for 3. The first refresh shows none, as every card would look new.
    const int previous = NumScratchersOwned();
    RebuildOwnedList();
    if (!_isFirstRefresh && NumScratchersOwned() > previous)
        if (auto* toaster = FindService<ToasterManager>())
            toaster->Enqueue({std::make_shared<ScratcherToast>(NumScratchersOwned() - previous)});
    // Done before the announcements, so that their listeners read the refresh as complete.
    _isFirstRefresh = false;
    _isRefreshing = false;
    AnnounceCount(*this);
    // The rebuild may have dropped the current card or taken its pointer from the new list, so its
    // readers are told as well.
    RaisePropertyChanged("CurrentScratcher");
}

void ScratchersManager::HandleManifest(const std::shared_ptr<ScratcherManifestResponse>& manifest) {
    _scratcherRewards.clear();
    if (manifest->ScratcherInventoryAdjustments)
        for (const auto& [key, adjustment] : *manifest->ScratcherInventoryAdjustments)
            _scratcherRewards.emplace_back(key, adjustment);
    // Added with null rewards when the manifest lacks it, so IsScratcher accepts the key while
    // RewardsOf gives null and a redeem takes the losing path.
    if (!IsScratcher(EmptyScratcherKey)) _scratcherRewards.emplace_back(EmptyScratcherKey, nullptr);
    _hasManifest = true;
}

void ScratchersManager::RebuildOwnedList() {
    // Saved before the list is cleared, and matched by key because the rebuilt list may hold other
    // commodity objects.
    const std::string shown = KeyOf(_currentScratcher);
    _scratchers.clear();
    _currentScratcher = nullptr;
    const auto inventory = InventoryService::Instance().Inventory();
    const auto manifest = Commodities::Instance().CommodityManifest();
    if (inventory && inventory->InventoryItems && manifest) {
        for (const auto& [key, item] : *inventory->InventoryItems) {
            if (!item) continue;
            auto commodity = manifest->GetCommodity(key);
            // The quantity test also protects the cast below, where a negative number would turn
            // into a huge count.
            if (!commodity || commodity->CategoryKey != ScratchersCategory || item->Quantity <= 0) continue;
            // A quantity of 3 adds the same pointer three times, so the list's size is the number
            // of cards and a random pick is weighted by quantity.
            _scratchers.insert(_scratchers.end(), static_cast<std::size_t>(item->Quantity), commodity);
        }
    }
    // The card on screen stays the one the next redeem spends while its key
    // is still held. [dc:scratcher-kept-across-refresh]
    if (!shown.empty())
        for (const auto& scratcher : _scratchers)
            if (KeyOf(scratcher) == shown) {
                _currentScratcher = scratcher;
                break;
            }
}

// Draws a card on the first call and keeps it until a redeem or a rebuild clears it, so the
// rewards read and the card spent belong together.
ScratcherPtr ScratchersManager::CurrentScratcher() {
    if (_currentScratcher) return _currentScratcher;
    if (_scratchers.empty()) return nullptr;
    auto& random = CommonServiceFactory::GetService<Duvevoze::Common::IRandom>().Random();
    // Both bounds are inclusive, hence the minus one; on an empty list it would wrap around, which
    // the check above prevents. With 3 cards of one key and 1 of another, the first key comes up 3
    // times in 4.
    std::uniform_int_distribution<std::size_t> pick(0, _scratchers.size() - 1);
    _currentScratcher = _scratchers[pick(random)];
    return _currentScratcher;
}

// Null stands both for a key the manifest doesn't list and for one listed without rewards.
ScratcherRewardsPtr ScratchersManager::RewardsOf(const ScratcherPtr& scratcher) const {
    if (!scratcher) return nullptr;
    const std::string key = KeyOf(scratcher);
    for (const auto& [k, rewards] : _scratcherRewards)
        if (k == key) return rewards;
    return nullptr;
}

ScratcherRewardsPtr ScratchersManager::CurrentScratcherRewards() { return RewardsOf(CurrentScratcher()); }

void ScratchersManager::RedeemScratcher() {
    const auto rewards = CurrentScratcherRewards();
    const auto scratcher = CurrentScratcher();
    if (!scratcher) {
        ScratchersLogLine(LogLevel::Warn, "Attempted to redeem a scratcher when we either have none or have no Store Listing");
        // Nothing was spent, but listeners that still show a card get to read the count again.
        AnnounceCount(*this);
        return;
    }
    // Until a manifest has said which keys win, every card reads as losing:
    // spending one then could throw a prize away. [dc:scratcher-redeem-before-manifest]
    if (!_hasManifest) {
        ScratchersLogLine(LogLevel::Warn, "Attempted to redeem a scratcher before the scratchers manifest arrived");
        return;
    }
    const std::string key = KeyOf(scratcher);
    // A request with a blank in its route can reach no scratcher. [dc:scratcher-empty-key]
    if (key.empty()) {
        ScratchersLogLine(LogLevel::Warn, "Attempted to redeem a scratcher without a commodity key");
        return;
    }
    // Entries of one commodity share a pointer, so this finds the first of them and the erase
    // takes off a single unit.
    const auto spent = std::find(_scratchers.begin(), _scratchers.end(), scratcher);
    if (spent != _scratchers.end()) _scratchers.erase(spent);
    // The next CurrentScratcher call draws again, from a list that no longer holds the spent unit.
    _currentScratcher = nullptr;
    if (rewards) {
        auto* factory = FindService<DiceNetworkRequestFactory>();
        if (!factory) return;
        ScratchersQueue(factory->RedeemScratcher(
            key, [self = Engine::Ref<ScratchersManager>(this)](
                     const auto& error, const std::shared_ptr<Response<RedeemScratcherResponse>>& reply) {
                if (!self) return;
                if (error || (reply && reply->Error)) self->_hasFailedRedeemed = true;
                // Sent whether or not the redeem succeeded, since the card has already left the
                // local list and the inventory has to show what is really held.
                ScratchersQueue(InventoryService::Instance().UpdateInventory(
                    [self](const InventoryService::ErrorPtr& failure) {
                        if (self && failure) self->_hasFailedRedeemed = true;
                    },
                    NetworkRequestPriority::High));
            }));
        return;
    }
    // A card without rewards has nothing to pay out, so one unit is simply taken off the
    // inventory. This path doesn't touch _hasFailedRedeemed.
    ScratchersQueue(InventoryService::Instance().AdjustInventory(key, -1, nullptr, nullptr, NetworkRequestPriority::High, false));
    AnnounceCount(*this);
}

void ScratchersManager::PresentScratcher() {
    // Without the second version and without a presenter set, the call does nothing.
    if (ScratchersV2Manager* second = ScratchersV2InUse()) return second->PresentScratcher(false);
    if (Presenter()) Presenter()();
}

std::string ScratchersManager::ScratchersLog() const {
    std::vector<std::pair<int, int>> groups;  // prize quantity, count; in the order first met
    for (const auto& scratcher : _scratchers) {
        const auto rewards = RewardsOf(scratcher);
        int quantity = 0;
        // Only the first adjustment counts. Missing rewards leave 0, which puts the card in the
        // losing group.
        if (rewards && rewards->Adjustments && !rewards->Adjustments->empty() && rewards->Adjustments->front())
            quantity = rewards->Adjustments->front()->Quantity();
        // Cards worth 50, 0 and 50 give the groups (50, 2) and (0, 1), printed as two winning
        // cards of 50 and then one losing card.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == quantity; });
        if (group == groups.end()) groups.emplace_back(quantity, 1);
        else ++group->second;
    }
    std::string text = "Scratchers:\n";
    for (const auto& [quantity, count] : groups) {
        text += "\t";
        text += quantity != 0 ? "Win " + std::to_string(quantity) + " BR scratchers: " : std::string("Losing scratchers: ");
        text += std::to_string(count) + "\n";
    }
    return text;
}

void ScratchersManager::LogScratchers() const {
    Engine::LogToConsole(ScratchersLog());
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> ScratchersManager::Commands() {
    // A release build offers no commands, so the log command exists only in other builds.
    if (BuildPolicy::FromBuildSettings().ReleaseBuild) return {};
    const Engine::Ref<ScratchersManager> self(this);
    return {{"logscratchers", "Log all scratchers in inventory", [self](auto) {
                 if (self) self->LogScratchers();
             }}};
}

void RegisterScratchersTypes() {
    Engine::TypeRegistry::Instance().Register<ScratchersManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
