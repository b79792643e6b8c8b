#pragma once
// KivoAnimation: the base of the transition animations. Each drives one view's
// rectangle (Target) for Duration seconds, bringing it in (Direction In) or
// taking it out (Out). A segue adds the animations to its own object, sets
// Target / Direction / Duration / ReverseEdge, calls Begin, starts Run() on the
// application host (storing the handle in RunAnimationRoutine) and polls
// IsFinished once a frame; it destroys them when it ends.
//
// Timed step (most animations): the routine keeps `elapsed` from 0; each step,
// when elapsed >= Duration or the animation is destroyed it applies its final
// state (not when destroyed, except the fade's opacity), calls End and stops;
// otherwise it poses the target for x' = elapsed / Duration (1 - that for Out),
// adds the frame's delta time and waits a frame. The first pose is applied in
// the step that starts the routine.
#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Vec3.h"
#include "ui/framework/animations/AnimationTypes.h"

namespace Engine::UI {
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace KivoGUI {

class KivoAnimation : public Engine::Component {
    ENGINE_CLASS(KivoAnimation, Engine::Component)
public:
    bool IsFinished() const { return isFinished; }
    bool IsDestroyed() const { return _isDestroyed; }

    Engine::RoutineHandle RunAnimationRoutine;
    Engine::Ref<Engine::UI::RectTransform> Target;
    AnimationDirection Direction = AnimationDirection::In;
    float Duration = 0.0f;
    // Every edge the animation reads is replaced by its opposite.
    bool ReverseEdge = false;

    virtual void Begin() { isFinished = false; }
    // Every run routine calls it as its last act.
    virtual void End();
    // A new routine that plays the animation once.
    virtual Engine::Routine Run() = 0;

    TransitionEdge GetCurrentEdge(TransitionEdge edge) const { return ReverseEdge ? Opposite(edge) : edge; }
    // The midpoint of `edge` of `rect`, in its local space.
    Engine::UI::Vec3 GetLocalEdgeOrigin(const Engine::UI::RectTransform& rect, TransitionEdge edge);

    // For every graphic under `target` (inactive objects included, hierarchy
    // order): one new T on each object holding graphics, appended to
    // `installedEffects`; every graphic appended to `targetGraphics`.
    template <class T>
    static void InstallVertexEffect(Engine::GameObject& target, std::vector<Engine::Ref<T>>& installedEffects,
                                    std::vector<Engine::Ref<Engine::UI::Graphic>>& targetGraphics);

protected:
    void OnTeardown() override;

    float DeltaTime() const;
    // The timed step described above. `pose(x')`; `finalState` runs at the
    // end when not destroyed, or always when `finalEvenWhenDestroyed`.
    Engine::Routine TimedSteps(std::function<void(float)> pose, std::function<void()> finalState = {},
                               bool finalEvenWhenDestroyed = false);

private:
    bool isFinished = false;
    std::array<Engine::UI::Vec3, 4> localCorners{};
    bool _isDestroyed = false;
};

}  // namespace KivoGUI

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace KivoGUI {

template <class T>
void KivoAnimation::InstallVertexEffect(Engine::GameObject& target, std::vector<Engine::Ref<T>>& installedEffects,
                                        std::vector<Engine::Ref<Engine::UI::Graphic>>& targetGraphics) {
    const Engine::GameObject* lastObject = nullptr;
    for (Engine::UI::Graphic* graphic : target.GetComponentsInChildren<Engine::UI::Graphic>(true)) {
        // Graphics of one object come together in the look-up order.
        if (&graphic->GetGameObject() != lastObject) {
            lastObject = &graphic->GetGameObject();
            installedEffects.emplace_back(&graphic->GetGameObject().template AddComponent<T>());
        }
        targetGraphics.emplace_back(graphic);
    }
}

}  // namespace KivoGUI
