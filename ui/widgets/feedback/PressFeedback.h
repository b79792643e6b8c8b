/*
 * Pointer events drive the look of buttons here in two ways. Some components handle the events and
 * repaint their graphics themselves, while ButtonStateUpdate only keeps a two-value state that
 * ButtonStateBinding subclasses receive as an int. Leaving a button counts as releasing it: in
 * ButtonStateUpdate, ButtonDrivenColor and ButtonImageSwap the up and exit handlers make the same
 * call, so the sequence down, exit, up runs the return to normal twice. What to go back to is held
 * per component, as a recorded colour, a configured colour or a sprite.
 */
#pragma once
// Visual feedback of pressed buttons:
//   PressedGraphicColorer   pressed colour after 0.1 s of a still press (a
//                           scroll's start never flashes), state messages to
//                           neighbours, events passed to parents
//   ButtonStateUpdate       broadcasts PRESSED / NORMAL to ButtonStateBinding
//                           receivers (sprite and text-colour bindings)
//   ButtonColorSwap, ButtonDrivenColor, ButtonImageSwap   switch at once
//   EnrollInToggleGroup     joins the toggle group above it
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "engine/ui/PointerEvents.h"

namespace Engine::UI {
// Forward declarations are enough because the classes below hold these types only through Ref or
// as pointer keys. A source file that calls their members needs the full headers.
class Graphic;
class Image;
class Text;
}  // namespace Engine::UI

namespace Zidavo::Client {

// Theme colour components of the vanity layer, as these widgets read them:
// repaint from the palette, then the colour now shown.
class IThemeColorAccessor {
public:
    virtual ~IThemeColorAccessor() = default;
    virtual void ForceUpdateColor() = 0;
    virtual Engine::Color GetColorValue() const = 0;
};
// The button variant reads back the idle colour, not the one on display, so the value does not
// depend on whether the button is pressed at that moment.
class IThemeButtonColorAccessor {
public:
    virtual ~IThemeButtonColorAccessor() = default;
    virtual void ForceUpdateColor() = 0;
    virtual Engine::Color GetIdleColorValue() const = 0;
};

// The move threshold scales with the screen but stays within bounds: a width of 1000 gives 40
// pixels, 200 gives 8 and is raised to 10, and 2000 gives 80 and is cut to 60.
class PressedGraphicColorer : public Engine::Component,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler,
                              public Engine::UI::IPointerExitHandler,
                              public Engine::UI::IPointerEnterHandler,
                              public Engine::UI::IPointerClickHandler {
    ENGINE_CLASS(PressedGraphicColorer, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<PressedGraphicColorer>& c);
    static constexpr double PressDelaySeconds = 0.1;
    // clamp(screen width / 25, 10, 60) pixels.
    static float MoveThreshold(int screenWidthPixels);

    bool _broadcastToParent = false;
    bool _sendPointerEventsToParent = false;
    Engine::Color PressedColor() const { return _pressedColor; }
    // Only stores the colour. A graphic already showing the old pressed colour is not repainted by
    // this call.
    void UpdatePressedColor(Engine::Color newPressedColor) { _pressedColor = newPressedColor; }

    void SetColorPressed();
    void SetColorUnpressed();

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;
    void OnPointerEnter(Engine::UI::PointerEventData& e) override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;

private:
    void SetColor(Engine::Color color, const char* message);
    // A coroutine that spans the press delay, so an up or exit can arrive while it is still
    // waiting.
    Engine::Routine HandleDown();

    Engine::Color _pressedColor = Engine::Color::White();
    Engine::Ref<Engine::UI::Graphic> _graphic;
    // Plain pointers without ownership, null by default. Unlike a Ref they do not notice when
    // their target is destroyed, so they may be used only while the accessor's component lives.
    IThemeColorAccessor* _themeColorDatabaseAccessor = nullptr;
    IThemeButtonColorAccessor* _themeColorDatabaseButtonAccessor = nullptr;
    Engine::Color _origColor = Engine::Color::White();
    bool _isSettingColor = false;
    bool _isPointerDown = false;
    bool _started = false;
    Engine::RoutineHandle _handleDownRoutine;
};

// The numbers are fixed because receivers get the state as an int: NORMAL arrives as 0 and PRESSED
// as 1. Renumbering would change what each binding reacts to.
enum class ButtonState { NORMAL = 0, PRESSED = 1 };

class ButtonStateUpdate : public Engine::Component,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler,
                          public Engine::UI::IPointerExitHandler {
    ENGINE_CLASS(ButtonStateUpdate, Engine::Component)
public:
    ButtonState CurrentState() const { return _currentState; }
    // The pointer handlers all go through here, so a state set from other code takes the same path
    // as a real press.
    void SetCurrentState(ButtonState state);
    void OnPointerDown(Engine::UI::PointerEventData&) override { SetCurrentState(ButtonState::PRESSED); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { SetCurrentState(ButtonState::NORMAL); }
    // There is no enter handler, so sliding off a held button and back on leaves it NORMAL until
    // the next pointer down or an outside call to SetCurrentState.
    void OnPointerExit(Engine::UI::PointerEventData&) override { SetCurrentState(ButtonState::NORMAL); }

private:
    ButtonState _currentState = ButtonState::NORMAL;
};

class ButtonStateBinding : public Engine::Component {
    ENGINE_CLASS(ButtonStateBinding, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<ButtonStateBinding>& c);
    // Pure virtual, so each concrete binding decides what a state looks like. The argument is a
    // ButtonState value passed as an int.
    virtual void RaiseButtonPropertyChanged(int newState) = 0;
};

class ButtonSpriteBinding : public ButtonStateBinding {
    ENGINE_CLASS(ButtonSpriteBinding, ButtonStateBinding)
public:
    Engine::Value Normal;
    Engine::Value Highlighted;
    void RaiseButtonPropertyChanged(int newState) override;

protected:
    void OnFirstFrame() override;
};

class ButtonTextColorBinding : public ButtonStateBinding {
    ENGINE_CLASS(ButtonTextColorBinding, ButtonStateBinding)
public:
    Engine::Color _mainTextColorHighlight{230, 245, 255, 255};
    void RaiseButtonPropertyChanged(int newState) override;

protected:
    void OnFirstFrame() override;

private:
    Engine::Color _mainTextColor = Engine::Color::White();
};

// Both the normal and the highlight colours are settings here, whereas ButtonDrivenColor keeps a
// map of original colours for its targets.
class ButtonColorSwap : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerExitHandler {
    ENGINE_CLASS(ButtonColorSwap, Engine::Component)
public:
    Engine::Ref<Engine::UI::Text> _mainText;
    Engine::Ref<Engine::UI::Text> _secondaryText;
    // Float channels as written: above 1 shows at full intensity.
    Engine::Color _mainTextColor{56, 112, 139, 255};
    Engine::Color _mainTextColorHighlight{230, 245, 255, 255};
    Engine::Color _secondaryColor{56, 112, 139, 160};
    Engine::Color _secondaryColorHighlight{230, 245, 255, 255};

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;

protected:
    void OnCreated() override;

private:
    // One flag covers both texts, so the main and secondary colours change together.
    void Show(bool highlighted);
};

class ButtonDrivenColor : public Engine::Component,
                          public Engine::UI::IPointerDownHandler,
                          public Engine::UI::IPointerUpHandler,
                          public Engine::UI::IPointerExitHandler {
    ENGINE_CLASS(ButtonDrivenColor, Engine::Component)
public:
    std::vector<Engine::Ref<Engine::UI::Graphic>> _targetGraphics;
    void OnPointerDown(Engine::UI::PointerEventData&) override;
    // Restore can run twice for one press, and an exit can also come from a pointer that passed
    // over without pressing. It therefore has to tolerate calls with no press to undo.
    void OnPointerUp(Engine::UI::PointerEventData&) override { Restore(); }
    void OnPointerExit(Engine::UI::PointerEventData&) override { Restore(); }

protected:
    void OnFirstFrame() override;

private:
    void Restore();
    Engine::Color _downColor = Engine::Color::White();
    // Keyed by address, so a graphic listed twice in _targetGraphics shares one entry. The key
    // only identifies the graphic and does not keep it alive.
    std::unordered_map<const Engine::UI::Graphic*, Engine::Color> _origColors;
};

class ButtonImageSwap : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler,
                        public Engine::UI::IPointerExitHandler {
    ENGINE_CLASS(ButtonImageSwap, Engine::Component)
public:
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Value _mainSprite;
    Engine::Value _highlightSprite;
    void SetTextures(Engine::Value mainTex, Engine::Value highlightTex);
    // The sprite members are read when the event arrives, so a _mainSprite replaced during a press
    // is the one passed to Show at release.
    void OnPointerDown(Engine::UI::PointerEventData&) override { Show(_highlightSprite); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Show(_mainSprite); }
    void OnPointerExit(Engine::UI::PointerEventData&) override { Show(_mainSprite); }

private:
    void Show(const Engine::Value& sprite);
};

// Its only hook is the first frame, so moving the object under another group later is not followed
// here.
class EnrollInToggleGroup : public Engine::Component {
    ENGINE_CLASS(EnrollInToggleGroup, Engine::Component)
protected:
    void OnFirstFrame() override;
};

}  // namespace Zidavo::Client
