#pragma once
// The event lobbies' pictures of the signed-in player, over the client's
// shared pictures: the profile picture just chosen (DynamicImages), the
// default avatar and avatar frame of the shared images (StaticImages), the
// equipped frame of the vanity items' manager.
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
    // The frame the player equipped, from the vanity items' manager once its
    // first reply is in; the default avatar frame without the manager.
    void LoadEquippedFrame(std::function<void(std::shared_ptr<Engine::UI::Sprite>)> done) override;
};

// The one instance the lobbies read (it holds nothing: every read goes to the
// services of the current run).
ILobbyPlayerImages* ClientLobbyPlayerImagesInstance();

}  // namespace Zidavo::Client
