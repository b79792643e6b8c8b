/*
 * Counts a number towards its target on screen, one step per frame. On an active object a received
 * value goes straight to Restart; otherwise it waits in _pendingValue, where a later value
 * replaces it, until OnActivated starts the count. Count begins at _previousValue, which it writes
 * only after its last step.
 */
#include "ui/framework/bindings/text/TextCounterBinding.h"

#include <cmath>

#include "core/registry/ComponentExtensions.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "ui/framework/bindings/layout/NumberValue.h"
#include "ui/framework/bindings/text/ValueFormat.h"

namespace KivoGUI {

void TextCounterBinding::OnFirstFrame() {
    _text = GetComponent<Engine::UI::StyledText>();
    PropertyBinding::OnFirstFrame();
}

void TextCounterBinding::ReceiveValue(const Engine::Value& val) {
    const int target = ToInt(val);
    if (GetGameObject().ActiveInHierarchy()) Restart(target);
    else _pendingValue = target;
}

void TextCounterBinding::OnActivated() {
    PropertyBinding::OnActivated();
    if (_pendingValue) {
        const int target = *_pendingValue;
        _pendingValue.reset();
        Restart(target);
    }
}

void TextCounterBinding::Restart(int target) {
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _tickingRoutine, Count(_previousValue, target));
}

void TextCounterBinding::Show(int value) {
    if (Engine::UI::StyledText* t = _text.Get()) t->SetText(TextFormat::FormatValue(Engine::Value(value), _format));
}

Engine::Routine TextCounterBinding::Count(int from, int to) {
    float current = static_cast<float>(from);
    float speed = 0.0f;
    float remaining = _tickSeconds;
    while (remaining > 0) {
        Show(static_cast<int>(std::trunc(current)));
        const float dt = GetWorld().GetTime().DeltaTime();
        // The time left is also the smoothing time, so the approach tightens as it runs out, and
        // Show(to) then lands on the exact value. With _tickSeconds at 0 or below, the loop is
        // skipped.
        current = Engine::Mathf::SmoothDamp(current, static_cast<float>(to), speed, remaining, dt);
        remaining -= dt;
        co_await Engine::WaitFrame();
    }
    Show(to);
    _previousValue = _countFromZero ? 0 : to;
}

}  // namespace KivoGUI
