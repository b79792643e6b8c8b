/*
 * Turns account and purchase events into inventory requests. The replies to those from
 * UpdateUserInventory and HandleFacebookConnectIncentivizes restart one refresh routine, which
 * updates awards, vanity items and the two collection screens in turn. StartUp waits for its
 * conditions, calls Load and then subscribes the event handlers. Callbacks that act on the manager
 * hold an Engine::Ref and test it, since a reply can come after the manager is gone. The request
 * road and the ready test are function statics, so they can be set before a manager exists.
 */
#include "store/economy/InventoryManager.h"

#include "accounts/PlayerReadiness.h"
#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/BuildPolicy.h"
#include "core/startup/RegisteredSingleton.h"
#include "gameplay/ports/Registry.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/PurchaseEvents.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/RequestRoad.h"
#include "store/ports/EconomyPorts.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Client::Services::UserLoggedInEvent;
using Duvevoze::Client::Services::UserReceivedFacebookConnectAwardsEvent;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Commodities = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

// Taken per line: the logger factory may change (tests capture the log).
void InventoryLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("InventoryManager")->Log(level, line);
}

Duvevoze::Client::Services::RequestRoad& InventoryRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

void Queue(std::shared_ptr<NetworkRequest> request) {
    InventoryRoad().Send(std::move(request));
}

ReadyCheck& InventoryReady() {
    static ReadyCheck check(PlayerReadyToPlay);
    return check;
}

// Empty for no error. An error without a message gives its number instead: ErrorCode 7 reads "code
// 7".
std::string ErrorText(const InventoryService::ErrorPtr& error) {
    return error ? error->Message.value_or("code " + std::to_string(error->ErrorCode)) : "";
}

}  // namespace

void InventoryManager::Describe(Engine::ClassBuilder<InventoryManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void InventoryManager::SetRequestQueue(RequestQueue queue) { InventoryRoad().Set(std::move(queue)); }

void InventoryManager::SetReadyToPlayTest(std::function<bool()> test) { InventoryReady().SetTest(std::move(test)); }

void InventoryManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<InventoryManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

// The event subscriptions are members and are not dropped here; their handlers test self before
// they touch the manager.
void InventoryManager::OnTeardown() {
    Component::OnTeardown();
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<InventoryManager>(*this);
}

void InventoryManager::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine InventoryManager::StartUp() {
    auto ready = Engine::WaitUntil([] { return AppConfig::IsDuvevozeServicesInitialized() && InventoryReady()(); });
    // Nothing below runs until both conditions hold, so no request goes out before the services
    // library is initialised.
    co_await ready;
    // Loads before subscribing: a sign-in raised during the wait has no handler here yet, and this
    // load fetches the inventory for it.
    Load();
    const Engine::Ref<InventoryManager> self(this);
    _onLoggedIn = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent&) {
        if (self) self->Load();
    });
    _onLoggedInRewards = DomainEvents::Subscribe<UserLoggedInEvent>([self](const UserLoggedInEvent& e) {
        if (!self) return;
        // Incentives in the sign-in take the place of the plain update, as their handler fetches
        // the inventory itself. A new user without incentives gets just the Load of the
        // subscription above.
        if (e.FacebookConnectIncentives) self->HandleFacebookConnectIncentivizes(e.FacebookConnectIncentives->Adjustments);
        else if (!e.IsNewUser) self->UpdateUserInventory();
    });
    _onFacebookAwards = DomainEvents::Subscribe<UserReceivedFacebookConnectAwardsEvent>(
        [self](const UserReceivedFacebookConnectAwardsEvent& e) {
            if (self) self->HandleFacebookConnectIncentivizes(e.Adjustments);
        });
    _onPurchaseCredited = DomainEvents::Subscribe<PurchaseCreditedEvent>([self](const PurchaseCreditedEvent&) {
        if (self) self->UpdateUserInventory();
    });
}

void InventoryManager::Load() {
    const Engine::Ref<InventoryManager> self(this);
    // This request goes through Queue and so follows SetRequestQueue; the commodity update below
    // is not passed to it.
    Queue(InventoryService::Instance().UpdateInventory(
        [self](const InventoryService::ErrorPtr& error) {
            if (error) InventoryLog(LogLevel::Error, "Error updating inventory: " + ErrorText(error));
            // Set after a failed fetch too: the flag says that a fetch has ended, and IsLoaded
            // asks separately whether there is an inventory. Nothing here sets it back to false,
            // so a reload leaves IsLoaded as it was.
            if (self) self->_isLoaded = true;
        },
        NetworkRequestPriority::High));
    Commodities::Instance().UpdateCommodities(
        [](const InventoryService::ErrorPtr& error) {
            if (error) InventoryLog(LogLevel::Error, "Error updating commodities: " + ErrorText(error));
        },
        NetworkRequestPriority::High);
}

bool InventoryManager::IsLoaded() const {
    return _isLoaded && InventoryService::Instance().Inventory() && Commodities::Instance().CommodityManifest();
}

void InventoryManager::UpdateUserInventory() {
    const Engine::Ref<InventoryManager> self(this);
    Queue(InventoryService::Instance().UpdateInventory(
        [self](const InventoryService::ErrorPtr&) {
            // Runs whether or not the fetch failed; after a failure the refresh works from what
            // the device already holds.
            if (self) self->RestartVanityRefresh(nullptr);
        },
        NetworkRequestPriority::High));
}

void InventoryManager::HandleFacebookConnectIncentivizes(const Adjustments& adjustments) {
    auto* social = FindService<ISocialConnection>();
    // Does nothing without a connected social network or with a null or empty list. The
    // adjustments serve just as the sign that something was awarded; the amounts come with the
    // fetched inventory.
    if (!social || !social->IsConnected() || !adjustments || adjustments->empty()) return;
    const Engine::Ref<InventoryManager> self(this);
    Queue(InventoryService::Instance().UpdateInventory(
        [self](const InventoryService::ErrorPtr&) {
            if (!self) return;
            // The equipping waits for the end of the refresh, so that the vanity items have been
            // updated with the fetched inventory first.
            self->RestartVanityRefresh([self] {
                if (self) self->EquipFacebookVanityItemsIfAppropriate();
            });
        },
        NetworkRequestPriority::High));
}

void InventoryManager::EquipFacebookVanityItemsIfAppropriate() {
    auto* vanity = FindService<IStoreVanity>();
    if (!vanity) return;
    // Die and frame are judged apart, and each is replaced just while the classic one is equipped,
    // so another choice of the player's stays. With a classic die and a different frame, the die
    // alone changes.
    if (vanity->IsClassicDieEquipped()) vanity->EquipFacebookDie();
    if (vanity->IsClassicFrameEquipped()) vanity->EquipFacebookFrame();
}

void InventoryManager::RestartVanityRefresh(std::function<void()> finishedCallback) {
    // The running refresh is stopped first, so two routines do not drive the same screens. A
    // routine stopped at one of its waits does not reach its finishedCallback.
    if (_updateVanCor) StopRoutine(_updateVanCor);
    _updateVanCor = StartRoutine(UpdateUserVanityItems(std::move(finishedCallback)));
}

// Each service is optional and its step is skipped when it is absent. The frame screen finishes
// before the dice screen starts, and the callback comes after both.
Engine::Routine InventoryManager::UpdateUserVanityItems(std::function<void()> finishedCallback) {
    if (auto* awards = FindService<IStoreAwards>()) awards->UpdateAwards(true);
    if (auto* vanity = FindService<IStoreVanity>()) vanity->UpdateAllVanityItems();
    if (auto* frames = FindService<IVanityFrameCollectionScreen>()) {
        frames->RestartRefreshAllProperties();
        auto refreshed = Engine::WaitWhile([] {
            // Looked up again at each test, because the screen may be unregistered during the
            // wait. A missing screen ends the wait.
            auto* screen = FindService<IVanityFrameCollectionScreen>();
            return screen && screen->IsRefreshing();
        });
        co_await refreshed;
    }
    if (auto* dice = FindService<IVanityDiceCollectionScreen>()) {
        dice->RestartRefreshAllProperties();
        auto refreshed = Engine::WaitWhile([] {
            auto* screen = FindService<IVanityDiceCollectionScreen>();
            return screen && screen->IsRefreshing();
        });
        co_await refreshed;
    }
    if (finishedCallback) finishedCallback();
}

std::string InventoryManager::InventoryLine(const std::string& key, int quantity) {
    return key + ": " + IntExtensions::GroupedString(quantity);
}

void InventoryManager::LogInventory() {
    const auto inventory = InventoryService::Instance().Inventory();
    if (!inventory || !inventory->InventoryItems) return;
    // Entries without an item are passed over.
    for (const auto& [key, item] : *inventory->InventoryItems)
        if (item) InventoryLog(LogLevel::Info, InventoryLine(key, item->Quantity));
}

void InventoryManager::Credit(const std::string& commodityKey, int amount) {
    // No completion: the device changes first; the server's reply (or a fetch
    // after a refusal) brings the device back in step.
    Queue(InventoryService::Instance().AdjustInventory(commodityKey, amount, nullptr, nullptr,
                                                       NetworkRequestPriority::High));
    // Written once the request is queued, before any reply.
    InventoryLog(LogLevel::Info, "Inventory adjusted");
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> InventoryManager::Commands() {
    using Duvevoze::Common::CommandArgs;
    const Engine::Ref<InventoryManager> self(this);
    // Handlers hold the Ref, so a command run after the manager is gone does nothing.
    std::vector<Duvevoze::Common::CommandHandlerAttribute> commands = {
        {"inventory", "Log your inventory", [self](auto) {
             if (self) self->LogInventory();
         }},
    };
    // Developer credit only outside release builds; the server still decides.
    // [dc:credit-command-not-in-release]
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild)
        commands.push_back({"credit",
                            "Credit or debit your inventory immediately; use negative numbers to debit; don't debit "
                            "past 0 or it won't work",
                            [self](auto args) {
                                // Argument 0 is the key and argument 1 the signed amount: "credit
                                // KEY -5" calls Credit with "KEY" and -5.
                                if (self) self->Credit(CommandArgs::At(args, 0), CommandArgs::Int(args, 1));
                            }});
    return commands;
}

// Enters the three managers under the library name that Bootstrap uses for singletons.
void RegisterStoreTypes() {
    Engine::TypeRegistry::Instance().Register<InventoryManager>(Bootstrap::SingletonLibrary);
    Engine::TypeRegistry::Instance().Register<StorefrontsManager>(Bootstrap::SingletonLibrary);
    Engine::TypeRegistry::Instance().Register<InAppPurchaseManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
