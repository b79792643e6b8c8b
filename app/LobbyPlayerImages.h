#pragma once
// The event lobbies' pictures of the signed-in player, over the client's
// shared pictures: the profile picture just chosen (DynamicImages), the
// default avatar and avatar frame of the shared images (StaticImages).
// Installed by the lobby wiring as LobbyPlayerSources::Images().
#include <functional>
#include <memory>

#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {

class ClientLobbyPlayerImages final : public ILobbyPlayerImages {
public:
    std::shared_ptr<Engine::UI::Sprite> TemporaryProfilePicture() const override;
    // None while the shared images are not there (before the content wakes).
    std::shared_ptr<Engine::UI::Sprite> DefaultProfilePicture(int userId) const override;
    std::shared_ptr<Engine::UI::Sprite> DefaultAvatarFrame() const override;
    // The client keeps no record of the frame the player equipped (that is
    // the vanity items' manager, not built yet), so the frame handed over is
    // the frames domain's default: the default avatar frame, at once.
    void LoadEquippedFrame(std::function<void(std::shared_ptr<Engine::UI::Sprite>)> done) override;
};

// The one instance the lobbies read (it holds nothing: every read goes to the
// services of the current run).
ILobbyPlayerImages* ClientLobbyPlayerImagesInstance();

}  // namespace Zidavo::Client
