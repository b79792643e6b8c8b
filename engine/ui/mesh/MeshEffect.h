#pragma once
// BaseMeshEffect: a component that rewrites the mesh of the UI graphic on its
// object whenever that graphic's mesh is built (GraphicMesh::Build). Every
// enabled effect on the object runs, in component order.
#include "engine/Component.h"
#include "engine/ui/mesh/VertexHelper.h"

namespace Engine::UI {

class Graphic;

class BaseMeshEffect : public Component {
    ENGINE_CLASS(BaseMeshEffect, Component)
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    // The first graphic on this object, or nullptr.
    Graphic* GetGraphic() const;
};

}  // namespace Engine::UI
