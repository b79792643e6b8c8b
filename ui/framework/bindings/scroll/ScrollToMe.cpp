/*
 * Moves a scroll view's content until this element sits at the viewport's pivot. Scroll is a
 * routine that finds the view, aborts rival scrolls, computes a target once and then eases the
 * content towards it frame by frame. Its movement ends in a common closing part that restores the
 * view and calls Finish for the animator trigger, the event and the optional deactivation. Since
 * objects may vanish during a wait, references are fetched again after each one.
 */
#include "ui/framework/bindings/scroll/ScrollToMe.h"

#include <algorithm>
#include <cmath>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/bindings/scroll/ScrollToMeFinishedEvent.h"
#include "ui/framework/navigation/RootCanvasInfo.h"

namespace KivoGUI {

using Engine::UI::RectTransform;

namespace {
// `element`'s bounds in `view`'s local space (origin at its pivot).
Engine::Rect BoundsIn(const RectTransform& element, const RectTransform& view) {
    const auto corners = element.GetWorldCorners();
    const Engine::Transform& vt = view.GetGameObject().GetTransform();
    // Both extremes start from a real corner, not from zero, so a box that lies wholly to one side
    // of the pivot is measured correctly. Taking the minimum and maximum of all corners also
    // covers a rotated element.
    Engine::Vec2 mn = vt.InverseTransformPoint(corners[0]);
    Engine::Vec2 mx = mn;
    for (const Engine::Vec2& w : corners) {
        const Engine::Vec2 p = vt.InverseTransformPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Engine::Rect::FromMinMax(mn, mx);
}
}  // namespace

void ScrollToMe::OnActivated() {
    Component::OnActivated();
    StartRoutine(Scroll(false));
}

void ScrollToMe::Abort() {
    _isAborted = true;
    // The movement type is given back at once, not when the aborted routine next runs: the scroll
    // that calls Abort reads it straight afterwards and would otherwise save Unrestricted as the
    // original.
    if (_setScrollMovementType)
        if (Engine::UI::ScrollRect* s = _scrollView.Get()) s->movementType = _origMovementType;
}

Engine::Routine ScrollToMe::Scroll(bool forceTop) {
    _isAborted = false;
    co_await Engine::WaitFrame();
    co_await Engine::WaitFrame();
    // Tries again each frame for as long as no scroll view is found above the element.
    while (!_scrollView) {
        _scrollView = GetComponentInParent<Engine::UI::ScrollRect>();
        co_await Engine::WaitFrame();
    }
    Engine::UI::ScrollRect* view = _scrollView.Get();
    if (!view) co_return;
    for (ScrollToMe* other : view->GetComponentsInChildren<ScrollToMe>())
        if (other != this) other->Abort();
    _origMovementType = view->movementType;
    if (_setScrollMovementType) view->movementType = Engine::UI::MovementType::Unrestricted;
    // Comes before the measuring below, so start and bounds both refer to the moved content.
    if (_scrollFromBottom) view->SetVerticalNormalizedPosition(0.0f);

    RectTransform* content = view->content.Get();
    RectTransform* own = GetComponent<RectTransform>();
    RectTransform* viewport = view->GetComponent<RectTransform>();
    bool scroll = content && own && viewport;
    if (scroll && !_setScrollMovementType &&
        Duvevoze::Common::CommonServiceFactory::ServiceExists<RootCanvasInfoService>()) {
        const float canvasHeight =
            Duvevoze::Common::CommonServiceFactory::GetService<RootCanvasInfoService>().CoreCanvasSizeDelta().y;
        // Content no taller than the canvas is not moved, but the closing steps and Finish still
        // run.
        if (content->Size().y <= canvasHeight) scroll = false;
    }
    bool endReached = false;
    float target = 0.0f;
    if (scroll) {
        const Engine::Rect bounds = BoundsIn(*own, *viewport);
        const float start = content->AnchoredPosition().y;
        // Bounds are relative to the viewport's pivot. With start 200 and the element's centre at
        // -150, the target is 350: the content rises by 150 and the centre lands on the pivot.
        target = start - (_setAnchorTop ? bounds.YMax() : bounds.Center().y);
        // Adds the distance from pivot to top edge: for pivot 0.5 and height 400, another 200.
        if (forceTop) target += (1.0f - viewport->Pivot().y) * viewport->Size().y;
        float current = start;
        float speed = 0.0f;
        const double startTime = GetWorld().GetTime().Time();
        while (!_isAborted && std::abs(target - current) > 0.001f &&
               GetWorld().GetTime().Time() - startTime < 4.0 * _secondsToArrive && !endReached) {
            Engine::UI::ScrollRect* live = _scrollView.Get();  // may have gone while waiting
            if (!live) break;
            // SmoothDamp keeps its velocity in speed from frame to frame, so speed must live
            // outside the loop.
            current = Engine::Mathf::SmoothDamp(current, target, speed, _secondsToArrive, GetWorld().GetTime().DeltaTime());
            if (RectTransform* c = live->content.Get()) c->SetAnchoredPosition({c->AnchoredPosition().x, current});
            if (_snapToView) {
                const float y = live->VerticalNormalizedPosition();
                // The direction counts as well: a scroll that starts at the top and moves down
                // must not stop on its first frame. Positive speed moves the content up, towards
                // the bottom end at 0.
                endReached = (y >= 1.0f && speed < 0) || (y <= 0.0f && speed > 0);
            }
            co_await Engine::WaitFrame();
        }
    }
    if (Engine::UI::ScrollRect* v = _scrollView.Get()) {
        // Covers the distance left after a timeout. Where an end of the list stopped the move, the
        // content stays there, as the target lies beyond it.
        if (scroll && !endReached)
            if (RectTransform* c = v->content.Get()) c->SetAnchoredPosition({c->AnchoredPosition().x, target});
        v->StopMovement();
        if (_setScrollMovementType) v->movementType = _origMovementType;
    }
    Finish();
}

void ScrollToMe::Finish() {
    if (!_raiseEndAnimatorTrigger.empty())
        if (Engine::UI::ScrollRect* v = _scrollView.Get())
            for (Engine::UI::Animator* a : v->GetComponentsInChildren<Engine::UI::Animator>())
                a->SetTrigger(_raiseEndAnimatorTrigger);
    if (!_domainTriggerRaise.empty()) {
        ScrollToMeFinishedEvent e;
        e.eventTriggerTag = _domainTriggerRaise;
        Duvevoze::Client::Services::DomainEvents::Raise(e);
    }
    // Deactivation comes last, after the trigger and the event have gone out.
    if (_disableAfterArrive) GetGameObject().SetActive(false);
}

void ScrollToMeOnCall::SetScrollViewAnchorTop(float topAnchorPos) {
    auto* view = GetComponentInParent<Engine::UI::ScrollRect>();
    if (!view) return;
    // Moves the scroll view's own rect, not its content.
    if (auto* rect = view->GetComponent<RectTransform>()) rect->SetAnchoredPosition({rect->AnchoredPosition().x, topAnchorPos});
}

void ScrollToMeOnCall::BeginScroll(bool forceTop) {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Scroll(forceTop));
}

void ScrollTriggerBinding::OnTriggerRaised(const Engine::Value& data) {
    (void)data;
    if (auto* onCall = GetComponent<ScrollToMeOnCall>()) onCall->BeginScroll(_scrollToTop);
}

}  // namespace KivoGUI
