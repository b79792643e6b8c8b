#pragma once
// The render layer of an object (0..31): cameras draw the objects whose layer
// bit is in their culling mask. Kept as a small component, added on first set.
//
//   Engine::UI::RenderLayer::Set(panel, 5);
#include "engine/Component.h"

namespace Engine::UI {

class RenderLayer : public Component {
    ENGINE_CLASS(RenderLayer, Component)
public:
    int layer = 0;
    static int Of(const GameObject& object);
    static void Set(GameObject& object, int layer);
};

}  // namespace Engine::UI
