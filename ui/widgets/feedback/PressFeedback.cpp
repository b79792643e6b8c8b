/*
 * Changes colours and sprites while a control is pressed and puts the idle look back afterwards.
 * Most of the components record that idle look at creation or on their first frame, so it must be
 * in place by then. Some react to pointer events directly; others listen for messages broadcast by
 * name down the object tree. Handlers that consume a pointer event can pass it on to the parent,
 * so that controls further up still react.
 */
#include "ui/widgets/feedback/PressFeedback.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Engine::UI::ExecuteEvents;
using Engine::UI::PointerEventData;

// ---- PressedGraphicColorer ----

void PressedGraphicColorer::Describe(Engine::ClassBuilder<PressedGraphicColorer>& c) {
    // These names must match the strings that SetColor broadcasts; that is how one colourer drives
    // others.
    c.Method("SetColorPressed", &PressedGraphicColorer::SetColorPressed)
        .Method("SetColorUnpressed", &PressedGraphicColorer::SetColorUnpressed);
}

// One twenty-fifth of the screen width, kept between 10 and 60 pixels: 1080 gives 43.2, 200 gives
// 10 and 2000 gives 60.
float PressedGraphicColorer::MoveThreshold(int screenWidthPixels) {
    return std::clamp(static_cast<float>(screenWidthPixels) / 25.0f, 10.0f, 60.0f);
}

void PressedGraphicColorer::OnCreated() {
    Component::OnCreated();
    _themeColorDatabaseAccessor = GetComponent<IThemeColorAccessor>();
    _themeColorDatabaseButtonAccessor = GetComponent<IThemeButtonColorAccessor>();
}

void PressedGraphicColorer::OnFirstFrame() {
    Component::OnFirstFrame();
    _graphic = GetComponent<Engine::UI::Graphic>();
    // The idle colour comes from the first source present: the theme accessor, the button theme
    // accessor, the graphic's own colour, then white. An accessor is made to update before it is
    // read, so that the recorded colour is current.
    if (_themeColorDatabaseAccessor != nullptr) {
        _themeColorDatabaseAccessor->ForceUpdateColor();
        _origColor = _themeColorDatabaseAccessor->GetColorValue();
    } else if (_themeColorDatabaseButtonAccessor != nullptr) {
        _themeColorDatabaseButtonAccessor->ForceUpdateColor();
        _origColor = _themeColorDatabaseButtonAccessor->GetIdleColorValue();
    } else if (auto* graphic = _graphic.Get()) {
        _origColor = graphic->GetColor();
    } else {
        _origColor = Engine::Color::White();
    }
    // From here on _origColor holds a real idle colour, so a later enabling may paint it.
    _started = true;
}

void PressedGraphicColorer::OnActivated() {
    Component::OnActivated();
    // The first enabling comes before the start has taken the idle colour.
    // [dc:press-colourer-enable-after-start]
    if (_started) SetColorUnpressed();
}

void PressedGraphicColorer::SetColorPressed() { SetColor(_pressedColor, "SetColorPressed"); }
void PressedGraphicColorer::SetColorUnpressed() { SetColor(_origColor, "SetColorUnpressed"); }

// Paints the own graphic, then broadcasts the same message so that colourers below follow. If the
// broadcast comes back to this component, _isSettingColor makes it return at once instead of
// recursing.
void PressedGraphicColorer::SetColor(Engine::Color color, const char* message) {
    if (_isSettingColor) return;
    _isSettingColor = true;
    if (auto* graphic = _graphic.Get()) graphic->SetColor(color);
    Engine::GameObject* from = &GetGameObject();
    // Starting one level up also reaches the siblings; an object without a parent broadcasts from
    // itself.
    if (_broadcastToParent && from->Parent() != nullptr) from = from->Parent();
    from->BroadcastMessage(message, {}, Engine::SendMessageOptions::DontRequireReceiver);
    _isSettingColor = false;
}

// Colours the press after a delay, provided the pointer is still down and has hardly moved. A
// quick tap or the start of a drag therefore leaves the idle colour alone.
Engine::Routine PressedGraphicColorer::HandleDown() {
    const float threshold = MoveThreshold(GetWorld().GetScreen().Width());
    auto& input = KivoGUI::KivoApplication::Instance().Input();
    const Engine::Vec2 start = input.PointerPos();
    co_await Engine::WaitSeconds(PressDelaySeconds);
    const Engine::Vec2 now = input.PointerPos();
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // Rechecked because a release clears the flag without stopping this routine. Squared lengths
    // avoid a root: at a threshold of 43.2 the limit is about 1866, so a move of (30, 30) gives
    // 1800 and passes, while (40, 20) gives 2000 and fails.
    if (_isPointerDown && dx * dx + dy * dy <= threshold * threshold) SetColorPressed();
}

void PressedGraphicColorer::OnPointerDown(PointerEventData& e) {
    // A further down event during a press doesn't restart the delay, though it is still passed on.
    if (!_isPointerDown) {
        _isPointerDown = true;
        // A routine left from an earlier quick tap would see the flag set again and colour the new
        // press too early.
        StopRoutine(_handleDownRoutine);
        _handleDownRoutine = StartRoutine(HandleDown());
    }
    // The relay starts at the parent because this object is already handling the event; the other
    // handlers below do the same.
    if (_sendPointerEventsToParent)
        ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerDownHandler::OnPointerDown);
}

void PressedGraphicColorer::OnPointerUp(PointerEventData& e) {
    // After an exit the flag is already clear, so the release that follows doesn't repaint and is
    // just passed on.
    if (_isPointerDown) {
        _isPointerDown = false;
        SetColorUnpressed();
    }
    if (_sendPointerEventsToParent)
        ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerUpHandler::OnPointerUp);
}

void PressedGraphicColorer::OnPointerExit(PointerEventData& e) {
    // Leaving the control ends the press: a pending HandleDown finds the flag clear, and coming
    // back in doesn't colour it again.
    if (_isPointerDown) {
        SetColorUnpressed();
        _isPointerDown = false;
    }
    if (_sendPointerEventsToParent)
        ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerExitHandler::OnPointerExit);
}

void PressedGraphicColorer::OnPointerEnter(PointerEventData& e) {
    if (_sendPointerEventsToParent)
        ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerEnterHandler::OnPointerEnter);
}

void PressedGraphicColorer::OnPointerClick(PointerEventData& e) {
    if (_sendPointerEventsToParent)
        ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerClickHandler::OnPointerClick);
}

// ---- ButtonStateUpdate and its bindings ----

void ButtonStateUpdate::SetCurrentState(ButtonState state) {
    // The state is stored before the broadcast, which goes out even if the state is unchanged. It
    // travels as an int, the form the bindings below compare against.
    _currentState = state;
    GetGameObject().BroadcastMessage("RaiseButtonPropertyChanged", Engine::Value(static_cast<int>(state)),
                                     Engine::SendMessageOptions::DontRequireReceiver);
}

void ButtonStateBinding::Describe(Engine::ClassBuilder<ButtonStateBinding>& c) {
    // The registered name has to equal the string that SetCurrentState broadcasts.
    c.Method("RaiseButtonPropertyChanged", &ButtonStateBinding::RaiseButtonPropertyChanged);
}

void ButtonSpriteBinding::OnFirstFrame() {
    ButtonStateBinding::OnFirstFrame();
    // The sprite shown at the first frame becomes Normal, replacing a value set earlier; without
    // an image, Normal is left as it was.
    if (auto* image = GetComponent<Engine::UI::Image>()) Normal = image->Sprite();
}

void ButtonSpriteBinding::RaiseButtonPropertyChanged(int newState) {
    auto* image = GetComponent<Engine::UI::Image>();
    if (image == nullptr) return;
    // States other than PRESSED and NORMAL select nothing, so the image keeps its present sprite.
    const Engine::Value* sprite = newState == static_cast<int>(ButtonState::PRESSED) ? &Highlighted
                                  : newState == static_cast<int>(ButtonState::NORMAL) ? &Normal
                                                                                       : nullptr;
    // An unset Highlighted likewise leaves the sprite alone instead of blanking the image.
    if (sprite != nullptr && !sprite->IsNull()) image->SetSprite(*sprite);
}

void ButtonTextColorBinding::OnFirstFrame() {
    ButtonStateBinding::OnFirstFrame();
    if (auto* text = GetComponent<Engine::UI::Text>()) _mainTextColor = text->GetColor();
}

// As with the sprites, a state other than PRESSED or NORMAL keeps the current colour.
void ButtonTextColorBinding::RaiseButtonPropertyChanged(int newState) {
    auto* text = GetComponent<Engine::UI::Text>();
    if (text == nullptr) return;
    if (newState == static_cast<int>(ButtonState::PRESSED)) text->SetColor(_mainTextColorHighlight);
    else if (newState == static_cast<int>(ButtonState::NORMAL)) text->SetColor(_mainTextColor);
}

// ---- ButtonColorSwap ----

void ButtonColorSwap::OnCreated() {
    Component::OnCreated();
    // Idle colours are taken at creation, before a press can have changed them. Either text may be
    // absent.
    if (auto* main = _mainText.Get()) _mainTextColor = main->GetColor();
    if (auto* secondary = _secondaryText.Get()) _secondaryColor = secondary->GetColor();
}

void ButtonColorSwap::Show(bool highlighted) {
    if (auto* main = _mainText.Get()) main->SetColor(highlighted ? _mainTextColorHighlight : _mainTextColor);
    if (auto* secondary = _secondaryText.Get())
        secondary->SetColor(highlighted ? _secondaryColorHighlight : _secondaryColor);
}

void ButtonColorSwap::OnPointerDown(PointerEventData& e) {
    Show(true);
    // Passed on without a condition, as is the release; the exit handler just restores the
    // colours.
    ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerDownHandler::OnPointerDown);
}

void ButtonColorSwap::OnPointerUp(PointerEventData& e) {
    Show(false);
    ExecuteEvents::ExecuteHierarchy(GetGameObject().Parent(), e, &Engine::UI::IPointerUpHandler::OnPointerUp);
}

void ButtonColorSwap::OnPointerExit(PointerEventData&) { Show(false); }

// ---- ButtonDrivenColor ----

void ButtonDrivenColor::OnFirstFrame() {
    Component::OnFirstFrame();
    // The press colour is borrowed from the control's own colour set; without a Selectable,
    // _downColor keeps its value.
    if (auto* button = GetComponent<Engine::UI::Selectable>()) _downColor = button->colors.pressedColor;
    // Stored per graphic, so targets with different idle colours each get their own back.
    for (const auto& ref : _targetGraphics)
        if (auto* g = ref.Get()) _origColors[g] = g->GetColor();
}

void ButtonDrivenColor::OnPointerDown(PointerEventData&) {
    for (const auto& ref : _targetGraphics)
        if (auto* g = ref.Get()) g->SetColor(_downColor);
}

void ButtonDrivenColor::Restore() {
    for (const auto& ref : _targetGraphics) {
        auto* g = ref.Get();
        if (g == nullptr) continue;
        // A graphic with no recorded colour is left as it is, since there is nothing to restore.
        if (auto it = _origColors.find(g); it != _origColors.end()) g->SetColor(it->second);
    }
}

// ---- ButtonImageSwap ----

void ButtonImageSwap::SetTextures(Engine::Value mainTex, Engine::Value highlightTex) {
    // The sprites are just stored here; the image changes at the next Show.
    _mainSprite = std::move(mainTex);
    _highlightSprite = std::move(highlightTex);
}

void ButtonImageSwap::Show(const Engine::Value& sprite) {
    auto* image = _image.Get();
    // Both sprites must be set, even though one is shown: with a single one the image could swap
    // and have nothing to swap back to.
    if (image == nullptr || _mainSprite.IsNull() || _highlightSprite.IsNull()) return;
    image->SetSprite(sprite);
}

// ---- EnrollInToggleGroup ----

void EnrollInToggleGroup::OnFirstFrame() {
    Component::OnFirstFrame();
    auto* toggle = GetComponent<Engine::UI::Toggle>();
    auto* group = GetComponentInParent<Engine::UI::ToggleGroup>(true);
    // Joining needs both a toggle here and a group found through the parents; if either is
    // missing, nothing changes.
    if (toggle != nullptr && group != nullptr) Engine::UI::ToggleGroup::SetGroup(*toggle, group);
}

}  // namespace Zidavo::Client
