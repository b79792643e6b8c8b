#pragma once
// The compliment popup as another player's statistics page opens it for the
// die or frame that player wears. Registered by the chat layer; without it
// the page's compliment buttons do nothing.
#include <memory>
#include <string>

namespace Duvevoze::Zidavo::Common {
struct PlayerDto;
}

namespace Zidavo::Client {

class IComplimentPopup {
public:
    virtual ~IComplimentPopup() = default;
    // `domain` is "VanityDice" or "VanityFrames". False, and nothing opens,
    // when the player wears no item of it that the vanity collection knows.
    virtual bool ComplimentVanityItem(const std::shared_ptr<Duvevoze::Zidavo::Common::PlayerDto>& player,
                                      const std::string& domain) = 0;
};

}  // namespace Zidavo::Client
