/*
 * Finds the lobby's player pictures in the image services and the vanity manager, looked up when
 * needed. The equipped frame takes two callbacks, first its commodity key and then its sprite.
 */
#include "app/LobbyPlayerImages.h"

#include <utility>

#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/ports/Registry.h"
#include "vanity/VanityItemManager.h"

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
    // Calling an empty std::function would throw, so nothing is started without a callback.
    if (!done) return;
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity) return done(DefaultAvatarFrame());
    vanity->GetEquippedCommodityKeyFromDomain(VanityItemManager::VanityFrameDomain, [done](std::string key) {
        // Looked up again because the key may arrive after the manager found above has gone; the
        // callback then gets null, not the default frame.
        auto* manager = FindService<VanityItemManager>();
        if (!manager) return done(nullptr);
        manager->LoadVanityFrameSpriteFromCommodityKey(key, [done](Engine::Value sprite) { done(Engine::UI::SpriteOf(sprite)); });
    });
}

ILobbyPlayerImages* ClientLobbyPlayerImagesInstance() {
    // Lives until the process ends, so callers must not delete the returned pointer.
    static ClientLobbyPlayerImages images;
    return &images;
}

}  // namespace Zidavo::Client
