#pragma once
// The inventory service as the game board and the turn submitters see it
// (gameplay's IGameplayInventory): a high-priority refresh after a turn, the
// owned quantity (0 while nothing is known), device-only changes, and the
// store opened at a shortage or as a popup once the purchases subsystem
// registers its opener (IStorefrontOpener); until then either is only logged. Each
// change of an item that the inventory service announces is passed on as
// gameplay's InventoryItemUpdatedEvent, while this object lives.
#include <functional>
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "services/net/RequestRoad.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

class GameplayInventory final : public IGameplayInventory {
public:
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    // Where the refresh goes (the network service when none).
    explicit GameplayInventory(RequestQueue queue = nullptr);

    void UpdateInventory(std::function<void(bool succeeded)> onComplete) override;
    int OwnedQuantity(const std::string& commodityKey) const override;
    void ShowStorefrontWithMessage(int quantityLacking, const std::string& commodityKey, const std::string& actionText,
                                   const std::string& context) override;
    void ShowStorefrontPopup(const std::string& context) override;
    std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string& commodityKey,
                                                                         int delta) override;

private:
    Duvevoze::Client::Services::RequestRoad _requests;
    Duvevoze::Client::Services::DomainEventSubscription _onItem;
};

}  // namespace Zidavo::Client
