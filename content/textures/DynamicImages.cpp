/*
 * Keeps one texture and the sprite built from it in a single process-wide holder; the getters hand
 * out shared references, and the setter replaces both together so the sprite never shows an
 * earlier texture.
 */
#include "content/textures/DynamicImages.h"

#include "content/textures/TextureManager.h"

namespace Zidavo::Client {

namespace {

struct Held {
    std::shared_ptr<Engine::UI::Texture2D> _playerTempProfileTexture;
    std::shared_ptr<Engine::UI::Sprite> _playerTempProfileSprite;  // over the whole texture
};

Held& State() {
    static Held held;
    return held;
}

}  // namespace

std::shared_ptr<Engine::UI::Texture2D> DynamicImages::PlayerTempProfileTexture() { return State()._playerTempProfileTexture; }
std::shared_ptr<Engine::UI::Sprite> DynamicImages::PlayerTempProfileSprite() { return State()._playerTempProfileSprite; }

void DynamicImages::SetPlayerTempProfileTexture(std::shared_ptr<Engine::UI::Texture2D> texture) {
    auto& held = State();
    // Setting the held texture again must not destroy it, so only a different one, or null, does;
    // the sprite is rebuilt either way.
    if (held._playerTempProfileTexture && held._playerTempProfileTexture != texture)
        held._playerTempProfileTexture->Destroy();
    held._playerTempProfileTexture = std::move(texture);
    held._playerTempProfileSprite =
        held._playerTempProfileTexture ? TextureManager::BuildSprite(held._playerTempProfileTexture) : nullptr;
}

// Unlike setting null, this only lets go of the references and calls no Destroy.
void DynamicImages::ResetForTests() { State() = Held{}; }

}  // namespace Zidavo::Client
