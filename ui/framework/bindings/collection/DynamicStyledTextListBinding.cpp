/*
 * Cycles a text control through a list of strings on a timer. A received value replaces the list
 * and restarts at its first entry, while the per-frame timer starts the fade routine, which
 * advances the position. That routine is suspended between frames, so the list can change under
 * it, and the position is checked again before each use.
 */
#include "ui/framework/bindings/collection/DynamicStyledTextListBinding.h"

#include "engine/Math.h"
#include "engine/World.h"
#include "ui/framework/bindings/collection/ValueSequence.h"

namespace KivoGUI {

void DynamicStyledTextListBinding::OnFirstFrame() {
    // The control is looked up before the base call, so a value arriving during that call can
    // already be shown.
    _text = GetComponent<Engine::UI::StyledText>();
    PropertyBinding::OnFirstFrame();
}

void DynamicStyledTextListBinding::ReceiveValue(const Engine::Value& val) {
    auto strings = ValueSequence::Strings(val);
    if (!strings) return;
    _strings = std::move(*strings);
    _collectionSize = static_cast<int>(_strings.size());
    _position = 0;
    if (_text && !_strings.empty()) ShowCurrent();
}

void DynamicStyledTextListBinding::OnFrame() {
    PropertyBinding::OnFrame();
    _timer += GetWorld().GetTime().DeltaTime();
    if (_timer >= _timeBetweenFade) {
        // The timer restarts even when no fade begins, so an inactive object or a single text
        // waits another full interval. It also runs on during a fade: with the defaults, 1 of
        // every 6 seconds is spent fading.
        _timer = 0.0f;
        if (GetGameObject().ActiveInHierarchy() && _collectionSize > 1) StartRoutine(Change());
    }
}

void DynamicStyledTextListBinding::ShowCurrent() {
    if (Engine::UI::StyledText* t = _text.Get(); t && _position < _strings.size()) t->SetText(_strings[_position]);
}

void DynamicStyledTextListBinding::SetOpacity(float a) {
    if (Engine::UI::StyledText* t = _text.Get()) {
        Engine::Color c = t->GetColor();
        c.a = a;
        t->SetColor(c);
    }
}

Engine::Routine DynamicStyledTextListBinding::Change() {
    const float half = _fadeDuration * 0.5f;
    float t = 0.0f;
    do {
        // Progress is counted in halves of the fade: with _fadeDuration 1 a frame of 0.1 s adds
        // 0.2. A zero duration adds 2 instead of dividing by zero, so the loop ends after one
        // pass.
        t += half > 0 ? GetWorld().GetTime().DeltaTime() / half : 2.0f;
        SetOpacity(Engine::Mathf::Lerp(1.0f, 0.0f, t));
        co_await Engine::WaitEndOfFrame();
    } while (t <= 1.0f);
    // The swap happens between the two halves, when the text is faded out. With three strings,
    // position 2 becomes 3 and wraps to 0; an empty list is left alone.
    if (!_strings.empty()) {
        ++_position;
        if (_position >= _strings.size()) _position = 0;
        ShowCurrent();
    }
    t = 0.0f;
    do {
        t += half > 0 ? GetWorld().GetTime().DeltaTime() / half : 2.0f;
        SetOpacity(Engine::Mathf::Lerp(0.0f, 1.0f, t));
        co_await Engine::WaitEndOfFrame();
    } while (t <= 1.0f);
}

}  // namespace KivoGUI
