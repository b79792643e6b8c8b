/*
 * Forwards the game board's inventory calls to the InventoryService singleton and holds no
 * inventory of its own, so an answer is the service's state at the time of the call. A refresh is
 * built by the service but goes out through _requests, whose queue the constructor sets. The store
 * calls look up an IStorefrontOpener in the registry and fall back to a warning in the log.
 */
#include "store/economy/GameplayInventory.h"

#include "core/logging/LogManager.h"
#include "gameplay/ports/Registry.h"
#include "services/economy/InventoryService.h"
#include "store/ports/EconomyPorts.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;

GameplayInventory::GameplayInventory(RequestQueue queue)
    : _onItem(DomainEvents::Subscribe<Duvevoze::Client::Services::InventoryItemUpdatedEvent>(
          [](const Duvevoze::Client::Services::InventoryItemUpdatedEvent& e) {
              InventoryItemUpdatedEvent changed;
              // An event without an item or a key is still passed on, with CommodityKey left at
              // its default.
              if (e.InventoryItem && e.InventoryItem->CommodityKey) changed.CommodityKey = *e.InventoryItem->CommodityKey;
              DomainEvents::Raise(changed);
          })) {
    _requests.Set(std::move(queue));
}

void GameplayInventory::UpdateInventory(std::function<void(bool succeeded)> onComplete) {
    auto request = InventoryService::Instance().UpdateInventory(
        [onComplete](const InventoryService::ErrorPtr& error) {
            // Success means that no error came back; an empty onComplete is allowed.
            if (onComplete) onComplete(error == nullptr);
        },
        Duvevoze::Client::Services::NetworkRequestPriority::High);
    // UpdateInventory hands back the request; it goes out through the road, so a queue given to
    // the constructor receives it.
    _requests.Send(std::move(request));
}

int GameplayInventory::OwnedQuantity(const std::string& commodityKey) const {
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(commodityKey) : 0;
}

void GameplayInventory::ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKey,
                                                  const std::string& actionText, const std::string& context) {
    // Looked up at each call, so an opener registered after this object was built is found.
    if (auto* opener = FindService<IStorefrontOpener>())
        return opener->ShowStorefrontWithMessage(quantityLacking, commodityKey, actionText, context);
    Duvevoze::Common::LogManager::GetLogger("GameplayInventory")
        ->Log(Duvevoze::Common::LogLevel::Warn, "No store to open for " + std::to_string(quantityLacking) + " " +
                                                    commodityKey + " (" + context + ")");
}

void GameplayInventory::ShowStorefrontPopup(const std::string& context) {
    if (auto* opener = FindService<IStorefrontOpener>()) return opener->ShowStorefrontPopup(context);
    Duvevoze::Common::LogManager::GetLogger("GameplayInventory")
        ->Log(Duvevoze::Common::LogLevel::Warn, "No store to open for " + context);
}

std::shared_ptr<const Duvevoze::Common::Error> GameplayInventory::AdjustInventoryLocally(const std::string& commodityKey,
                                                                                       int delta) {
    return InventoryService::Instance().AdjustInventoryLocally(commodityKey, delta);
}

}  // namespace Zidavo::Client
