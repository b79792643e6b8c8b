#pragma once
// TPDebugMenu: the platform's diagnostic panel, in development builds only
// (release builds compile it out). It waits for a hidden gesture (exactly
// four fingers on the screen, or the key D held), looked for every 5 seconds
// of game time, and then builds a panel with the platform SDK's version, the
// end of the device token (its last four characters only), and buttons that
// exercise the crash reporters and local notifications.
// [dc:debug-menu-dev-builds-token-end]
//
//   world.CreateObject("TPDebugMenu").AddComponent<Talvion::TPDebugMenu>();
//
// Main thread.
#include "dice/BuildSettings.h"

#if !DICE_IS_RELEASE_BUILD

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/ui/Canvas.h"

namespace Engine {
class GameObject;
namespace UI {
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Talvion {

class TPDebugMenu : public Engine::Component {
    ENGINE_CLASS(TPDebugMenu, Engine::Component)
public:
    static constexpr const char* BTN_CLOSE = "CloseBtn";
    static constexpr const char* BTN_ENGINE_CRASH = "EngineCrash";
    static constexpr const char* BTN_NATIVE_CRASH = "NativeCrash";
    static constexpr const char* BTN_LOCAL_NOTIF = "LocalNotif";
    static constexpr const char* Version = "2.11.0";
    static constexpr double CheckSeconds = 5.0;
    static constexpr int FirstRowInset = 10;

    static void Describe(Engine::ClassBuilder<TPDebugMenu>& c);

    // The device token as the panel shows it: its last four characters only.
    static std::string ShownDeviceToken(const std::string& token);

    // A null or unknown name does nothing.
    void OnBtnTrigger(const std::string* btnName);
    void OnBtnTrigger(const std::string& btnName) { OnBtnTrigger(&btnName); }

    bool IsOpen() const { return canvas.Get() != nullptr; }
    int YPosition() const { return yPosition; }

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine WaitForGesture();
    bool GestureHeld() const;
    void CreateUI();
    Engine::GameObject& CreatePanel();
    void AddText(const std::string& objectName, const std::string& text, Engine::GameObject& parent, bool bold);
    Engine::UI::RectTransform& AddButton(const std::string& objectName, const std::string& label,
                                         Engine::GameObject& parent, float width, float height, Engine::Color color,
                                         float fontSize);
    void Close();

    Engine::Ref<Engine::UI::Canvas> canvas;
    int yPosition = FirstRowInset;
    std::vector<Engine::Subscription> _buttonClicks;
};

}  // namespace Talvion

#endif  // !DICE_IS_RELEASE_BUILD
