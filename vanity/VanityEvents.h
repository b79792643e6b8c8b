#pragma once
// The vanity feature's events on the domain event bus.
#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

// The equipped item of a domain was set or changed on the device (a
// placeholder applied, the server's reply, an equip or unequip that succeeded).
struct VanityDetailsItemEquipChangeEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<VanityItem> itemEquipped;
    std::string domain;
};

// An item's "new" mark: true a frame after a device unlock, false once the
// player opened its details.
struct VanityItemNewEvent : Duvevoze::Common::IDomainEvent {
    std::string CommodityKey;
    bool IsNew = false;
};

// The item overlay's list is ready to show.
struct VanityOverlayReadyEvent : Duvevoze::Common::IDomainEvent {};

}  // namespace Zidavo::Client
