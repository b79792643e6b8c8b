/*
 * Shows view-model values in text components and drives their colour, alpha, font size and
 * underlay. Plain and styled text each have a base binding whose ApplyText formats and writes the
 * value, and a fading variant that calls the same ApplyText from the middle of a fade. Both fades
 * share FadeSteps, which works on a CanvasGroup and gets the text change as a callable. The look
 * bindings each write a few properties of a StyledText and leave its text alone.
 */
#include "ui/framework/bindings/text/TextBindings.h"

#include "engine/World.h"
#include "ui/framework/bindings/text/ValueFormat.h"

namespace KivoGUI {

// An empty result means the value is no colour; callers then keep the colour they have.
std::optional<Engine::Color> ColorOf(const Engine::Value& val) {
    if (auto c = val.TryAs<Engine::Color>()) return *c;
    if (auto c = val.TryAs<Color32>()) return c->ToColor();
    return std::nullopt;
}

namespace {
// One fade: out over `seconds`, then `apply`, then in over `seconds`.
template <class Apply>
Engine::Routine FadeSteps(Engine::World& world, Engine::Ref<Engine::UI::CanvasGroup> group, float seconds, Apply apply) {
    auto dt = [&world] { return world.GetTime().DeltaTime(); };
    float t = 0.0f;
    while (true) {
        t += dt();
        // With seconds 0.5 and frames of 0.125 s, alpha goes 0.75, 0.5, 0.25, 0, and the fifth
        // step leaves the loop. With seconds 0, the first frame time above 0 leaves it before the
        // division.
        if (t > seconds) break;
        // The group is tested on every step because it may disappear during a wait; without one
        // the text still changes, after the same delay.
        if (group) group->SetAlpha(1.0f - t / seconds);
        co_await Engine::WaitFrame();
    }
    if (group) group->SetAlpha(0.0f);
    // Runs while alpha is 0 and with no wait since it was set, so the swap itself is not seen.
    apply();
    t = 0.0f;
    while (true) {
        t += dt();
        if (t > seconds) break;
        if (group) group->SetAlpha(t / seconds);
        co_await Engine::WaitFrame();
    }
    if (group) group->SetAlpha(1.0f);
}
}  // namespace

// --- TextBinding -------------------------------------------------------------

void TextBinding::OnFirstFrame() {
    text = GetComponent<Engine::UI::Text>();
    PropertyBinding::OnFirstFrame();
}

void TextBinding::ApplyText(const Engine::Value& val) {
    Engine::UI::Text* t = text.Get();
    if (!t) throw std::runtime_error("TextBinding has no Text component");
    // A lobby refresh raises every property of every cell, and most texts come
    // back as they are shown: an unchanged text is neither copied nor marked
    // for a new mesh.
    if (format.empty() && terminator.empty() && truncateLength <= 0)
        if (const std::string* s = val.AsStringExact()) {
            if (*s != t->GetText()) t->SetText(*s);
            return;
        }
    // Reached when any format setting is in use or the value is not exactly a string; the finished
    // text is compared too before it is set.
    std::string shown = TextFormat::Apply(val, format, terminator, truncateLength, truncateSuffix);
    if (shown != t->GetText()) t->SetText(std::move(shown));
}

void TextBinding::ReceiveValue(const Engine::Value& val) { ApplyText(val); }

void TextBinding::AddViewMemory(ListenerMemory& memory) const {
    // The range is taken by address, from receiveDelaySeconds to just past terminator, so it
    // depends on the declaration order of these members. Moving a setting out of that span drops
    // it from the range.
    memory.AddRange(&receiveDelaySeconds, &terminator + 1);  // through the settings ApplyText reads
    AddRefMemory(memory, text);
    if (const Engine::UI::Text* t = text.Get()) {
        // The string object and its characters are added separately, as the characters may lie in
        // a heap block of their own.
        memory.Add(&t->GetText());
        memory.Add(t->GetText().data());  // the text shown now, compared with the next
    }
}

void TextFadeBinding::OnCreated() {
    TextBinding::OnCreated();
    // Fetched at creation, not on the first frame, because OnActivated already uses it.
    _textGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void TextFadeBinding::OnActivated() {
    TextBinding::OnActivated();
    // A fade cut off halfway would leave the text partly transparent, so each activation starts
    // fully visible.
    if (_textGroup) _textGroup->SetAlpha(1.0f);
}

void TextFadeBinding::ReceiveValue(const Engine::Value& val) {
    if (_fadeAnimationTime < 0) _fadeAnimationTime = 0;
    // An inactive object gets its text directly, without a fade.
    if (!GetGameObject().ActiveInHierarchy()) {
        ApplyText(val);
        return;
    }
    // On an active object only an exact string starts a fade; other kinds of value leave the text
    // as it is.
    if (const std::string* s = val.AsStringExact()) StartRoutine(Fade(*s));
}

// The text is taken by value: the routine outlives the call that started it, and with it possibly
// the received value.
Engine::Routine TextFadeBinding::Fade(std::string newText) {
    // Bound to a local: a temporary awaited directly is destroyed twice by GCC 12.
    Engine::Routine steps = FadeSteps(GetWorld(), _textGroup, _fadeAnimationTime, [this, newText] { ApplyText(Engine::Value(newText)); });
    co_await steps;
}

// --- StyledTextBinding -------------------------------------------------------

void StyledTextBinding::OnFirstFrame() {
    text = GetComponent<Engine::UI::StyledText>();
    PropertyBinding::OnFirstFrame();
}

void StyledTextBinding::ApplyText(const Engine::Value& val) {
    Engine::UI::StyledText* t = text.Get();
    if (!t) throw std::runtime_error("StyledTextBinding has no StyledText component");
    // A shared string buffer is shown as it stands, skipping format, terminator and truncation. A
    // null pointer inside the value falls through to the formatting path.
    if (auto buffer = val.TryAs<std::shared_ptr<std::string>>(); buffer && *buffer) {
        t->SetText(**buffer);
        return;
    }
    t->SetText(TextFormat::Apply(val, format, terminator, truncateLength, truncateSuffix));
}

void StyledTextBinding::ReceiveValue(const Engine::Value& val) { ApplyText(val); }

void StyledTextFadeBinding::OnCreated() {
    StyledTextBinding::OnCreated();
    _textGroup = GetComponent<Engine::UI::CanvasGroup>();
}

void StyledTextFadeBinding::OnActivated() {
    StyledTextBinding::OnActivated();
    if (_textGroup) _textGroup->SetAlpha(1.0f);
}

void StyledTextFadeBinding::ReceiveValue(const Engine::Value& val) {
    if (_fadeAnimationTime < 0) _fadeAnimationTime = 0;
    if (!GetGameObject().ActiveInHierarchy()) {
        ApplyText(val);
        return;
    }
    // This type lets the value itself decide whether to fade; with FadeText false the new text is
    // applied at once. A bare string fades.
    if (auto option = val.TryAs<FadeTextOptional>()) {
        if (!option->FadeText) {
            ApplyText(Engine::Value(option->NewText));
            return;
        }
        StartRoutine(Fade(option->NewText));
    } else if (const std::string* s = val.AsStringExact()) {
        StartRoutine(Fade(*s));
    }
}

Engine::Routine StyledTextFadeBinding::Fade(std::string newText) {
    // Bound to a local: a temporary awaited directly is destroyed twice by GCC 12.
    Engine::Routine steps = FadeSteps(GetWorld(), _textGroup, _fadeAnimationTime, [this, newText] { ApplyText(Engine::Value(newText)); });
    co_await steps;
}

// --- Styled text look --------------------------------------------------------

void StyledTextAlphaBinding::OnFirstFrame() {
    textComponent = GetComponent<Engine::UI::StyledText>();
    if (!textComponent) GetWorld().GetConsole().LogWarning("StyledTextAlphaBinding has no styled text component", this);
    PropertyBinding::OnFirstFrame();
}

void StyledTextAlphaBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::StyledText* t = textComponent.Get();
    // Only a float is accepted, and it replaces the alpha alone; red, green and blue are read back
    // and kept.
    if (!t || val.Kind() != Engine::ValueKind::Float) return;
    Engine::Color c = t->GetColor();
    c.a = val.As<float>();
    t->SetColor(c);
}

void StyledTextColorBinding::OnFirstFrame() {
    textComponent = GetComponent<Engine::UI::StyledText>();
    if (!textComponent) GetWorld().GetConsole().LogWarning("StyledTextColorBinding has no styled text component", this);
    PropertyBinding::OnFirstFrame();
}

void StyledTextColorBinding::ReceiveValue(const Engine::Value& val) {
    Engine::UI::StyledText* t = textComponent.Get();
    if (!t) return;
    if (auto c = ColorOf(val)) t->SetColor(*c);
}

void StyledTextFontSizeStateBinding::OnFirstFrame() {
    _textComponent = GetComponent<Engine::UI::StyledText>();
    PropertyBinding::OnFirstFrame();
}

void StyledTextFontSizeStateBinding::ReceiveValue(const Engine::Value& val) {
    // With fewer than two states there is nothing to switch between, so the value is ignored
    // without a warning.
    if (val.IsNull() || _fontSizeStates.size() < 2) return;
    int index = -1;
    if (const std::string* name = val.AsStringExact()) {
        // States are matched by exact name, and the first match wins where names repeat. An int
        // value is used as a zero-based index instead.
        for (std::size_t i = 0; i < _fontSizeStates.size(); ++i)
            if (_fontSizeStates[i].stateName == *name) {
                index = static_cast<int>(i);
                break;
            }
    } else if (val.Kind() == Engine::ValueKind::Int) {
        index = val.As<int>();
    }
    Engine::UI::StyledText* t = _textComponent.Get();
    // Catches an unmatched name or other kind of value (index still -1), an int out of range, such
    // as 3 with three states, and a missing text component. It must come before the cast to
    // size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(_fontSizeStates.size()) || !t) {
        GetWorld().GetConsole().LogWarning("FontSizeState not found", this);
        return;
    }
    const FontSizeState& s = _fontSizeStates[static_cast<std::size_t>(index)];
    t->SetFontSize(s.fontSize);
    t->SetEnableAutoSizing(s.canAutoSize);
    t->SetFontSizeMin(s.minimumFontSize);
    t->SetFontSizeMax(s.maximumFontSize);
}

void StyledTextShaderUnderlayColorBinding::ReceiveValue(const Engine::Value& val) {
    // Looked up when a value arrives and tried again on later ones for as long as the reference is
    // empty.
    if (!_text) _text = GetComponent<Engine::UI::StyledText>();
    // Null leaves the present underlay colour, and returns before a missing component can throw.
    if (val.IsNull()) return;
    Engine::UI::StyledText* t = _text.Get();
    if (!t) throw std::runtime_error("StyledTextShaderUnderlayColorBinding has no styled text component");
    if (auto c = ColorOf(val)) t->FontMaterialInstance().underlayColor = *c;
}

}  // namespace KivoGUI
