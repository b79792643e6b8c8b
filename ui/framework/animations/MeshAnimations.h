#pragma once
// The transition animations that bend the meshes of the graphics under the
// target instead of moving its rectangle: flip and wipe turn it about an edge
// like a card, fold folds it along its horizontal middle, screech slides it
// sideways while shearing it. Each installs one vertex effect per object with
// graphics under the target (the target's rectangle as their effect parent),
// drives the effects once a frame, marks the graphics dirty, and removes the
// effects at its end (they stay when the animation is destroyed mid-run).
#include <vector>

#include "engine/Object.h"
#include "ui/framework/animations/KivoAnimation.h"
#include "ui/framework/animations/VertexEffects.h"

namespace KivoGUI {

class MeshAnimation : public KivoAnimation {
    ENGINE_CLASS(MeshAnimation, KivoAnimation)
protected:
    // Installs T under Target and points each effect not on Target at it.
    template <class T>
    std::vector<Engine::Ref<T>> InstallEffects();
    void MarkDirty();
    template <class T>
    void RemoveEffects(std::vector<Engine::Ref<T>>& effects) {
        for (auto& e : effects)
            if (e) e->Destroy();
        effects.clear();
    }

    std::vector<Engine::Ref<Engine::UI::Graphic>> targetGraphics;
};

// Turns the view about `edge` from edge-on (-90) to flat (In), or on to 90 (Out).
class FlipAnimation : public MeshAnimation {
    ENGINE_CLASS(FlipAnimation, MeshAnimation)
public:
    TransitionEdge edge = TransitionEdge::Top;
    Engine::Routine Run() override;

protected:
    virtual float OutTargetAngle() const { return 90.0f; }
};

// As the flip, but the outgoing view turns back the way the incoming one came (-90).
class WipeAnimation : public FlipAnimation {
    ENGINE_CLASS(WipeAnimation, FlipAnimation)

protected:
    float OutTargetAngle() const override { return -90.0f; }
};

class FoldAnimation : public MeshAnimation {
    ENGINE_CLASS(FoldAnimation, MeshAnimation)
public:
    Engine::Routine Run() override;
};

class ScreechAnimation : public MeshAnimation {
    ENGINE_CLASS(ScreechAnimation, MeshAnimation)
public:
    Engine::Ref<Engine::UI::RectTransform> segueRelativeTo;
    TransitionEdge edge = TransitionEdge::Left;
    bool outOppositeDirection = false;
    Engine::Routine Run() override;
};

template <class T>
std::vector<Engine::Ref<T>> MeshAnimation::InstallEffects() {
    std::vector<Engine::Ref<T>> effects;
    targetGraphics.clear();
    Engine::UI::RectTransform* target = Target.Get();
    if (target == nullptr) return effects;
    InstallVertexEffect<T>(target->GetGameObject(), effects, targetGraphics);
    for (auto& effect : effects)
        if (effect && &effect->GetGameObject() != &target->GetGameObject()) effect->effectParent = Target;
    return effects;
}

}  // namespace KivoGUI
