/*
 * Drives two arrow buttons from the position of a scroll view. OnCreated resolves the view, its
 * content and the arrows' canvas groups, and the other methods work through those cached
 * references. ToggleNextFrame switches both arrows fully on or off a frame after the first frame,
 * an activation or a refresh request; OnFrame then replaces that state with a fade by distance
 * from each end. Scroll only records a side and a flag, and OnFrame does the moving until an end
 * is reached.
 */
#include "ui/widgets/scrolling/ScrollIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace Zidavo::Client {

float ScrollIndicator::ArrowAlpha(float distanceFromEnd, float fade) {
    // The reduced form of (h - h p) / (h f) - 0.4: a view of height 0 does
    // not matter, and a fade of 0 is a step at the very end.
    // Rounded to 1e-5 (invisible) so that the band's edges, 0.08 and 0.28
    // with the default fade, land on exactly 0 and 1 for positions that a
    // float cannot hold exactly [dc:scroll-indicator-reduced-alpha].
    if (fade <= 0.0f) return distanceFromEnd > 0.0f ? 1.0f : 0.0f;
    // With the default fade of 0.2, a distance of 0.18 gives 0.18 / 0.2 - 0.4 = 0.5, a
    // half-visible arrow.
    const double alpha = std::round((double{distanceFromEnd} / fade - 0.4) * 1e5) / 1e5;
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void ScrollIndicator::OnCreated() {
    Component::OnCreated();
    if (Engine::UI::ScrollRect* view = _scrollRect.Get()) {
        _scrollRectTransform = view->GetComponent<Engine::UI::RectTransform>();
        _contentTransform = view->content;
    }
    if (auto* top = _topScrollIndicatorButton.Get()) _topGroup = top->GetComponent<Engine::UI::CanvasGroup>();
    if (auto* bottom = _bottomScrollIndicatorButton.Get())
        _bottomGroup = bottom->GetComponent<Engine::UI::CanvasGroup>();
}

void ScrollIndicator::OnFirstFrame() {
    Component::OnFirstFrame();
    _isScrolling = false;
    _refreshedVisibility = false;
    StartRoutine(ToggleNextFrame());
}

void ScrollIndicator::OnActivated() {
    Component::OnActivated();
    StartRoutine(ToggleNextFrame());
}

Engine::Routine ScrollIndicator::ToggleNextFrame() {
    // Heights are compared one frame later, so that content changed during the current frame is
    // measured with its new size.
    co_await Engine::WaitFrame();
    ToggleScroll();
}

void ScrollIndicator::RefreshScrollIndicatorVisual() {
    // An inactive indicator can skip this, since OnActivated starts the same routine.
    if (IsActiveAndEnabled()) StartRoutine(ToggleNextFrame());
}

bool ScrollIndicator::ShouldShowScrollIndicator() const {
    const Engine::UI::RectTransform* view = _scrollRectTransform.Get();
    const Engine::UI::RectTransform* content = _contentTransform.Get();
    // Equal heights need no arrows, and a missing view or content counts as nothing to scroll.
    return view != nullptr && content != nullptr && content->SizeDelta().y > view->SizeDelta().y;
}

void ScrollIndicator::Show(Engine::UI::CanvasGroup* group, Engine::UI::Button* button, float alpha,
                           bool clickable) {
    if (group) group->SetAlpha(alpha);
    if (button) button->SetInteractable(clickable);
}

void ScrollIndicator::ToggleScroll() {
    const bool needed = ShouldShowScrollIndicator();
    const float alpha = needed ? 1.0f : 0.0f;
    Show(_topGroup.Get(), _topScrollIndicatorButton.Get(), alpha, needed);
    Show(_bottomGroup.Get(), _bottomScrollIndicatorButton.Get(), alpha, needed);
}

void ScrollIndicator::Scroll(int scrollSide) {
    _scrollSide = scrollSide;
    _isScrolling = true;
}

void ScrollIndicator::OnFrame() {
    Component::OnFrame();
    Engine::UI::ScrollRect* view = _scrollRect.Get();
    if (view == nullptr) return;
    if (ShouldShowScrollIndicator()) {
        float p = view->VerticalNormalizedPosition();
        // The position is 1 at the top and 0 at the bottom, so 1 - p is the distance from the top
        // end.
        const float top = ArrowAlpha(1.0f - p, heightPercentageFade);
        const float bottom = ArrowAlpha(p, heightPercentageFade);
        Show(_topGroup.Get(), _topScrollIndicatorButton.Get(), top, top >= 1.0f);
        Show(_bottomGroup.Get(), _bottomScrollIndicatorButton.Get(), bottom, bottom >= 1.0f);
        if (_isScrolling) {
            // The step is per frame, not per second: with side -1 and speed 0.1, a position of
            // 0.55 becomes 0.45.
            p = std::clamp(p + static_cast<float>(_scrollSide) * scrollSpeed, 0.0f, 1.0f);
            view->SetVerticalNormalizedPosition(p);
            const float now = view->VerticalNormalizedPosition();
            if (now <= MinScrollingValue || now >= MaxScrollingValue) _isScrolling = false;
        }
        _refreshedVisibility = false;
    } else if (!_refreshedVisibility) {
        // Only the bottom arrow: the top one keeps its state until the next toggle.
        Show(_bottomGroup.Get(), _bottomScrollIndicatorButton.Get(), 0.0f, false);
        // Hides the arrow once instead of in each frame; the flag drops again as soon as scrolling
        // is needed.
        _refreshedVisibility = true;
    }
}

void ScrollIndicatorRefreshBinding::OnCreated() {
    PropertyBinding::OnCreated();
    _scrollIndicator = GetComponent<ScrollIndicator>();
}

void ScrollIndicatorRefreshBinding::ReceiveValue(const Engine::Value&) {
    if (ScrollIndicator* indicator = _scrollIndicator.Get()) indicator->RefreshScrollIndicatorVisual();
}

}  // namespace Zidavo::Client
