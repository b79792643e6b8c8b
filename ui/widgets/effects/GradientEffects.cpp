/*
 * Recolours a graphic's vertices after its mesh is built. Both effects copy the mesh out as a
 * triangle stream, change only the vertex colours, and put the stream back. One assigns two fixed
 * colours by vertex index, the other blends them by texture coordinate.
 */
#include "ui/widgets/effects/GradientEffects.h"

#include <algorithm>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace Zidavo::Client {

using Engine::UI::Color32;
using Engine::UI::UIVertex;

void UIGradientEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Six vertices are the two triangles of a single quad. Any other mesh is left as it was, with
    // its own colours, because the return comes before Clear.
    if (stream.size() != 6) {
        GetWorld().GetConsole().LogWarning(
            "UIGradientEffect is being used on something other than a Sprite with Simple slicing mode - this isn't "
            "supported and will be ignored - fix this!",
            this);
        return;
    }
    const Color32 bottom = Color32::From(_colorBottom);
    const Color32 top = Color32::From(_colorTop);
    // The indices rely on the order of the quad's stream: the first triangle (0, 1, 2) has one
    // bottom vertex and two top ones, the second (3, 4, 5) one top and two bottom.
    for (std::size_t i : {0u, 4u, 5u}) stream[i].color = bottom;
    for (std::size_t i : {1u, 2u, 3u}) stream[i].color = top;
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

// The colours are baked into the vertices, so a new colour shows only after the mesh is rebuilt.
void UIVerticalGradientEffect::MarkDirty() {
    if (auto* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void UIVerticalGradientEffect::SetColorTop(Engine::Color c) {
    _colorTop = c;
    MarkDirty();
}

void UIVerticalGradientEffect::SetColorBottom(Engine::Color c) {
    _colorBottom = c;
    MarkDirty();
}

void UIVerticalGradientEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const Engine::Color bottom = _inverted ? _colorTop : _colorBottom;
    const Engine::Color top = _inverted ? _colorBottom : _colorTop;
    for (UIVertex& v : stream) {
        // This is the height in the texture, not in the graphic. A sprite that covers 0.5 to 0.75
        // of its texture shows only that part of the gradient: with alpha 0 at the bottom and 1 at
        // the top, it runs from 0.5 to 0.75.
        const float t = std::clamp(v.uv0.y, 0.0f, 1.0f);
        // Unclamped per channel: t is already in [0, 1].
        const Engine::Color c{bottom.r + t * (top.r - bottom.r), bottom.g + t * (top.g - bottom.g),
                              bottom.b + t * (top.b - bottom.b), bottom.a + t * (top.a - bottom.a)};
        v.color = Color32::From(c);
    }
    // Empties the helper first, so the recoloured triangles replace the old ones instead of
    // joining them.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace Zidavo::Client
