#pragma once
// What the buddy pickers below the events layer read of the gifting game: the
// duplicate dice the player is about to give. The gifting manager registers
// itself under it; without one there is no dice to give.
#include <optional>
#include <string>

namespace Zidavo::Client {

class IGiftDuplicateItem {
public:
    virtual ~IGiftDuplicateItem() = default;
    // Commodity key of the duplicate dice to give; none when none is held.
    virtual const std::optional<std::string>& DuplicateItemCommodityKey() const = 0;
};

}  // namespace Zidavo::Client
