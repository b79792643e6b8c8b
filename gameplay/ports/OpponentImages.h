#pragma once
// Another player's picture and frame on a screen: the placeholders at once,
// then the player's own as they arrive through the players' pictures
// (IBoardPictures) and frames (IOpponentVanityFrames). An answer for an
// earlier load is dropped; each downloaded picture is given back to the
// pictures when it is replaced or when its holder ends.

#include <functional>
#include <memory>
#include <string>

#include "gameplay/ports/BoardScreenPorts.h"

namespace Duvevoze::Common {
struct EquippedVanityItems;
}

namespace Zidavo::Client {

class OpponentImages {
public:
    using Show = std::function<void(SpritePtr)>;

    OpponentImages();
    ~OpponentImages();
    OpponentImages(const OpponentImages&) = delete;
    OpponentImages& operator=(const OpponentImages&) = delete;

    // Shows the shared `placeholderPicture` and the default frame, then asks
    // for the picture at `pictureUrl` (none when it is empty or "(null)") and
    // for the frame of `equipped`.
    void Load(const std::string& placeholderPicture, const std::string& pictureUrl,
              const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>& equipped, Show showPicture, Show showFrame);

private:
    struct Loads;
    std::shared_ptr<Loads> _loads;
};

}  // namespace Zidavo::Client
