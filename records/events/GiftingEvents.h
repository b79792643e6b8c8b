#pragma once
// What the gifting game announces on the domain event bus: a duplicate dice
// changed hands (the gift-complete screen raises it when it opens). Analytics
// track it as one game transaction of the dice.
#include <cstdint>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {

struct DuplicateDiceGiftEvent : IDomainEvent {
    // -1 on the recipient's device, +1 on the gifter's.
    int32_t Quantity = 0;
    // Commodity key of the dice given; none when the gifting manager holds no key.
    std::optional<std::string> DuplicateDiceItem;
    std::string Context = "DuplicateDiceGift";  // always this text
};

}  // namespace Duvevoze::Common
