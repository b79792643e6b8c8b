#pragma once
// What the stats page asks of the compliment popup, which a layer above owns
// (the app registers it): another player's worn die or frame shown in the
// popup, so that the player can compliment it. Without it the page's die and
// frame of another player open nothing.
#include <memory>

#include "records/game/PlayerDto.h"

namespace Zidavo::Client {

class IProgressCompliments {
public:
    enum class Item { Die, Frame };

    virtual ~IProgressCompliments() = default;
    // Pushes the popup on the item the player wears; false, and nothing
    // shown, when the vanity items do not know it.
    virtual bool ShowFor(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player, Item item) = 0;
};

}  // namespace Zidavo::Client
