#pragma once
// The vertex effects that the mesh-bending animations install on every
// graphic of a view. Each rewrites its graphic's triangle stream whenever the
// mesh is built; with an effect parent the bending happens in that
// rectangle's local space, so all graphics of one view bend as one.
#include <vector>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Vec3.h"
#include "engine/ui/mesh/MeshEffect.h"

namespace KivoGUI {

class KivoVertexEffect : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(KivoVertexEffect, Engine::UI::BaseMeshEffect)
public:
    Engine::Ref<Engine::UI::RectTransform> effectParent;

    // Graphic's local space -> world -> effect parent's local space (identity without a parent).
    Engine::UI::Vec3 TransformToEffectSpace(Engine::UI::Vec3 point) const;
    // The inverse.
    Engine::UI::Vec3 TransformToLocalSpace(Engine::UI::Vec3 point) const;
};

// Shears the view sideways (the screech transition): by up to a quarter of
// its height times `inclination` at the top, nothing at the bottom.
class ScreechVertexEffect : public KivoVertexEffect {
    ENGINE_CLASS(ScreechVertexEffect, KivoVertexEffect)
public:
    float inclination = 0.0f;
    bool isFrom = false;
    float rootTop = 0.0f;
    float rootBottom = 0.0f;
    float rootHeight = 0.0f;
    float rootHeightFourth = 0.0f;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    std::vector<Engine::UI::UIVertex> vertices;
};

// Turns every vertex by `rot` degrees about the line through `rotateOrigin`
// along `axis` (effect space).
class RotateVertexEffect : public KivoVertexEffect {
    ENGINE_CLASS(RotateVertexEffect, KivoVertexEffect)
public:
    Engine::UI::Vec3 rotateOrigin;
    Engine::UI::Vec3 axis{0.0f, 1.0f, 0.0f};
    float rot = 0.0f;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    std::vector<Engine::UI::UIVertex> origVertices;
    std::vector<Engine::UI::UIVertex> vertices;
};

// Folds the graphic along the horizontal line y = halfY (effect space): the
// part above it (isFrom) or below it turns by -rot degrees about that line.
// A single quad that the line crosses is split there first.
class FoldVertexEffect : public KivoVertexEffect {
    ENGINE_CLASS(FoldVertexEffect, KivoVertexEffect)
public:
    float halfY = 0.0f;
    float rot = 0.0f;
    bool isFrom = false;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    std::vector<Engine::UI::UIVertex> origVertices;
    std::vector<Engine::UI::UIVertex> vertices;
};

}  // namespace KivoGUI
