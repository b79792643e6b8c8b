#pragma once
// The blurred backdrop behind popups: a full-screen image under the root
// canvas with the BlurManager on it. Whenever a popup (a view brought in on
// its own over the one below) comes on top of the root view stack, the
// backdrop moves just behind it and fades in; when no popup is on top any
// more it fades out and hides.
#include "engine/GameObject.h"

namespace Zidavo::Client {

inline constexpr const char* BlurBackdropName = "BlurBackdrop";
// The scene's fade durations, seconds of game time.
inline constexpr float BlurInSeconds = 0.25f;
inline constexpr float BlurOutSeconds = 0.2f;

// Adds the backdrop under the root canvas and the component that starts its fades.
void AddBlurBehindPopups(Engine::GameObject& rootCanvas);

}  // namespace Zidavo::Client
