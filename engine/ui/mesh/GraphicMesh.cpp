/*
 * Builds a graphic's mesh in two steps sharing one VertexHelper: the graphic fills it, then each
 * enabled effect works on what the one before left.
 */
#include "engine/ui/mesh/GraphicMesh.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/MeshEffect.h"

namespace Engine::UI {

Graphic* BaseMeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

namespace GraphicMesh {

void PopulateBase(Graphic& graphic, VertexHelper& vh) {
    // Drops earlier vertices, so a reused helper does not gather several meshes.
    vh.Clear();
    graphic.OnPopulateMesh(vh);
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
