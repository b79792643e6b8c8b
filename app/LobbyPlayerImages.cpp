#include "app/LobbyPlayerImages.h"

#include <utility>

#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"

namespace Zidavo::Client {

std::shared_ptr<Engine::UI::Sprite> ClientLobbyPlayerImages::TemporaryProfilePicture() const {
    return DynamicImages::PlayerTempProfileSprite();
}

std::shared_ptr<Engine::UI::Sprite> ClientLobbyPlayerImages::DefaultProfilePicture(int userId) const {
    const StaticImages* images = FindService<StaticImages>();
    return images ? Engine::UI::SpriteOf(images->GetDefaultProfilePicture(userId)) : nullptr;
}

std::shared_ptr<Engine::UI::Sprite> ClientLobbyPlayerImages::DefaultAvatarFrame() const {
    const StaticImages* images = FindService<StaticImages>();
    return images ? Engine::UI::SpriteOf(images->DefaultVanityFrameSprite()) : nullptr;
}

void ClientLobbyPlayerImages::LoadEquippedFrame(std::function<void(std::shared_ptr<Engine::UI::Sprite>)> done) {
    if (done) done(DefaultAvatarFrame());
}

ILobbyPlayerImages* ClientLobbyPlayerImagesInstance() {
    static ClientLobbyPlayerImages images;
    return &images;
}

}  // namespace Zidavo::Client
