/*
 * Paints graphics, gradients, buttons and cameras with colours looked up by key in the world's
 * active palette. An init step fetches the palette and the target and records the target's present
 * colours; an update step then looks up the keys and writes the colours it finds. Creation and the
 * build step run both, and the build step then destroys the component. Apart from the gradient,
 * updating runs the init step again, so a reset returns to the colours seen just before the latest
 * update, which may themselves be palette colours.
 */
#include "vanity/themes/ThemeColorAccessors.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/widgets/effects/GradientEffects.h"
#include "vanity/themes/ActiveColorDatabase.h"

namespace Zidavo::Client {

namespace {

constexpr const char* NoDatabase = ":No active ColorDatabase found, this component will be inoperable";
constexpr const char* NoGraphic = ":There is no graphic on this ColorDatabaseAccessor, it will be inoperable";

// The palette's colour with the target's own alpha: the palette never changes
// how transparent a graphic is.
Engine::Color Themed(const ColorDatabaseEntry& entry, float alpha) {
    // An entry of (0.96, 0.95, 0.92, 1) applied to a target with alpha 0.5 gives (0.96, 0.95,
    // 0.92, 0.5).
    return {entry.colorValue.r, entry.colorValue.g, entry.colorValue.b, alpha};
}

}  // namespace

// ---- names ----

void ThemeColorDatabaseAccessor::Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessor>& c) {
    using A = ThemeColorDatabaseAccessor;
    // Writing the ColorKey property goes through SetColorKey, which just stores it. Callers
    // working by name use SetKey, or ForceUpdateColor afterwards, to see the new colour.
    c.Namespace("Zidavo.Client")
        .Property("ColorKey", [](const A& a) { return a._colorKey; }, [](A& a, std::string key) { a.SetColorKey(std::move(key)); })
        .Method("SetKey", [](A& a, std::string key) { a.SetKey(std::move(key)); })
        .Method("GetKey", [](A& a) { return a.GetKey(); })
        .Method("ForceInit", [](A& a) { a.ForceInit(); })
        .Method("ForceUpdateColor", [](A& a) { a.ForceUpdateColor(); })
        .Method("ResetGraphicColor", [](A& a) { a.ResetGraphicColor(); })
        .Method("InitDatabase", [](A& a) { a.InitDatabase(); });
}

void ThemeColorDatabaseAccessorText::Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessorText>& c) {
    c.Namespace("Zidavo.Client");
}

void ThemeColorDatabaseAccessorVerticalGradient::Describe(Engine::ClassBuilder<ThemeColorDatabaseAccessorVerticalGradient>& c) {
    using A = ThemeColorDatabaseAccessorVerticalGradient;
    // The keys are bound as plain fields, so writing one runs no code here; the gradient changes
    // at the next ForceUpdateColor or activation.
    c.Namespace("Zidavo.Client")
        .Field("TopColorKey", &A::_topColorKey)
        .Field("BottomColorKey", &A::_bottomColorKey)
        .Method("ForceInit", [](A& a) { a.ForceInit(); })
        .Method("ForceUpdateColor", [](A& a) { a.ForceUpdateColor(); })
        .Method("ResetGraphicColor", [](A& a) { a.ResetGraphicColor(); });
}

void ThemeColorDatabaseButtonAccessor::Describe(Engine::ClassBuilder<ThemeColorDatabaseButtonAccessor>& c) {
    using A = ThemeColorDatabaseButtonAccessor;
    c.Namespace("Zidavo.Client")
        .Field("IdleColorKey", &A::_idleColorKey)
        .Field("PressedColorKey", &A::_pressedColorKey)
        .Method("ForceValues", [](A& a) { a.ForceValues(); })
        .Method("ForceInit", [](A& a) { a.ForceInit(); })
        .Method("ForceUpdateColor", [](A& a) { a.ForceUpdateColor(); })
        .Method("ResetGraphicColor", [](A& a) { a.ResetGraphicColor(); });
}

void ThemeColorDatabaseButtonFourStateAccessor::Describe(Engine::ClassBuilder<ThemeColorDatabaseButtonFourStateAccessor>& c) {
    using A = ThemeColorDatabaseButtonFourStateAccessor;
    c.Namespace("Zidavo.Client")
        .Property("NormalColorKey", [](const A& a) { return a.NormalColorKey(); }, [](A& a, std::string k) { a.SetNormalColorKey(std::move(k)); })
        .Property("HighlightedColorKey", [](const A& a) { return a.HighlightedColorKey(); },
                  [](A& a, std::string k) { a.SetHighlightedColorKey(std::move(k)); })
        .Property("PressedColorKey", [](const A& a) { return a.PressedColorKey(); }, [](A& a, std::string k) { a.SetPressedColorKey(std::move(k)); })
        .Property("DisabledColorKey", [](const A& a) { return a.DisabledColorKey(); },
                  [](A& a, std::string k) { a.SetDisabledColorKey(std::move(k)); })
        .Method("ForceInit", [](A& a) { a.ForceInit(); })
        .Method("ForceUpdateColor", [](A& a) { a.ForceUpdateColor(); })
        .Method("ResetGraphicColor", [](A& a) { a.ResetGraphicColor(); })
        .Method("InitDatabase", [](A& a) { a.InitDatabase(); });
}

void ThemeColorDatabaseCameraAccessor::Describe(Engine::ClassBuilder<ThemeColorDatabaseCameraAccessor>& c) {
    using A = ThemeColorDatabaseCameraAccessor;
    // Writing the ColorKey field leaves the camera as it is, whereas the SetKey method stores the
    // key and repaints.
    c.Namespace("Zidavo.Client")
        .Field("ColorKey", &A::_colorKey)
        .Method("SetKey", [](A& a, std::string key) { a.SetKey(std::move(key)); })
        .Method("ForceValues", [](A& a) { a.ForceValues(); })
        .Method("ForceInit", [](A& a) { a.ForceInit(); })
        .Method("ForceUpdateColor", [](A& a) { a.ForceUpdateColor(); })
        .Method("ResetGraphicColor", [](A& a) { a.ResetGraphicColor(); });
}

void RegisterThemeColorAccessorTypes() {
    // TaskOnBuild is not registered: its pure virtual methods make it abstract, so no instance of
    // it could be created by name.
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<ThemeColorDatabaseAccessor>("Vanity");
    types.Register<ThemeColorDatabaseAccessorText>("Vanity");
    types.Register<ThemeColorDatabaseAccessorVerticalGradient>("Vanity");
    types.Register<ThemeColorDatabaseButtonAccessor>("Vanity");
    types.Register<ThemeColorDatabaseButtonFourStateAccessor>("Vanity");
    types.Register<ThemeColorDatabaseCameraAccessor>("Vanity");
}

// ---- TaskOnBuild ----

void TaskOnBuild::Warn(const std::string& message) {
    // The name and the message are joined without a separator, which is why the messages start
    // with their own colon.
    GetWorld().GetConsole().LogWarning(Name() + message, this);
}

std::shared_ptr<const ColorDatabase> TaskOnBuild::LoadActiveDatabase() {
    // Null covers two cases: no active database object in the world, or one that holds no palette.
    // The shared pointer keeps the palette alive for as long as an accessor holds it.
    const auto active = ActiveColorDatabase::Instance(GetWorld());
    return active ? active->ColorDatabase : nullptr;
}

// ---- ThemeColorDatabaseAccessor (and its text variant) ----

const std::shared_ptr<const ColorDatabase>& ThemeColorDatabaseAccessor::ActiveDatabase() {
    // A palette once found is kept, so a later change of the active one goes unnoticed until
    // InitDatabase is called. While none is found, each call tries again.
    if (!_activeDatabase) InitDatabase();
    return _activeDatabase;
}

// Replaces the cached palette even when the result is null, and paints nothing; call
// ForceUpdateColor afterwards to show the new colours.
void ThemeColorDatabaseAccessor::InitDatabase() { _activeDatabase = LoadActiveDatabase(); }

// A key without an entry does not bring the designed colour back: after painting with key A,
// setting an unknown key leaves A's colour on the graphic.
void ThemeColorDatabaseAccessor::SetKey(std::string key) {
    _colorKey = std::move(key);
    ForceUpdateColor();
}

Engine::UI::Graphic* ThemeColorDatabaseAccessor::FindTarget() const { return GetComponent<Engine::UI::Graphic>(); }

std::string ThemeColorDatabaseAccessor::MissingTargetWarning() const { return NoGraphic; }

void ThemeColorDatabaseAccessor::OnCreated() {
    TaskOnBuild::OnCreated();
    Paint();
}

void ThemeColorDatabaseAccessor::Paint() {
    _graphic = FindTarget();
    // ForceUpdateColor runs ForceInit again, but nothing is painted in between, so the second
    // record equals this one.
    ForceInit();
    ForceUpdateColor();
}

void ThemeColorDatabaseAccessor::ForceInit() {
    // A missing palette does not stop the method: the target is still found and its colour
    // recorded, so GetColorValue can report the graphic's own colour.
    if (!ActiveDatabase()) Warn(NoDatabase);
    _graphic = FindTarget();
    auto* graphic = _graphic.Get();
    if (!graphic) {
        Warn(MissingTargetWarning());
        return;
    }
    // Taken anew on each call, so it is the designed colour just until the first paint. A white
    // graphic painted red records white; a second update records red, and a reset then gives red.
    _originalColorValue = graphic->GetColor();
    // Until a palette colour is applied, the colour shown is the graphic's own:
    // the pressed colourer restores this one. [dc:theme-colour-value-is-shown-colour]
    if (!_applied) _colorValue = _originalColorValue;
}

void ThemeColorDatabaseAccessor::ForceUpdateColor() {
    ForceInit();
    auto* graphic = _graphic.Get();
    // Reads the member directly because ForceInit has just tried to load the palette through
    // ActiveDatabase.
    if (!_activeDatabase || !graphic) return;
    // On a miss the stored entry becomes empty, while _colorValue and the graphic keep the colour
    // they had.
    _colorEntry = _activeDatabase->GetEntry(_colorKey);
    if (!_colorEntry) return;
    // The value kept is the colour applied, alpha included. [dc:theme-colour-value-is-shown-colour]
    _colorValue = Themed(*_colorEntry, graphic->GetColor().a);
    // From here on ForceInit leaves _colorValue alone, even if something else, such as a press,
    // has recoloured the graphic since.
    _applied = true;
    graphic->SetColor(_colorValue);
}

void ThemeColorDatabaseAccessor::ResetGraphicColor() {
    // Changes the graphic alone: _colorValue and _applied stay, so GetColorValue still reports the
    // last palette colour after a reset.
    if (auto* graphic = _graphic.Get()) graphic->SetColor(_originalColorValue);
}

void ThemeColorDatabaseAccessor::OnBuild() {
    Paint();
    // Must stay the last statement, since the component is gone after it. The recorded original
    // goes too, so the painted colour is what remains on the object.
    GetWorld().DestroyImmediate(*this);
}

// Narrows the search to a text component; the inherited init and update then treat it as a plain
// graphic.
Engine::UI::Graphic* ThemeColorDatabaseAccessorText::FindTarget() const { return GetComponent<Engine::UI::Text>(); }

std::string ThemeColorDatabaseAccessorText::MissingTargetWarning() const {
    return ":There is no text on this ThemeColorDatabaseAccessorText, it will be inoperable";
}

// ---- ThemeColorDatabaseAccessorVerticalGradient ----

void ThemeColorDatabaseAccessorVerticalGradient::OnCreated() {
    TaskOnBuild::OnCreated();
    // Records without painting. The first paint comes from OnActivated, which relies on the
    // palette and gradient fetched here.
    ForceInit();
}

void ThemeColorDatabaseAccessorVerticalGradient::OnActivated() {
    TaskOnBuild::OnActivated();
    // Repaints at each activation without recording, so the originals stay the colours found by
    // ForceInit, not those of an earlier paint.
    ForceUpdateColor();
}

void ThemeColorDatabaseAccessorVerticalGradient::ForceInit() {
    // Fetched anew at each init rather than cached on first use, so calling ForceInit is how this
    // accessor picks up another active palette.
    _activeDatabase = LoadActiveDatabase();
    if (!_activeDatabase) Warn(NoDatabase);
    _verticalGradient = GetComponent<UIVerticalGradientEffect>();
    auto* gradient = _verticalGradient.Get();
    if (!gradient) {
        Warn(NoGraphic);
        return;
    }
    // Calling ForceInit after a paint makes the palette colours the new originals, and
    // ResetGraphicColor would then return to those.
    _originalTopColorValue = gradient->ColorTop();
    _originalBottomColorValue = gradient->ColorBottom();
}

void ThemeColorDatabaseAccessorVerticalGradient::ForceUpdateColor() {
    auto* gradient = _verticalGradient.Get();
    if (!_activeDatabase || !gradient) return;
    _topColorEntry = _activeDatabase->GetEntry(_topColorKey);
    // The two ends are independent: with an entry for the top key alone, the top is painted and
    // the bottom keeps its colour.
    if (_topColorEntry) {
        _topColorValue = Themed(*_topColorEntry, gradient->ColorTop().a);
        gradient->SetColorTop(_topColorValue);
    }
    _bottomColorEntry = _activeDatabase->GetEntry(_bottomColorKey);
    if (_bottomColorEntry) {
        _bottomColorValue = Themed(*_bottomColorEntry, gradient->ColorBottom().a);
        gradient->SetColorBottom(_bottomColorValue);
    }
}

void ThemeColorDatabaseAccessorVerticalGradient::ResetGraphicColor() {
    auto* gradient = _verticalGradient.Get();
    if (!gradient) return;
    // Lasts until the next activation, which paints the palette colours again.
    gradient->SetColorTop(_originalTopColorValue);
    gradient->SetColorBottom(_originalBottomColorValue);
}

void ThemeColorDatabaseAccessorVerticalGradient::OnBuild() {
    // Needed before the update, which fetches neither palette nor gradient itself and paints
    // nothing without them.
    ForceInit();
    ForceUpdateColor();
    GetWorld().DestroyImmediate(*this);
}

// ---- ThemeColorDatabaseButtonAccessor ----

void ThemeColorDatabaseButtonAccessor::OnCreated() {
    TaskOnBuild::OnCreated();
    ForceValues();
}

void ThemeColorDatabaseButtonAccessor::ForceValues() {
    ForceInit();
    ForceUpdateColor();
}

void ThemeColorDatabaseButtonAccessor::ForceInit() {
    // Runs at each update too, so a change of the active palette shows at the next
    // ForceUpdateColor without a separate call.
    _activeDatabase = LoadActiveDatabase();
    if (!_activeDatabase) Warn(" : No active ColorDatabase found, this component will be inoperable");
    _graphic = GetComponent<Engine::UI::Graphic>();
    auto* graphic = _graphic.Get();
    if (!graphic) {
        Warn(" : There is no graphic on this ThemeColorDatabaseButtonAccessor, it will be inoperable");
        return;
    }
    _originalIdleColorValue = graphic->GetColor();
    // [dc:theme-colour-value-is-shown-colour]
    if (!_idleApplied) _idleColorValue = _originalIdleColorValue;
    _colorer = GetComponent<PressedGraphicColorer>();
    auto* colorer = _colorer.Get();
    // Without a colourer just the pressed colour is lost: ForceUpdateColor needs no more than the
    // palette and the graphic to paint the idle colour.
    if (!colorer) {
        Warn(": There is no PressedGraphicColorer on this ThemeColorDatabaseButtonAccessor, it will be inoperable");
        return;
    }
    _originalPressedColorValue = colorer->PressedColor();
}

void ThemeColorDatabaseButtonAccessor::ForceUpdateColor() {
    ForceInit();
    auto* graphic = _graphic.Get();
    if (!_activeDatabase || !graphic) return;
    _idleColorEntry = _activeDatabase->GetEntry(_idleColorKey);
    if (_idleColorEntry) {
        _idleColorValue = Themed(*_idleColorEntry, graphic->GetColor().a);
        _idleApplied = true;
        graphic->SetColor(_idleColorValue);
    }
    _pressedColorEntry = _activeDatabase->GetEntry(_pressedColorKey);
    if (auto* colorer = _colorer.Get(); colorer && _pressedColorEntry) {
        // The alpha is the graphic's, not the one the pressed colour had: a graphic at 0.5 with a
        // pressed colour at 1 gets a pressed colour at 0.5.
        _pressedColorValue = Themed(*_pressedColorEntry, graphic->GetColor().a);
        colorer->UpdatePressedColor(_pressedColorValue);
    }
    // The colourer shows the press: a tint of the button's own would stack on it.
    if (auto* button = GetComponent<Engine::UI::Selectable>();
        button && button->transition == Engine::UI::Selectable::Transition::ColorTint)
        button->transition = Engine::UI::Selectable::Transition::None;
}

void ThemeColorDatabaseButtonAccessor::ResetGraphicColor() {
    // Restores colours alone; a tint transition that ForceUpdateColor turned off stays off.
    if (auto* graphic = _graphic.Get()) graphic->SetColor(_originalIdleColorValue);
    if (auto* colorer = _colorer.Get()) colorer->UpdatePressedColor(_originalPressedColorValue);
}

void ThemeColorDatabaseButtonAccessor::OnBuild() {
    ForceValues();
    GetWorld().DestroyImmediate(*this);
}

// ---- ThemeColorDatabaseButtonFourStateAccessor ----

const std::shared_ptr<const ColorDatabase>& ThemeColorDatabaseButtonFourStateAccessor::ActiveDatabase() {
    // Cached once found, as in ThemeColorDatabaseAccessor: InitDatabase is needed to move to
    // another palette.
    if (!_activeDatabase) InitDatabase();
    return _activeDatabase;
}

void ThemeColorDatabaseButtonFourStateAccessor::InitDatabase() { _activeDatabase = LoadActiveDatabase(); }

void ThemeColorDatabaseButtonFourStateAccessor::OnCreated() {
    TaskOnBuild::OnCreated();
    _button = GetComponent<Engine::UI::Selectable>();
    ForceInit();
    ForceUpdateColor();
}

void ThemeColorDatabaseButtonFourStateAccessor::ForceInit() {
    if (!ActiveDatabase()) Warn(NoDatabase);
    _button = GetComponent<Engine::UI::Selectable>();
    auto* button = _button.Get();
    if (!button) return;
    // The four tints are recorded before ForceUpdateColor changes them. A repeated update
    // therefore records the tints of the previous one.
    _normal.original = button->colors.normalColor;
    _highlighted.original = button->colors.highlightedColor;
    _pressed.original = button->colors.pressedColor;
    _disabled.original = button->colors.disabledColor;
}

void ThemeColorDatabaseButtonFourStateAccessor::ForceUpdateColor() {
    ForceInit();
    auto* button = _button.Get();
    if (!_activeDatabase || !button) return;
    // Works on a copy, so whatever else the block holds is carried over unchanged and the button
    // receives the four tints in one assignment.
    Engine::UI::ColorBlock block = button->colors;
    // The colour is a reference into the copied block: it supplies the old alpha and receives the
    // result. A disabled tint at alpha 0.5 thus keeps 0.5 while a normal one keeps 1. Without an
    // entry, the tint and the state's current colour stay as they were.
    const auto apply = [this](State& state, const std::string& key, Engine::Color& colour) {
        state.entry = _activeDatabase->GetEntry(key);
        if (!state.entry) return;
        colour = Themed(*state.entry, colour.a);
        state.current = colour;
    };
    apply(_normal, _normalColorKey, block.normalColor);
    apply(_highlighted, _highlightedColorKey, block.highlightedColor);
    apply(_pressed, _pressedColorKey, block.pressedColor);
    apply(_disabled, _disabledColorKey, block.disabledColor);
    button->colors = block;
}

void ThemeColorDatabaseButtonFourStateAccessor::ResetGraphicColor() {
    auto* button = _button.Get();
    if (!button) return;
    // Writes the tints straight into the button's block, leaving its other settings and the
    // states' current colours alone.
    button->colors.normalColor = _normal.original;
    button->colors.highlightedColor = _highlighted.original;
    button->colors.pressedColor = _pressed.original;
    button->colors.disabledColor = _disabled.original;
}

void ThemeColorDatabaseButtonFourStateAccessor::OnBuild() {
    _button = GetComponent<Engine::UI::Selectable>();
    ForceInit();
    ForceUpdateColor();
    GetWorld().DestroyImmediate(*this);
}

// ---- ThemeColorDatabaseCameraAccessor ----

void ThemeColorDatabaseCameraAccessor::OnCreated() {
    TaskOnBuild::OnCreated();
    ForceValues();
}

void ThemeColorDatabaseCameraAccessor::ForceValues() {
    ForceInit();
    ForceUpdateColor();
}

void ThemeColorDatabaseCameraAccessor::SetKey(std::string key) {
    _colorKey = std::move(key);
    ForceUpdateColor();
}

void ThemeColorDatabaseCameraAccessor::ForceInit() {
    // Reloaded at each init, and so at each update, which lets SetKey paint from the palette
    // active at that moment.
    _activeDatabase = LoadActiveDatabase();
    if (!_activeDatabase) Warn(" : No active ColorDatabase found, this component will be inoperable");
    _camera = GetComponent<Engine::UI::Camera>();
    auto* camera = _camera.Get();
    if (!camera) {
        Warn(" : There is no camera on this ThemeColorDatabaseCameraAccessor, it will be inoperable");
        return;
    }
    // Returning here skips the recording below, but _camera is already set, so ForceUpdateColor
    // still paints the background of such a camera.
    if (camera->clearFlags != Engine::UI::CameraClearFlags::SolidColor) {
        Warn(" : The camera on this ThemeColorDatabaseCameraAccessor does not clear to a color, it will be inoperable");
        return;
    }
    _originalColorValue = camera->backgroundColor;
}

void ThemeColorDatabaseCameraAccessor::ForceUpdateColor() {
    ForceInit();
    auto* camera = _camera.Get();
    if (!_activeDatabase || !camera) return;
    _colorEntry = _activeDatabase->GetEntry(_colorKey);
    // An unknown key leaves both the background and _colorValue at their previous colours.
    if (!_colorEntry) return;
    _colorValue = Themed(*_colorEntry, camera->backgroundColor.a);
    camera->backgroundColor = _colorValue;
}

void ThemeColorDatabaseCameraAccessor::ResetGraphicColor() {
    if (auto* camera = _camera.Get()) camera->backgroundColor = _originalColorValue;
}

void ThemeColorDatabaseCameraAccessor::OnBuild() {
    ForceValues();
    // Last for the same reason as in the other accessors: no member may be used once the component
    // is destroyed.
    GetWorld().DestroyImmediate(*this);
}

}  // namespace Zidavo::Client
