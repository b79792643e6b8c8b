#include "ui/widgets/effects/SmoothGlare.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/VertexHelper.h"

namespace Zidavo::Client {

using Engine::UI::UIVertex;

void SmoothUIEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    vh.GetUIVertexStream(_vertices);
    if (_vertices.empty()) return;
    Engine::Vec2 min{_vertices[0].position.x, _vertices[0].position.y};
    Engine::Vec2 max = min;
    for (const UIVertex& v : _vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    const Engine::Vec2 size{max.x - min.x, max.y - min.y};
    for (std::size_t i = 0; i < vh.CurrentVertCount(); ++i) {
        UIVertex v = vh.Vertex(i);
        ModifyVertex(v, min, max, size);
        vh.SetVertex(i, v);
    }
    _vertices.clear();
}

void SmoothUIEffect::ModifyVertex(UIVertex& vertex, Engine::Vec2 min, Engine::Vec2, Engine::Vec2 size) {
    // A flat box (zero width or height) has no place along that axis: 0.
    vertex.uv1 = {size.x != 0.0f ? (vertex.position.x - min.x) / size.x : 0.0f,
                  size.y != 0.0f ? (vertex.position.y - min.y) / size.y : 0.0f};
}

void SmoothUIGlare::OnActivated() {
    SmoothUIEffect::OnActivated();
    if (auto* graphic = GetGraphic()) graphic->SetVerticesDirty();
    if (_timeCycleResetsOnEnable) _baseTime = static_cast<float>(GetWorld().GetTime().RealtimeSinceStartup());
}

void SmoothUIGlare::ModifyVertex(UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size) {
    SmoothUIEffect::ModifyVertex(vertex, min, max, size);
    vertex.normal = {_glareColor.r, _glareColor.g, _glareColor.b};
    vertex.tangent = {_glareMultiplier, _baseTime + _timeOffset, _selfMaskAmount, _glarePosition};
}

}  // namespace Zidavo::Client
