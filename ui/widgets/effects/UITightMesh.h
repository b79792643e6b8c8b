#pragma once
// UITightMesh: draws an image with its sprite's own outline mesh instead of
// the rectangle, so transparent corners are not drawn. The mesh is scaled to
// the image's rectangle (uniformly when the image preserves its aspect) and
// sits on the graphic's pivot. The sprites of this toolkit carry no custom
// outline, so the outline is the sprite's rectangle around its pivot.
#include "engine/ui/mesh/MeshEffect.h"

namespace Zidavo::Client {

class UITightMesh : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(UITightMesh, Engine::UI::BaseMeshEffect)
public:
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
};

}  // namespace Zidavo::Client
