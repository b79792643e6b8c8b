#pragma once
// InventoryManager: the economy's start-up and upkeep. Once the services
// library is initialised and the player is ready to play it loads the
// inventory and the commodity manifest; it reloads on sign-in, fetches the
// inventory after a credited purchase and after social-network rewards, and
// then refreshes what depends on owned items (awards, vanity items, the two
// vanity collection screens), one refresh at a time.
//
// Developer commands: "inventory" logs the holdings; "credit KEY N" (not in
// release builds) asks the server for an adjustment, the device first.
//
// A registered singleton (created by the start-up), alive for the whole
// process. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "records/model/Types.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Common {
struct LineItemAdjustmentDto;
}

namespace Zidavo::Client {

class InventoryManager : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(InventoryManager, Engine::Component)
public:
    using Adjustments = RecordModel::List<std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto>>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;

    static void Describe(Engine::ClassBuilder<InventoryManager>& c);
    // Where the inventory fetches go (NetworkService::QueueNetworkRequest by
    // default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the player is ready to play (the authentication manager's
    // answer by default; none restores it).
    static void SetReadyToPlayTest(std::function<bool()> test);

    void Load();
    void ForceUpdate() { Load(); }
    // The first fetch of a load completed, an inventory is known and the
    // commodity manifest is present.
    bool IsLoaded() const;
    void UpdateUserInventory();
    void HandleFacebookConnectIncentivizes(const Adjustments& adjustments);
    void EquipFacebookVanityItemsIfAppropriate();
    // Logs one line per held item: "KEY: 12,345".
    void LogInventory();
    void Credit(const std::string& commodityKey, int amount);

    // The line LogInventory writes for an item.
    static std::string InventoryLine(const std::string& key, int quantity);

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine UpdateUserVanityItems(std::function<void()> finishedCallback);
    void RestartVanityRefresh(std::function<void()> finishedCallback);

    bool _isLoaded = false;
    Engine::RoutineHandle _updateVanCor;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedInRewards;
    Duvevoze::Client::Services::DomainEventSubscription _onFacebookAwards;
    Duvevoze::Client::Services::DomainEventSubscription _onPurchaseCredited;
};

// The store layer's classes created by name (the registered singletons).
void RegisterStoreTypes();

}  // namespace Zidavo::Client
