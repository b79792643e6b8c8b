#pragma once
// Theme colour accessors: components on the screens' templates that name
// palette keys and, when their object is created, paint their target with
// the active palette's colours (ActiveColorDatabase), keeping the target's
// own alpha. A key without an entry leaves that colour as designed.
//
//   ThemeColorDatabaseAccessor                   a UI graphic
//   ThemeColorDatabaseAccessorText               a text
//   ThemeColorDatabaseAccessorVerticalGradient   a vertical gradient's top and bottom (also each time it is enabled)
//   ThemeColorDatabaseButtonAccessor             a button's graphic and its pressed colourer
//   ThemeColorDatabaseButtonFourStateAccessor    a button's four state tints
//   ThemeColorDatabaseCameraAccessor             a camera's background
//
// Each is a TaskOnBuild: a build step may paint once and remove it (OnBuild),
// baking the colours into the stored template; the running game never does.
// Without a palette or a target an accessor warns (the object's name, then
// the message) and paints nothing.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "ui/widgets/feedback/PressFeedback.h"
#include "vanity/themes/ColorDatabase.h"

namespace Engine::UI {
class Camera;
class Graphic;
class Selectable;
}  // namespace Engine::UI

namespace Zidavo::Client {

class UIVerticalGradientEffect;

// A component whose task a build step can run once, baking its result into
// the stored object.
class TaskOnBuild : public Engine::Component {
    ENGINE_CLASS(TaskOnBuild, Engine::Component)
public:
    // Paints once, then removes the component from its object.
    virtual void OnBuild() = 0;
    virtual void ForceUpdateColor() = 0;
    // Puts the recorded colours back on the target.
    virtual void ResetGraphicColor() = 0;

protected:
    void Warn(const std::string& message);
    // The active palette of the world; null (with no warning) when none.
    std::shared_ptr<const ColorDatabase> LoadActiveDatabase();
};

class ThemeColorDatabaseAccessor : public TaskOnBuild, public IThemeColorAccessor {
    ENGINE_CLASS(ThemeColorDatabaseAccessor, TaskOnBuild)
public:
    // "ColorKey" (setting it does not repaint), the operations by name.
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessor>& c);
    std::string _colorKey;

    // Setting it does not repaint.
    const std::string& ColorKey() const { return _colorKey; }
    void SetColorKey(std::string key) { _colorKey = std::move(key); }
    // Sets the key and repaints.
    void SetKey(std::string key);
    const std::string& GetKey() const { return _colorKey; }
    // The target's colour just before the last update.
    Engine::Color GetOriginalColor() const { return _originalColorValue; }
    // The colour shown from the palette: the last one applied (with the
    // target's alpha), else the target's own.
    Engine::Color GetColorValue() const override { return _colorValue; }
    const std::optional<ColorDatabaseEntry>& ColorEntry() const { return _colorEntry; }

    // Loaded on first read.
    const std::shared_ptr<const ColorDatabase>& ActiveDatabase();
    void InitDatabase();

    virtual void ForceInit();
    void ForceUpdateColor() override;
    void ResetGraphicColor() override;
    void OnBuild() override;

protected:
    void OnCreated() override;
    // The painted component; a text for the text variant.
    virtual Engine::UI::Graphic* FindTarget() const;
    virtual std::string MissingTargetWarning() const;
    Engine::UI::Graphic* Target() const { return _graphic.Get(); }

private:
    void Paint();

    Engine::Color _originalColorValue = Engine::Color::White();
    Engine::Color _colorValue = Engine::Color::White();
    bool _applied = false;
    std::shared_ptr<const ColorDatabase> _activeDatabase;
    Engine::Ref<Engine::UI::Graphic> _graphic;
    std::optional<ColorDatabaseEntry> _colorEntry;
};

class ThemeColorDatabaseAccessorText : public ThemeColorDatabaseAccessor {
    ENGINE_CLASS(ThemeColorDatabaseAccessorText, ThemeColorDatabaseAccessor)
public:
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessorText>& c);

protected:
    Engine::UI::Graphic* FindTarget() const override;
    std::string MissingTargetWarning() const override;
};

class ThemeColorDatabaseAccessorVerticalGradient : public TaskOnBuild {
    ENGINE_CLASS(ThemeColorDatabaseAccessorVerticalGradient, TaskOnBuild)
public:
    // "TopColorKey", "BottomColorKey".
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessorVerticalGradient>& c);
    std::string _topColorKey;
    std::string _bottomColorKey;

    Engine::Color TopColorValue() const { return _topColorValue; }
    Engine::Color BottomColorValue() const { return _bottomColorValue; }
    Engine::Color OriginalTopColorValue() const { return _originalTopColorValue; }
    Engine::Color OriginalBottomColorValue() const { return _originalBottomColorValue; }

    virtual void ForceInit();
    // Does not record first: the colours recorded at creation stay.
    void ForceUpdateColor() override;
    void ResetGraphicColor() override;
    void OnBuild() override;

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Engine::Color _originalTopColorValue = Engine::Color::Clear();
    Engine::Color _topColorValue = Engine::Color::Clear();
    Engine::Color _originalBottomColorValue = Engine::Color::Clear();
    Engine::Color _bottomColorValue = Engine::Color::Clear();
    std::shared_ptr<const ColorDatabase> _activeDatabase;
    Engine::Ref<UIVerticalGradientEffect> _verticalGradient;
    std::optional<ColorDatabaseEntry> _topColorEntry;
    std::optional<ColorDatabaseEntry> _bottomColorEntry;
};

class ThemeColorDatabaseButtonAccessor : public TaskOnBuild, public IThemeButtonColorAccessor {
    ENGINE_CLASS(ThemeColorDatabaseButtonAccessor, TaskOnBuild)
public:
    // "IdleColorKey", "PressedColorKey".
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseButtonAccessor>& c);
    std::string _idleColorKey;
    std::string _pressedColorKey;

    // ForceInit, then ForceUpdateColor.
    void ForceValues();
    // The graphic's colour shown from the palette, else its own.
    Engine::Color GetIdleColorValue() const override { return _idleColorValue; }
    Engine::Color PressedColorValue() const { return _pressedColorValue; }

    virtual void ForceInit();
    // Also turns a colour-tint transition of the object's button off: the
    // colourer shows the press instead.
    void ForceUpdateColor() override;
    void ResetGraphicColor() override;
    void OnBuild() override;

protected:
    void OnCreated() override;

private:
    Engine::Color _originalIdleColorValue = Engine::Color::White();
    Engine::Color _idleColorValue = Engine::Color::White();
    Engine::Color _originalPressedColorValue = Engine::Color::White();
    Engine::Color _pressedColorValue = Engine::Color::White();
    bool _idleApplied = false;
    std::shared_ptr<const ColorDatabase> _activeDatabase;
    Engine::Ref<Engine::UI::Graphic> _graphic;
    std::optional<ColorDatabaseEntry> _idleColorEntry;
    std::optional<ColorDatabaseEntry> _pressedColorEntry;
    Engine::Ref<PressedGraphicColorer> _colorer;
};

class ThemeColorDatabaseButtonFourStateAccessor : public TaskOnBuild {
    ENGINE_CLASS(ThemeColorDatabaseButtonFourStateAccessor, TaskOnBuild)
public:
    // "NormalColorKey", "HighlightedColorKey", "PressedColorKey", "DisabledColorKey".
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseButtonFourStateAccessor>& c);
    std::string _normalColorKey;
    std::string _highlightedColorKey;
    std::string _pressedColorKey;
    std::string _disabledColorKey;

    // Setting a key does not repaint.
    const std::string& NormalColorKey() const { return _normalColorKey; }
    void SetNormalColorKey(std::string key) { _normalColorKey = std::move(key); }
    const std::string& HighlightedColorKey() const { return _highlightedColorKey; }
    void SetHighlightedColorKey(std::string key) { _highlightedColorKey = std::move(key); }
    const std::string& PressedColorKey() const { return _pressedColorKey; }
    void SetPressedColorKey(std::string key) { _pressedColorKey = std::move(key); }
    const std::string& DisabledColorKey() const { return _disabledColorKey; }
    void SetDisabledColorKey(std::string key) { _disabledColorKey = std::move(key); }

    // Loaded on first read.
    const std::shared_ptr<const ColorDatabase>& ActiveDatabase();
    void InitDatabase();

    virtual void ForceInit();
    void ForceUpdateColor() override;
    void ResetGraphicColor() override;
    void OnBuild() override;

protected:
    void OnCreated() override;

private:
    struct State {
        Engine::Color original = Engine::Color::White();
        Engine::Color current = Engine::Color::White();
        std::optional<ColorDatabaseEntry> entry;
    };
    State _normal;
    State _highlighted;
    State _pressed;
    State _disabled;
    std::shared_ptr<const ColorDatabase> _activeDatabase;
    Engine::Ref<Engine::UI::Selectable> _button;
};

class ThemeColorDatabaseCameraAccessor : public TaskOnBuild {
    ENGINE_CLASS(ThemeColorDatabaseCameraAccessor, TaskOnBuild)
public:
    // "ColorKey".
    static void Describe(Engine::ClassBuilder<ThemeColorDatabaseCameraAccessor>& c);
    std::string _colorKey;

    // ForceInit, then ForceUpdateColor.
    void ForceValues();
    // Sets the key and repaints.
    void SetKey(std::string key);
    Engine::Color GetOriginalColor() const { return _originalColorValue; }
    Engine::Color ColorValue() const { return _colorValue; }

    virtual void ForceInit();
    // Sets the background whatever the camera's clear mode.
    void ForceUpdateColor() override;
    void ResetGraphicColor() override;
    void OnBuild() override;

protected:
    void OnCreated() override;

private:
    Engine::Color _originalColorValue = Engine::Color::Clear();
    Engine::Color _colorValue = Engine::Color::Clear();
    std::shared_ptr<const ColorDatabase> _activeDatabase;
    std::optional<ColorDatabaseEntry> _colorEntry;
    Engine::Ref<Engine::UI::Camera> _camera;
};

// Makes the accessors known by their names, for templates that add them by name.
void RegisterThemeColorAccessorTypes();

}  // namespace Zidavo::Client
