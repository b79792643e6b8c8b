#pragma once
// Segue: the animated passage of the screen from one view model (From) to
// another (To); either end may be absent. The base records the ends' layout,
// creates the animation components for each end, runs them together, switches
// the objects on and off at the right moments and restores the layout at the
// end. Concrete segues (ConcreteSegues.h) only choose the animation classes:
//
//   void SlideSegue::Begin() {
//       RegisterFromAnimationType<SlideAnimation>();
//       RegisterToAnimationType<SlideAnimation>();
//       Segue::Begin();
//       for (auto* a : AnimationsOf<SlideAnimation>()) a->edge = edge;
//   }
//
// Requests go through the segue manager (SegueManager::Segue), which starts a
// request only when neither end is already in a segue. A temporary segue
// (GetSegue<T>) lives on the application host for one run and then destroys
// itself.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Vec3.h"
#include "ui/framework/animations/AnimationTypes.h"

namespace Engine::UI {
class RectTransform;
}

namespace KivoGUI {

class KivoAnimation;
class ViewModel;

class Segue : public Engine::Component {
    ENGINE_CLASS(Segue, Engine::Component)
public:
    // --- Settings -----------------------------------------------------------
    // Duration of every animation; 0 or less means 1 second.
    float segueTime = 0.0f;
    std::vector<::KivoGUI::Animations> extraInAnimations;
    std::vector<::KivoGUI::Animations> extraOutAnimations;
    bool applySortingOrders = false;
    // Made for one run: destroys itself at End.
    bool isTemporary = false;

    // --- The current request ------------------------------------------------
    Engine::Ref<ViewModel> From;
    Engine::Ref<ViewModel> To;
    bool ReverseEdge = false;

    virtual Engine::Routine Run();
    virtual void Begin();
    virtual void End();
    // The running segue skips activating the ends (when not done yet) and ends at its next step.
    void Cancel() { _isCanceled = true; }
    bool IsCanceled() const { return _isCanceled; }
    // Between Begin and End.
    bool IsRunning() const { return isRunning_; }

    void RegisterFromAnimationType(const Engine::TypeInfo& type);
    void RegisterToAnimationType(const Engine::TypeInfo& type);
    template <class T> void RegisterFromAnimationType() { RegisterFromAnimationType(T::StaticType()); }
    template <class T> void RegisterToAnimationType() { RegisterToAnimationType(T::StaticType()); }

    // Created on first use after a reset.
    std::vector<KivoAnimation*> FromAnimations();
    std::vector<KivoAnimation*> ToAnimations();
    // The from animations, then the to animations.
    std::vector<KivoAnimation*> Animations();
    // The animations (both ends) of class T or derived from it.
    template <class T>
    std::vector<T*> AnimationsOf() {
        std::vector<T*> out;
        for (KivoAnimation* a : Animations())
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    void ResetAnimations();

    // A temporary segue of class T on the application host (nullptr without one).
    template <class T> static T* GetSegue(ViewModel* from, ViewModel* to);
    template <class T> static T* GetSegue(ViewModel* to) { return GetSegue<T>(nullptr, to); }
    template <class T> static T* GetSegue(Engine::GameObject* to);

    // Starts Run() as a routine of `host` (the segue manager), remembering it
    // so that the segue's teardown stops it.
    void StartRun(Engine::Component& host);
    Engine::RoutineHandle RunRoutine;

protected:
    void OnTeardown() override;

    // Activates the ends once (Run's second step); idempotent.
    void ActivateEnds();
    bool AllAnimationsFinished();
    // Gives every animation the segue's edge and time, begins it and starts it on the host.
    void StartAnimation(KivoAnimation& animation, float duration, bool reverseEdge);
    static void PlaceAfter(Engine::GameObject& object, Engine::GameObject& reference);

    Engine::Ref<Engine::UI::RectTransform> fromRectxform;
    Engine::Ref<Engine::UI::RectTransform> toRectxform;
    Engine::Vec2 origFromPivot, origToPivot, origFromPosition, origToPosition;
    Engine::UI::Vec3 origFromEulers, origToEulers;
    float origSegueTime = 0.0f;
    bool endsActivated_ = false;
    Engine::Ref<Engine::Component> runHost_;

private:
    static Segue* AddTemporary(const Engine::TypeInfo& type, ViewModel* from, ViewModel* to);
    std::vector<KivoAnimation*> CreateAnimations(bool fromEnd);
    std::vector<KivoAnimation*> Live(const std::vector<Engine::Ref<KivoAnimation>>& set) const;

    std::vector<const Engine::TypeInfo*> fromAnimationTypes;
    std::vector<const Engine::TypeInfo*> toAnimationTypes;
    std::vector<Engine::Ref<KivoAnimation>> fromAnimations;
    std::vector<Engine::Ref<KivoAnimation>> toAnimations;
    bool animationsCreated_ = false;
    bool _isCanceled = false;
    bool isRunning_ = false;
};

template <class T>
T* Segue::GetSegue(ViewModel* from, ViewModel* to) {
    return static_cast<T*>(AddTemporary(T::StaticType(), from, to));
}

// A record no operation uses; kept for the places that name it.
struct PendingSegue {
    PendingSegue(KivoGUI::Segue* segue, ViewModel* to) : Segue(segue), To(to) {}
    Engine::Ref<KivoGUI::Segue> Segue;
    Engine::Ref<ViewModel> To;
};

}  // namespace KivoGUI

#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {
template <class T>
T* Segue::GetSegue(Engine::GameObject* to) {
    return GetSegue<T>(nullptr, ViewModel::EnsureViewController(to));
}
}  // namespace KivoGUI
