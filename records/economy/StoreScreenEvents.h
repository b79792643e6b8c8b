#pragma once
// What the store screens announce for analytics: a storefront was shown, and
// the player left a storefront without pressing a buy button.
#include <string>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

struct StoreShownEvent : Duvevoze::Common::IDomainEvent {
    std::string Storefront;
};

struct LeftStoreWithoutPurchasingEvent : Duvevoze::Common::IDomainEvent {
    std::string StorefrontName;
};

}  // namespace Zidavo::Client
