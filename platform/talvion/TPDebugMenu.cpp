/*
 * Shows a diagnostic panel in builds that are not release builds. A routine polls for the opening
 * gesture and ends once CreateUI has built the panel; Close removes the panel's objects and starts
 * the polling again. Clicks arrive at OnBtnTrigger with the button's object name, which selects
 * the action. The rows share yPosition: each text moves it down and the buttons only read it, so
 * the texts must be added first.
 */
#include "platform/talvion/TPDebugMenu.h"

#if !DICE_IS_RELEASE_BUILD

#include <exception>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/talvion/ErrorReporters.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

namespace {

// A row is 25 high and the next starts 30 further down, a gap of 5. Three text rows take 90 and
// the buttons 50, which leaves 20 of the panel's 160 for the inset above and the margin below.
constexpr float RowHeight = 25;
constexpr float RowStep = 30;
constexpr float RowFontSize = 20;
constexpr float PanelHeight = 160;

// Scales 0 to 255 down to 0 to 1, fully opaque: 68 becomes about 0.267.
Engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// A child with a rectangle anchored and pivoted at the parent's top-left
// corner (or `corner`), `offset` units from it.
Engine::UI::RectTransform& Placed(Engine::World& world, const std::string& name, Engine::GameObject& parent,
                                  Engine::Vec2 size, Engine::Vec2 offset, Engine::Vec2 corner = {0, 1}) {
    auto& rect = world.CreateObject(name, &parent).AddComponent<Engine::UI::RectTransform>();
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

// Looked up by name at each use instead of being kept, as the platform object may not exist; null
// then, or when the object lacks the component.
TalvionPlatform* ExistingPlatform(Engine::World& world) {
    Engine::GameObject* object = world.FindObject(TalvionPlatform::ObjectName);
    return object ? object->GetComponent<TalvionPlatform>() : nullptr;
}

}  // namespace

void TPDebugMenu::Describe(Engine::ClassBuilder<TPDebugMenu>& c) {
    // OnBtnTrigger is overloaded for a reference and a pointer; the cast picks the reference form.
    c.Method("OnBtnTrigger", static_cast<void (TPDebugMenu::*)(const std::string&)>(&TPDebugMenu::OnBtnTrigger));
}

// "abcdefgh" is shown as "...efgh". Four characters or fewer give an empty text, since the last
// four would be the whole token.
std::string TPDebugMenu::ShownDeviceToken(const std::string& token) {
    // The token identifies the device to the analytics backend: a screen
    // (or a screenshot of it) shows only enough to tell two devices apart.
    if (token.size() <= 4) return {};
    return "..." + token.substr(token.size() - 4);
}

void TPDebugMenu::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(WaitForGesture());
}

// Exactly four touches count, five do not. This looks at the present moment only, so a gesture
// made and released between two checks goes unnoticed.
bool TPDebugMenu::GestureHeld() const {
    const auto& input = GetWorld().GetInput();
    return input.TouchCount() == 4 || input.GetKey(Engine::KeyCode::D);
}

Engine::Routine TPDebugMenu::WaitForGesture() {
    while (!IsOpen()) {
        if (GestureHeld()) {
            CreateUI();
            break;
        }
        co_await Engine::WaitSeconds(CheckSeconds);
    }
}

void TPDebugMenu::CreateUI() {
    // Close destroys the children but not this component, so a second opening finds the canvas and
    // reuses it.
    auto* own = GetComponent<Engine::UI::Canvas>();
    if (!own) own = &GetGameObject().AddComponent<Engine::UI::Canvas>();
    own->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceOverlay);
    canvas = Engine::Ref<Engine::UI::Canvas>(own);
    Engine::GameObject& panel = CreatePanel();

    // Without a platform object the menu still opens, with nothing after the device token label.
    TalvionPlatform* platform = ExistingPlatform(GetWorld());
    const std::string token = platform ? platform->DeviceToken() : std::string();
    AddText("HeadingText", "Talvion SDK Debug Menu", panel, true);
    AddText("VersionText", std::string("Version: ") + Version, panel, false);
    AddText("DeviceTokenText", "Device token: " + ShownDeviceToken(token), panel, false);

    AddButton(BTN_CLOSE, "X", panel, 50, 50, Rgb(0, 68, 17), 30);
    AddButton(BTN_ENGINE_CRASH, "Force Engine Exception", panel, 200, 50, Rgb(63, 36, 0), 16);
    AddButton(BTN_NATIVE_CRASH, "Force Native Crash", panel, 200, 50, Rgb(68, 0, 0), 16);
    AddButton(BTN_LOCAL_NOTIF, "Schedule Local notif", panel, 200, 50, Rgb(10, 10, 60), 16);
}

Engine::GameObject& TPDebugMenu::CreatePanel() {
    auto& rect = GetWorld().CreateObject("Panel", &GetGameObject()).AddComponent<Engine::UI::RectTransform>();
    // Across the whole width at the top of the screen.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors already span the parent's width, so 0 adds nothing to it; both have the same
    // height, so PanelHeight is the full height.
    rect.SetSizeDelta({0, PanelHeight});
    rect.SetAnchoredPosition({0, 0});
    rect.GetGameObject().AddComponent<Engine::UI::Image>().SetColor({0, 0, 0, 0.9f});
    return rect.GetGameObject();
}

void TPDebugMenu::AddText(const std::string& objectName, const std::string& text, Engine::GameObject& parent, bool bold) {
    const float width = static_cast<float>(GetWorld().GetScreen().Width());
    // The offset is negative because y grows upwards from the top-left corner.
    auto& rect = Placed(GetWorld(), objectName, parent, {width, RowHeight}, {10, -static_cast<float>(yPosition)});
    auto& label = rect.GetGameObject().AddComponent<Engine::UI::Text>();
    // This engine's text has no font styles (nor fonts to ask for, nor
    // layers): the heading is bold as markup. [dc:debug-menu-no-font-layer]
    label.SetText(bold ? "<b>" + text + "</b>" : text);
    label.SetFontSize(RowFontSize);
    label.SetColor(Engine::Color::White());
    yPosition += static_cast<int>(RowStep);
}

Engine::UI::RectTransform& TPDebugMenu::AddButton(const std::string& objectName, const std::string& label,
                                                  Engine::GameObject& parent, float width, float height,
                                                  Engine::Color color, float fontSize) {
    const bool close = objectName == BTN_CLOSE;
    // Buttons 200 wide start at 10, 220 and 430, which leaves gaps of 10 on one row. Any new name
    // falls to 10 and would cover the engine-exception button, so it needs its own position here.
    const float left = objectName == BTN_NATIVE_CRASH ? 220.0f : objectName == BTN_LOCAL_NOTIF ? 430.0f : 10.0f;
    // The close button hangs from the top-right corner, 5 units in from both edges, and ignores
    // the row position.
    auto& rect = close ? Placed(GetWorld(), objectName, parent, {width, height}, {-5, -5}, {1, 1})
                       : Placed(GetWorld(), objectName, parent, {width, height}, {left, -static_cast<float>(yPosition)});
    Engine::GameObject& object = rect.GetGameObject();
    object.AddComponent<Engine::UI::Image>().SetColor(color);
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.colors.pressedColor = {color.r, color.g, color.b, 0.6f};
    // The name is copied into the handler because the parameter is a reference that may not
    // outlive this call. The menu is held through a Ref and checked, so a click after it has gone
    // does nothing.
    _buttonClicks.push_back(button.OnClick().Connect([self = Engine::Ref<TPDebugMenu>(this), objectName] {
        if (self) self->OnBtnTrigger(objectName);
    }));
    // Centre anchor, no offset and the button's own size make the caption cover the button.
    auto& text = Placed(GetWorld(), "Text", object, {width, height}, {0, 0}, {0.5f, 0.5f});
    auto& caption = text.GetGameObject().AddComponent<Engine::UI::Text>();
    caption.SetText(label);
    caption.SetFontSize(fontSize);
    caption.SetColor(Engine::Color::White());
    return rect;
}

void TPDebugMenu::Close() {
    _buttonClicks.clear();
    // At the end of the frame: the close button's click is still running.
    for (Engine::GameObject* child : GetGameObject().Children()) child->Destroy();
    canvas = {};
    // The next opening starts from the top again; otherwise its rows would begin 90 units lower,
    // after the three texts of this one.
    yPosition = FirstRowInset;
    StartRoutine(WaitForGesture());
}

void TPDebugMenu::OnBtnTrigger(const std::string* btnName) {
    if (!btnName) return;
    Engine::World& world = GetWorld();
    // A button of a diagnostic panel never takes the app down: what would
    // escape the click reaches the log and the crash reporter instead.
    // [dc:debug-menu-button-errors-caught]
    try {
        if (*btnName == BTN_CLOSE) {
            Close();
        } else if (*btnName == BTN_ENGINE_CRASH) {
            // Caught below, so it takes the same way through log and reporter as a real failure in
            // a button.
            throw std::logic_error("Forced engine exception from the debug menu");
        } else if (*btnName == BTN_NATIVE_CRASH) {
            ErrorReporterManager::CauseAndroidOutOfRangeException();
        } else if (*btnName == BTN_LOCAL_NOTIF) {
            TalvionPlatform* platform = ExistingPlatform(world);
            if (!platform) throw std::runtime_error("no platform object to schedule a notification with");
            platform->ScheduleLocalPushNotification("Local notif from Talvion Debug Menu", 5);
        }
    } catch (const std::exception& e) {
        // Logged first, so the error leaves a trace even when there is no platform object or it
        // has no reporters.
        world.GetConsole().LogError(std::string("Unhandled exception: ") + e.what());
        if (TalvionPlatform* platform = ExistingPlatform(world))
            if (ErrorReporterManager* reporters = platform->ErrorReporters()) reporters->ReportException(e);
    }
}

}  // namespace Talvion

#endif  // !DICE_IS_RELEASE_BUILD
