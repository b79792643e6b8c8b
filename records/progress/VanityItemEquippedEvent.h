#pragma once
// An equip request of a vanity item succeeded (the game's analytics report it).
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Zidavo::Common {

struct VanityItemEquippedEvent : ::Duvevoze::Common::IDomainEvent {
    std::string CommodityKey;
    // Unlocked items of the domain when it was equipped.
    int32_t CollectionSize = 0;
    // One of the two placeholder keys.
    bool IsStandard = false;
    std::string VanityDomain;
};

}  // namespace Duvevoze::Zidavo::Common
