#include "engine/ui/mesh/GraphicMesh.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/mesh/MeshEffect.h"

namespace Engine::UI {

Graphic* BaseMeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

namespace GraphicMesh {

void PopulateBase(Graphic& graphic, VertexHelper& vh) {
    vh.Clear();
    const Rect r = graphic.GetRectTransform().GetRect();
    const Color32 tint = Color32::From(graphic.GetColor());
    auto corner = [&](float x, float y, float u, float v) {
        UIVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.color = tint;
        vertex.uv0 = {u, v};
        return vertex;
    };
    vh.AddQuad({corner(r.XMin(), r.YMin(), 0, 0), corner(r.XMin(), r.YMax(), 0, 1), corner(r.XMax(), r.YMax(), 1, 1),
                corner(r.XMax(), r.YMin(), 1, 0)});
}

void ApplyEffects(Graphic& graphic, VertexHelper& vh) {
    for (BaseMeshEffect* effect : graphic.GetGameObject().GetComponents<BaseMeshEffect>())
        if (effect->IsEnabled()) effect->ModifyMesh(vh);
}

VertexHelper Build(Graphic& graphic) {
    VertexHelper vh;
    PopulateBase(graphic, vh);
    ApplyEffects(graphic, vh);
    return vh;
}

}  // namespace GraphicMesh
}  // namespace Engine::UI
