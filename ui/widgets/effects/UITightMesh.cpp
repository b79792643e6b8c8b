/*
 * Replaces the mesh of an image with a quad built from its sprite's rectangle and pivot, stretched
 * to the layout rectangle. Every check that can fail comes before the helper is cleared, so an
 * image without a usable sprite keeps the mesh it had.
 */
#include "ui/widgets/effects/UITightMesh.h"

#include <algorithm>
#include <array>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Assets.h"

namespace Zidavo::Client {

void UITightMesh::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsEnabled()) return;
    auto* image = GetComponent<Engine::UI::Image>();
    if (image == nullptr) return;
    const auto sprite = Engine::UI::SpriteOf(image->Sprite());
    if (!sprite || sprite->pixelsPerUnit <= 0.0f) return;

    // The outline: the sprite's rectangle in units, relative to its pivot;
    // this engine's sprites have no outline mesh of their own. [dc:tight-mesh-rect-outline]
    const float ppu = sprite->pixelsPerUnit;
    // A 64 by 32 pixel sprite at 32 pixels per unit measures 2 by 1; with a centred pivot its left
    // edge is at -1 and its bottom at -0.5.
    const Engine::Vec2 bounds{sprite->rect.width / ppu, sprite->rect.height / ppu};
    // Both sizes are divisors below.
    if (bounds.x <= 0.0f || bounds.y <= 0.0f) return;
    const float left = -sprite->pivot.x * bounds.x;
    const float bottom = -sprite->pivot.y * bounds.y;
    const std::array<Engine::Vec2, 4> outline{Engine::Vec2{left, bottom}, Engine::Vec2{left, bottom + bounds.y},
                                              Engine::Vec2{left + bounds.x, bottom + bounds.y}, Engine::Vec2{left + bounds.x, bottom}};
    // Without a usable texture width, the sprite's own width serves as the divisor.
    const float texW = sprite->texture && sprite->texture->width > 0 ? static_cast<float>(sprite->texture->width) : sprite->rect.width;
    const float texH = sprite->texture && sprite->texture->height > 0 ? static_cast<float>(sprite->texture->height) : sprite->rect.height;
    const Engine::Rect& px = sprite->rect;
    const std::array<Engine::Vec2, 4> uvs{Engine::Vec2{px.XMin() / texW, px.YMin() / texH}, Engine::Vec2{px.XMin() / texW, px.YMax() / texH},
                                          Engine::Vec2{px.XMax() / texW, px.YMax() / texH}, Engine::Vec2{px.XMax() / texW, px.YMin() / texH}};

    const Engine::Rect r = image->GetRectTransform().GetRect();
    float sx = r.width / bounds.x;
    float sy = r.height / bounds.y;
    // For that 2 by 1 sprite in a 200 by 50 rectangle the scales are 100 and 50; taking the
    // smaller for both draws it 100 by 50.
    if (image->PreserveAspect()) sx = sy = std::min(sx, sy);

    vh.Clear();
    const Engine::UI::Color32 colour = Engine::UI::Color32::From(image->GetColor());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Engine::UI::UIVertex v;
        v.position = {sx * outline[i].x, sy * outline[i].y, 0.0f};
        v.color = colour;
        v.uv0 = uvs[i];
        vh.AddVert(v);
    }
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace Zidavo::Client
