#pragma once
// The orders of the vanity lists and the pruning of frame families, apart
// from the manager so that each can be tested and measured on its own. Every
// order is a strict weak order (std::sort needs one).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/values/DateTime.h"
#include "vanity/VanityItem.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}

namespace Zidavo::Client {

struct VanityItemOrders {
    using ItemPtr = std::shared_ptr<VanityItem>;
    using ItemList = std::vector<ItemPtr>;

    // Frames with metadata first; among them those with a feature priority, lowest first.
    static bool FeaturedDice(const ItemPtr& a, const ItemPtr& b);
    // Items without an awarding achievement first, then by the achievement's order.
    static bool LockedDice(std::optional<int32_t> a, std::optional<int32_t> b);
    // The classic die first, then by unlock date, oldest first; undated dice last.
    static bool UnlockedDice(const ItemPtr& a, const ItemPtr& b);
    // Items without frame metadata first, then by level ascending.
    static bool LockedFrames(const ItemPtr& a, const ItemPtr& b);
    // Items without frame metadata first, then by level descending.
    static bool UnlockedFrames(const ItemPtr& a, const ItemPtr& b);

    // Each owned family keeps only its next level among the locked frames.
    static void PruneLockedFrames(ItemList& locked, const ItemList& unlocked);
    // Removes later frames of a family already listed whose level compares
    // with the earlier one's as `levelCheck` (-1 lower, +1 higher, 0 equal).
    static void RemoveFramesWithTheSameFrameName(ItemList& list, int levelCheck);

    // The approximate server time (a test may set its own clock; none restores it).
    static Duvevoze::Common::DateTime ServerNow();
    static void SetClock(std::function<Duvevoze::Common::DateTime()> clock);
    // Queues a request of the manager (the manager's request port, else the network service).
    static void Queue(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> request);
};

}  // namespace Zidavo::Client
