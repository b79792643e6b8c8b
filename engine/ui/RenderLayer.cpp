/*
 * Reads a missing component as layer 0, so Set adds one only for another layer.
 */
#include "engine/ui/RenderLayer.h"

#include "engine/GameObject.h"

namespace Engine::UI {

int RenderLayer::Of(const GameObject& object) {
    const auto* own = object.GetComponent<RenderLayer>();
    return own ? own->layer : 0;
}

void RenderLayer::Set(GameObject& object, int layer) {
    auto* own = object.GetComponent<RenderLayer>();
    if (own == nullptr) {
        if (layer == 0) return;
        own = &object.AddComponent<RenderLayer>();
    }
    // Also reached with 0 when the component exists, which resets it in place.
    own->layer = layer;
}

}  // namespace Engine::UI
