#pragma once
// Vertical two-colour gradients on a UI graphic's mesh.
// - UIGradientEffect: for a simple (six-vertex) image only; bottom corners
//   take ColorBottom, top corners ColorTop. Setting the colours does not
//   rebuild the mesh (the gradient binding marks the graphic dirty itself).
// - UIVerticalGradientEffect: any mesh; each vertex is coloured by its
//   texture's vertical coordinate; setting a colour marks the mesh dirty.
// Either replaces the graphic's own tint.
#include "engine/ui/controls/GradientColors.h"
#include "engine/Math.h"
#include "engine/ui/mesh/MeshEffect.h"

namespace Zidavo::Client {

// The gradient binding sets its colours through IGradientColors.
class UIGradientEffect : public Engine::UI::BaseMeshEffect, public Engine::UI::IGradientColors {
    ENGINE_CLASS(UIGradientEffect, Engine::UI::BaseMeshEffect)
public:
    Engine::Color ColorTop() const { return _colorTop; }
    void SetColorTop(Engine::Color c) override { _colorTop = c; }
    Engine::Color ColorBottom() const { return _colorBottom; }
    void SetColorBottom(Engine::Color c) override { _colorBottom = c; }

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    Engine::Color _colorTop = Engine::Color::Clear();
    Engine::Color _colorBottom = Engine::Color::Clear();
};

class UIVerticalGradientEffect : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(UIVerticalGradientEffect, Engine::UI::BaseMeshEffect)
public:
    Engine::Color ColorTop() const { return _colorTop; }
    void SetColorTop(Engine::Color c);
    Engine::Color ColorBottom() const { return _colorBottom; }
    void SetColorBottom(Engine::Color c);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    Engine::Color _colorTop = Engine::Color::Clear();
    Engine::Color _colorBottom = Engine::Color::Clear();
    bool _inverted = false;

private:
    void MarkDirty();
};

}  // namespace Zidavo::Client
