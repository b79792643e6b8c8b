#pragma once
// Vertex-driven glare: SmoothUIEffect writes each vertex's place inside the
// mesh's bounding box into UV1 ((0, 0) bottom-left to (1, 1) top-right; 0 on
// an axis of zero extent); SmoothUIGlare also writes the glare settings: the
// colour into the normal and (strength, start time, self-mask, position)
// into the tangent, for the glare shader to read.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/mesh/MeshEffect.h"
#include "engine/ui/mesh/UIVertex.h"

namespace Zidavo::Client {

class SmoothUIEffect : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(SmoothUIEffect, Engine::UI::BaseMeshEffect)
public:
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

protected:
    virtual void ModifyVertex(Engine::UI::UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size);

private:
    std::vector<Engine::UI::UIVertex> _vertices;  // reused on every rebuild
};

class SmoothUIGlare : public SmoothUIEffect {
    ENGINE_CLASS(SmoothUIGlare, SmoothUIEffect)
public:
    Engine::Color _glareColor = Engine::Color::White();
    float _glareMultiplier = 1.0f;
    float _timeOffset = 0.0f;
    bool _timeCycleResetsOnEnable = true;
    float _selfMaskAmount = 0.0f;
    float _glarePosition = 0.0f;
    float BaseTime() const { return _baseTime; }

protected:
    void OnActivated() override;
    void ModifyVertex(Engine::UI::UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size) override;

private:
    float _baseTime = 0.0f;
};

}  // namespace Zidavo::Client
