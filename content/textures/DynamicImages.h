#pragma once
// DynamicImages: the picture the player has just chosen as profile picture,
// shown on every screen before the server's address of it is fetched again.
// Process-wide, main thread only. Setting a texture destroys the one held so
// far and builds a sprite over the whole of the new one.
//
//   DynamicImages::SetPlayerTempProfileTexture(cropped);
//   if (auto sprite = DynamicImages::PlayerTempProfileSprite()) image.SetSprite(...);
#include <memory>

#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

class DynamicImages {
public:
    static std::shared_ptr<Engine::UI::Texture2D> PlayerTempProfileTexture();
    // Null clears the texture and the sprite.
    static void SetPlayerTempProfileTexture(std::shared_ptr<Engine::UI::Texture2D> texture);
    static std::shared_ptr<Engine::UI::Sprite> PlayerTempProfileSprite();
    static void ResetForTests();
};

}  // namespace Zidavo::Client
