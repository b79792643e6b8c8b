#pragma once
// The UI camera: the root canvas is drawn straight onto the screen, so this
// camera looks at nothing; it is an overlay camera (never the main camera)
// whose only work is what is drawn over each frame after the canvases: the
// thin lines between UI elements (SimpleLineRenderer).
#include "engine/Scene.h"

namespace Zidavo::Client {

inline constexpr const char* UICameraName = "UICamera";

void AddUICamera(Engine::Scene& scene);

}  // namespace Zidavo::Client
