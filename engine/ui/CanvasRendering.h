#pragma once
// The moment just before a world's canvases are drawn (after the frame's
// layout pass): components that feed the drawing (particle sizes, clip
// rectangles of materials) subscribe here and keep the subscription as a
// member, so it ends with them.
//
//   _beforeDraw = Engine::UI::CanvasRendering::WillRenderCanvases(GetWorld()).Connect([this] { Refit(); });
#include "engine/ui/Signal.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class CanvasRendering {
public:
    static Signal<>& WillRenderCanvases(const World& world);
    // The frame loop's step.
    static void Invoke(const World& world);
    static void ForgetWorld(const World& world);
};

// Shader property ids: one id per name, process-wide, never 0.
struct ShaderProperty {
    static int PropertyToID(const char* name);
};

}  // namespace Engine::UI
