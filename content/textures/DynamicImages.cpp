#include "content/textures/DynamicImages.h"

#include "content/textures/TextureManager.h"

namespace Zidavo::Client {

namespace {

struct Held {
    std::shared_ptr<Engine::UI::Texture2D> Texture;
    std::shared_ptr<Engine::UI::Sprite> Sprite;
};

Held& State() {
    static Held held;
    return held;
}

}  // namespace

std::shared_ptr<Engine::UI::Texture2D> DynamicImages::PlayerTempProfileTexture() { return State().Texture; }
std::shared_ptr<Engine::UI::Sprite> DynamicImages::PlayerTempProfileSprite() { return State().Sprite; }

void DynamicImages::SetPlayerTempProfileTexture(std::shared_ptr<Engine::UI::Texture2D> texture) {
    auto& held = State();
    if (held.Texture && held.Texture != texture) held.Texture->Destroy();
    held.Texture = std::move(texture);
    held.Sprite = held.Texture ? TextureManager::BuildSprite(held.Texture) : nullptr;
}

void DynamicImages::ResetForTests() { State() = Held{}; }

}  // namespace Zidavo::Client
