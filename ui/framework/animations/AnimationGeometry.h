#pragma once
// World-space boxes of rectangles, and the reference rectangle that the edge
// animations measure "just off screen" against.
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace KivoGUI::AnimationGeometry {

struct WorldBox {
    float left = 0, right = 0, bottom = 0, top = 0;
};

inline WorldBox Of(const Engine::UI::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {c[0].x, c[2].x, c[0].y, c[1].y};
}

// `relativeTo` when set, else the rectangle of the nearest canvas above `target`.
inline Engine::UI::RectTransform* ReferenceRect(Engine::UI::RectTransform* relativeTo,
                                                const Engine::UI::RectTransform& target) {
    if (relativeTo != nullptr) return relativeTo;
    Engine::GameObject* parent = target.GetGameObject().Parent();
    if (parent == nullptr) return nullptr;
    auto* canvas = parent->GetComponentInParent<Engine::UI::Canvas>(true);
    return canvas ? &canvas->GetRectTransform() : nullptr;
}

}  // namespace KivoGUI::AnimationGeometry
