/*
 * Works on scroll views mostly by polling: the helpers compare the current scroll position, child
 * count, touch count or page widths once per late frame and act on what they find. Late-frame work
 * runs after the ordinary frame updates, so it sees their results. The reset helper acts when
 * activated or called, and the cloud effect is driven by a callback it hands to a static hook on
 * its first frame.
 */
#include "ui/widgets/scroll/ScrollHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace Zidavo::Client {

std::function<void(std::function<void(float)>)> StickyCloudParallaxEffect::SubscribeToLobbySlider;

void ResetScrollOnEnable::OnActivated() {
    Component::OnActivated();
    ResetScroll();
}

void ResetScrollOnEnable::ResetScroll() {
    if (!_scrollRect) _scrollRect = GetComponent<Engine::UI::ScrollRect>();
    Engine::UI::ScrollRect* s = _scrollRect.Get();
    if (!s) return;
    const float y = s->VerticalNormalizedPosition();
    // Position 1 is the top. Within 0.01 of it nothing is written, so a list at 0.995 is left
    // alone while one at 0.5 is moved.
    if (y < 0.99f || y > 1.01f) s->SetVerticalNormalizedPosition(1.0f);
}

void VisibleEndOfScroll::OnFirstFrame() {
    Component::OnFirstFrame();
    _scrollRect = GetComponent<Engine::UI::ScrollRect>();
}

void VisibleEndOfScroll::OnLateFrame() {
    Component::OnLateFrame();
    Engine::UI::ScrollRect* s = _scrollRect.Get();
    KivoGUI::ViewModel* target = _targetItem.Get();
    // A transition in progress is left to finish; the checks below run again in a later frame and
    // correct the state if the list has moved meanwhile.
    if (!s || !target || target->IsTransitioning()) return;
    const bool atBottom = s->VerticalNormalizedPosition() <= 0.001f;
    const bool shown = target->GetGameObject().ActiveSelf();
    if (atBottom && !shown) target->Transition(nullptr, false);
    else if (!atBottom && shown) target->TransitionOut(false);
}

void ScrollToNewContentVertical::OnLateFrame() {
    Component::OnLateFrame();
    Engine::UI::ScrollRect* s = _scrollRect.Get();
    if (!s || !s->content) return;
    const std::size_t children = s->content->GetGameObject().ChildCount();
    // Only the count is compared, so swapping one child for another goes unnoticed. The stored
    // count starts at 0, so the first non-empty content also causes a jump.
    if (children == _previousNumChildren) return;
    _previousNumChildren = children;
    StartRoutine(JumpNextFrame());
}

Engine::Routine ScrollToNewContentVertical::JumpNextFrame() {
    co_await Engine::WaitFrame();  // the layout takes the new child in first
    // The reference is read again because the scroll view may have been destroyed during the wait.
    if (Engine::UI::ScrollRect* s = _scrollRect.Get()) s->SetVerticalNormalizedPosition(_newContentAtTop ? 1.0f : 0.0f);
}

void ScrollRectBooster::OnCreated() {
    Component::OnCreated();
    _scrollRect = GetComponent<Engine::UI::ScrollRect>();
}

void ScrollRectBooster::OnLateFrame() {
    Component::OnLateFrame();
    const std::size_t touches = GetWorld().GetInput().TouchCount();
    if (touches == 1) {
        // Exactly one finger arms the boost, and it fires once when the count reaches 0. With two
        // or more fingers the flag keeps its value. At the default threshold a release at 1200
        // leaves at 2400, while one at 900 is unchanged.
        _wasTouchDown = true;
    } else if (touches == 0 && _wasTouchDown) {
        _wasTouchDown = false;
        if (Engine::UI::ScrollRect* s = _scrollRect.Get(); s && s->Velocity().Length() >= _minSpeedForBoost)
            s->SetVelocity(s->Velocity() * 2.0f);
    }
}

void PageSnapCustomContentSizeFitter::OnFirstFrame() {
    Component::OnFirstFrame();
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
}

void PageSnapCustomContentSizeFitter::OnLateFrame() {
    Component::OnLateFrame();
    if (!_rectTransform) _rectTransform = GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform* r = _rectTransform.Get();
    if (!r) return;
    // Recomputed each late frame, so page resizes are followed. Empty references add nothing, and
    // no pages at all gives width 0.
    float width = 0.0f;
    for (const auto& page : pages)
        if (page) width += page->Size().x;
    r->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, width);
}

void StickyCloudParallaxEffect::OnFirstFrame() {
    Component::OnFirstFrame();
    _normalizedSliderDifference = std::abs(_maxShowCloudsSliderPosition - _minShowCloudsSliderPosition);
    if (SubscribeToLobbySlider)
        SubscribeToLobbySlider([self = Engine::Ref<StickyCloudParallaxEffect>(this)](float v) {
            // The callback holds an engine reference, not a bare pointer, so a call arriving after
            // this component is gone does nothing.
            if (self) self->ApplyParallaxEffect(v);
        });
}

// The two positions may be set either way round: the clamp takes the range
// between them [dc:cloud-parallax-ordered-range].
void StickyCloudParallaxEffect::ApplyParallaxEffect(float v) {
    const float lo = std::min(_minShowCloudsSliderPosition, _maxShowCloudsSliderPosition);
    const float hi = std::max(_minShowCloudsSliderPosition, _maxShowCloudsSliderPosition);
    const float c = std::clamp(v, lo, hi);
    // With positions 0.2 and 0.8, v = 0.5 gives 0.3 / 0.6 = 0.5, and v = 0.1 is clamped to 0.2 and
    // gives 0.
    SetCloudVisibility((c - _minShowCloudsSliderPosition) / _normalizedSliderDifference);
}

void StickyCloudParallaxEffect::SetCloudVisibility(float p) {
    if (!_parallaxTransform || !_cloudVisiblePosition || !_cloudHiddenPosition) return;
    // p = 1 is the visible marker and p = 0 the hidden one. With markers at y 100 and 300, p =
    // 0.25 lerps by 0.75 to y 250.
    const float y = Engine::Mathf::Lerp(_cloudVisiblePosition->GetTransform().LocalPosition().y,
                                        _cloudHiddenPosition->GetTransform().LocalPosition().y, 1.0f - p);
    Engine::Transform& t = _parallaxTransform->GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, y});
}

}  // namespace Zidavo::Client
