#pragma once
// ScrollToMe: when its element is activated, smoothly scrolls the nearest
// scroll view above it so that the element comes to the viewport's pivot
// (its centre, or its top edge with _setAnchorTop), critically damped over
// about _secondsToArrive and never longer than 4 x _secondsToArrive (then it
// jumps to the target). Starting a scroll aborts every other active
// ScrollToMe under the same scroll view; an aborted scroll still finishes:
// it stops the view, restores the movement type, sets _raiseEndAnimatorTrigger
// on the animators below the scroll view and raises ScrollToMeFinishedEvent
// with _domainTriggerRaise.
// ScrollToMeOnCall scrolls only on request (BeginScroll), as list cells use
// it; ScrollTriggerBinding requests it from a view-model trigger.
#include <string>

#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/bindings/TriggerBinding.h"

namespace KivoGUI {

class ScrollToMe : public Engine::Component {
    ENGINE_CLASS(ScrollToMe, Engine::Component)
public:
    bool _scrollFromBottom = false;
    float _secondsToArrive = 1.0f;
    bool _disableAfterArrive = false;
    std::string _raiseEndAnimatorTrigger;
    std::string _domainTriggerRaise;
    bool _setScrollMovementType = true;
    bool _snapToView = false;
    bool _setAnchorTop = false;

    void Abort();
    bool IsAborted() const { return _isAborted; }

protected:
    void OnActivated() override;
    Engine::Routine Scroll(bool forceTop);
    Engine::Ref<Engine::UI::ScrollRect> _scrollView;

private:
    void Finish();
    bool _isAborted = false;
    Engine::UI::MovementType _origMovementType = Engine::UI::MovementType::Elastic;
};

class ScrollToMeOnCall : public ScrollToMe {
    ENGINE_CLASS(ScrollToMeOnCall, ScrollToMe)
public:
    ScrollToMeOnCall() { _snapToView = true; }
    void SetScrollDuration(float duration) { _secondsToArrive = duration; }
    void SetAnchorTop(bool setTop) { _setAnchorTop = setTop; }
    void SetScrollViewAnchorTop(float topAnchorPos);
    void BeginScroll(bool forceTop);

protected:
    void OnActivated() override {}
};

class ScrollTriggerBinding : public TriggerBinding {
    ENGINE_CLASS(ScrollTriggerBinding, TriggerBinding)
public:
    bool _scrollToTop = false;

protected:
    void OnTriggerRaised(const Engine::Value& data) override;
};

}  // namespace KivoGUI
