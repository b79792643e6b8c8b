/*
 * Frames a target element with eight shade panels and leaves the element itself uncovered.
 * Highlight stores the target and margin, colours the panels and lays them out; OnLateFrame
 * repeats the layout when the target's position has changed. _currentTarget steers all of this:
 * while it is empty, both the late frame and the layout return early.
 */
#include "tutorial/highlight/HighlighterViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void HighlighterViewModel::Describe(Engine::ClassBuilder<HighlighterViewModel>& c) {
    c.Namespace("Zidavo.Client");
}

void HighlighterViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    CommonServiceFactory::Register<HighlighterViewModel>(*this);
    // _panelImages runs parallel to _panels by index. An unset panel leaves an empty entry, which
    // Highlight skips.
    for (int i = 0; i < PanelCount; ++i)
        if (auto& panel = _panels[static_cast<std::size_t>(i)])
            _panelImages[static_cast<std::size_t>(i)] =
                Engine::Ref<Engine::UI::Graphic>(panel->GetGameObject().GetComponent<Engine::UI::Graphic>());
    GetGameObject().SetActive(false);
}

void HighlighterViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<HighlighterViewModel>(*this);
    KivoGUI::ViewModel::OnTeardown();
}

Engine::UI::RectTransform* HighlighterViewModel::CurrentTarget() const { return _currentTarget.Get(); }

void HighlighterViewModel::Highlight(Engine::UI::RectTransform* target) { Highlight(target, DefaultShadeColor, 0.0f); }

void HighlighterViewModel::Highlight(Engine::UI::RectTransform* target, Engine::Color shadeColor, float margin) {
    if (target == _currentTarget.Get()) return;
    _currentTarget = Engine::Ref<Engine::UI::RectTransform>(target);
    // PositionShades does not record the position, so the next late frame lays the ring out once
    // more and stores it. A new target that stays still therefore adds two to _layoutCount.
    _currentTargetPos.reset();
    _currentMargin = margin;
    Transition(nullptr, false);
    for (auto& image : _panelImages)
        if (image) image->SetColor(shadeColor);
    PositionShades();
}

void HighlighterViewModel::Clear() {
    // Emptied even when the view is inactive, so that Highlight accepts the same element again
    // instead of taking it for the current one.
    _currentTarget = {};
    if (IsActiveAndEnabled()) TransitionOut(false);
}

void HighlighterViewModel::OnLateFrame() {
    KivoGUI::ViewModel::OnLateFrame();
    Engine::UI::RectTransform* target = _currentTarget.Get();
    if (!target) return;
    const Engine::Vec2 at = target->GetGameObject().GetTransform().Position();
    const Engine::UI::Vec3 now{at.x, at.y, 0.0f};
    // Exact comparison is enough, because an unmoved target reports the same numbers. Only the
    // position counts here, not the size.
    if (_currentTargetPos && _currentTargetPos->x == now.x && _currentTargetPos->y == now.y) return;
    PositionShades();
    _currentTargetPos = now;
}

void HighlighterViewModel::PositionShades() {
    Engine::UI::RectTransform* target = _currentTarget.Get();
    if (!target) return;
    ++_layoutCount;
    const Engine::Rect rect = target->GetRect();
    const float w = rect.width;
    const float h = rect.height;
    const float m = _currentMargin;
    struct Place {
        Engine::Vec2 At;
        int Width;  // 0: none, 1: w + 2m
        int Height;  // 0: none, 1: h + 2m
    };
    // For w = 100, h = 40 and m = 5, the top panel goes to (0, 45) and becomes 110 wide, the left
    // one goes to (-105, 0) and becomes 50 high, and the top left corner goes to (-105, 45) and
    // keeps its own size.
    const Place places[PanelCount] = {
        {{-w - m, h + m}, 0, 0}, {{0, h + m}, 1, 0},      {{w + m, h + m}, 0, 0},   {{-w - m, 0}, 0, 1},
        {{w + m, 0}, 0, 1},      {{-w - m, -h - m}, 0, 0}, {{0, -h - m}, 1, 0},     {{w + m, -h - m}, 0, 0},
    };
    for (int i = 0; i < PanelCount; ++i) {
        Engine::UI::RectTransform* panel = _panels[static_cast<std::size_t>(i)].Get();
        if (!panel) continue;
        Engine::GameObject& object = panel->GetGameObject();
        // An anchored position is relative to the parent, so the panel hangs under the target
        // while it is placed and sized, then returns to the highlighter.
        object.SetParent(&target->GetGameObject(), true);
        panel->SetAnchoredPosition(places[i].At);
        if (places[i].Width) panel->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, w + 2 * m);
        if (places[i].Height) panel->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, h + 2 * m);
        object.SetParent(&GetGameObject(), true);
    }
}

}  // namespace Zidavo::Client
