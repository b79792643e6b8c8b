/*
 * Lets a value lock or free the axes of a scroll view, or sends a vertical list back to its top
 * whenever a value arrives.
 */
#include "ui/framework/bindings/scroll/ScrollBindings.h"

#include "ui/framework/bindings/active/ActiveBinding.h"

namespace KivoGUI {

bool ScrollBinding::ConvertValue(const Engine::Value& val) { return ActiveBinding::IsTruthy(val) != _inverse; }

void ScrollBinding::OnFirstFrame() {
    _targetScrollView = GetComponent<Engine::UI::ScrollRect>();
    if (Engine::UI::ScrollRect* s = _targetScrollView.Get()) {
        initialHorizontal = s->horizontal;
        initialVertical = s->vertical;
    }
    PropertyBinding::OnFirstFrame();
}

void ScrollBinding::ReceiveValue(const Engine::Value& val) {
    const bool state = ConvertValue(val);
    // The optional is empty until the first value, which is therefore applied in either state;
    // repeats of the same state leave a running scroll alone.
    if (_previousValue && *_previousValue == state) return;
    _previousValue = state;
    Engine::UI::ScrollRect* s = _targetScrollView.Get();
    if (!s) throw std::runtime_error("ScrollBinding has no scroll view");
    s->StopMovement();
    // An axis that was off at the first frame stays off even when the state is true.
    s->horizontal = initialHorizontal && state;
    s->vertical = initialVertical && state;
}

void ResetScrollOnPropertyChange::ReceiveValue(const Engine::Value& val) {
    (void)val;
    if (!_scrollView) _scrollView = GetComponent<Engine::UI::ScrollRect>();
    Engine::UI::ScrollRect* s = _scrollView.Get();
    if (!s) throw std::runtime_error("ResetScrollOnPropertyChange has no scroll view");
    const float y = s->VerticalNormalizedPosition();
    // 1 is the top; within 0.01 of it the position is not written again.
    if (y < 0.99f || y > 1.01f) s->SetVerticalNormalizedPosition(1.0f);
}

}  // namespace KivoGUI
