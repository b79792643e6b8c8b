#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/envelope/Error.h"

namespace Zidavo::Client {

// What the submitters need of the inventory and the store: a refresh of the
// player's commodities after a turn, the owned quantity of a commodity, and
// the store opened at a missing quantity or as a popup. The inventory service
// registers itself under this interface; without one nothing is refreshed and
// the store is never opened.
class IGameplayInventory {
public:
    virtual ~IGameplayInventory() = default;
    // Queues a high-priority refresh; onComplete(true) on success.
    virtual void UpdateInventory(std::function<void(bool succeeded)> onComplete) = 0;
    virtual int OwnedQuantity(const std::string& commodityKey) const = 0;
    virtual void ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKey,
                                           const std::string& actionText, const std::string& context) = 0;
    // Changes the held quantity of a commodity on the device only (a triple
    // replay's cost); an error such as Economy.InsufficientFunds leaves it
    // unchanged.
    virtual std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string& commodityKey,
                                                                                int delta) = 0;
    // The store popup opened from a screen (context "Gameboard" on the board,
    // "BonusRollStore" from the prompts and the legacy board).
    virtual void ShowStorefrontPopup(const std::string& context) = 0;
};

// The held quantity of a commodity changed (raised by the inventory service).
struct InventoryItemUpdatedEvent : Duvevoze::Common::IDomainEvent {
    std::string CommodityKey;
};

}  // namespace Zidavo::Client
