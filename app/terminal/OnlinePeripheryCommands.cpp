// The terminal's view of the platform's periphery: each update the server
// asks for is printed once (title, message, whether it is required); "update"
// opens the store address as the update screen's button does and "update
// later" is its dismiss button; "leaderboard" is the lobby header's
// leaderboard button. Outside release builds "debugmenu" makes the platform's
// debug menu gesture (the key D held until the menu's next look) and prints
// the panel; "debugmenu close|engine|native|notif" presses its buttons. A
// local notification is printed when it shows ("Notification: TEXT").
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/HostNativeSide.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "dice/BuildSettings.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/StyledText.h"
#include "core/registry/CommonServiceFactory.h"
#include "platform/google/GoogleSignInPort.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "platform/update/UpdateAppViewModel.h"

#if !DICE_IS_RELEASE_BUILD
#include "engine/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "platform/talvion/TPDebugMenu.h"
#endif

namespace Zidavo::Client {

namespace {

UpdateAppViewModel* FindScreen(Engine::World& world) { return world.FindObjectOfType<UpdateAppViewModel>(true); }

// A button's caption as the screen shows it (a plain or a rich label).
std::string UpdateScreenCaption(const UpdateAppViewModel& screen, const std::string& button) {
    const Engine::GameObject* label = screen.GetGameObject().Find(button + "/Label");
    if (!label) return button;
    if (const auto* text = label->GetComponent<Engine::UI::Text>()) return text->GetText();
    if (const auto* rich = label->GetComponent<Engine::UI::StyledText>()) return rich->GetText();
    return button;
}

// The store badge the screen shows: the player's language's picture, or the
// generic one when the app packs none for it.
std::string UpdateScreenBadge(const UpdateAppViewModel& screen) {
    const Engine::GameObject* badge = screen.GetGameObject().Find("StoreBadge");
    const auto* image = badge ? badge->GetComponent<Engine::UI::Image>() : nullptr;
    const auto sprite = image ? Engine::UI::SpriteOf(image->Sprite()) : nullptr;
    return !sprite ? "none" : sprite->name.empty() ? "a picture" : sprite->name;
}

#if !DICE_IS_RELEASE_BUILD

// What the terminal holds of the debug menu: whether it makes the gesture,
// and whether the open panel was printed.
struct DebugMenuState {
    bool holdingKey = false;
    bool printed = false;
};

Talvion::TPDebugMenu* FindDebugMenu(Engine::World& world) { return world.FindObjectOfType<Talvion::TPDebugMenu>(true); }

std::string DebugMenuRowText(const Talvion::TPDebugMenu& menu, const char* row) {
    Engine::GameObject* object = menu.GetGameObject().Find(std::string("Panel/") + row);
    auto* text = object ? object->GetComponent<Engine::UI::Text>() : nullptr;
    if (!text) return {};
    std::string line = text->GetText();
    // The heading is bold as markup; the terminal prints plain words.
    for (const char* tag : {"<b>", "</b>"})
        for (std::size_t at; (at = line.find(tag)) != std::string::npos;) line.erase(at, std::string(tag).size());
    return line;
}

// The panel's buttons in their order, with the terminal's word for each.
constexpr std::pair<const char*, const char*> DebugMenuButtons[] = {
    {"close", Talvion::TPDebugMenu::BTN_CLOSE},
    {"engine", Talvion::TPDebugMenu::BTN_ENGINE_CRASH},
    {"native", Talvion::TPDebugMenu::BTN_NATIVE_CRASH},
    {"notif", Talvion::TPDebugMenu::BTN_LOCAL_NOTIF},
};

// Clicks the panel's button as a tap would.
bool PressDebugButton(const Talvion::TPDebugMenu& menu, const char* name) {
    Engine::GameObject* object = menu.GetGameObject().Find(std::string("Panel/") + name);
    auto* button = object ? object->GetComponent<Engine::UI::Button>() : nullptr;
    if (!button) return false;
    Engine::UI::PointerEventData tap;
    button->OnPointerClick(tap);
    return true;
}

void AddDebugMenuCommands(OnlineTerminal& terminal) {
    auto state = std::make_shared<DebugMenuState>();
    terminal.AddWatcher([state](OnlineTerminal& t) {
        Talvion::TPDebugMenu* menu = FindDebugMenu(t.World());
        if (!menu) return;
        if (!menu->IsOpen()) {
            state->printed = false;
            return;
        }
        if (state->holdingKey) {
            t.World().GetInput().SetKey(Engine::KeyCode::D, false);
            state->holdingKey = false;
        }
        if (state->printed) return;
        state->printed = true;
        t.Print("Debug menu:");
        for (const char* row : {"HeadingText", "VersionText", "DeviceTokenText"}) t.Print("  " + DebugMenuRowText(*menu, row));
        // Each button by the label the panel gives it, with the word that presses it.
        std::string buttons;
        for (const auto& [word, button] : DebugMenuButtons) {
            const std::string label = DebugMenuRowText(*menu, (std::string(button) + "/Text").c_str());
            buttons += (buttons.empty() ? "" : ", ") + (label.empty() ? std::string(button) : label) + " (debugmenu " +
                       word + ")";
        }
        t.Print("  Buttons: " + buttons);
    });
    terminal.AddCommand(
        "debugmenu", "the platform's debug menu: open it, or press close, engine, native or notif",
        [state](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
            Talvion::TPDebugMenu* menu = FindDebugMenu(t.World());
            if (!menu) return t.Print("This client has no debug menu.");
            if (args.empty()) {
                if (menu->IsOpen()) {
                    state->printed = false;  // printed again
                    return;
                }
                // The menu looks for its gesture every 5 seconds.
                t.World().GetInput().SetKey(Engine::KeyCode::D, true);
                state->holdingKey = true;
                return t.Print("Holding D for the debug menu (it looks every 5 seconds)...");
            }
            if (!menu->IsOpen()) return t.Print("The debug menu is closed: type \"debugmenu\" to open it.");
            const std::pair<const char*, const char*>* choice = nullptr;
            for (const auto& c : DebugMenuButtons)
                if (args[0] == c.first) choice = &c;
            if (!choice) return t.Print("Usage: debugmenu [close|engine|native|notif]");
            const char* button = choice->second;
            // Read before the press: closing takes the panel down.
            const std::string label = DebugMenuRowText(*menu, (std::string(button) + "/Text").c_str());
            if (!PressDebugButton(*menu, button)) return t.Print("The debug menu has no such button.");
            t.Print("Pressed " + (label.empty() ? std::string(button) : label) + ".");
            if (std::string_view(choice->first) == "close") t.Print("The debug menu is closed.");
        });
}

#endif  // !DICE_IS_RELEASE_BUILD

}  // namespace

void AddPeripheryCommands(OnlineTerminal& terminal) {
    // A local notification shows on the device once its time has come.
    terminal.AddWatcher([](OnlineTerminal& t) {
        for (const std::string& text : HostNativeSide::TakeShownNotifications()) t.Print("Notification: " + text);
    });
    auto printed = std::make_shared<int>(0);
    auto settling = std::make_shared<bool>(false);
    terminal.AddWatcher([printed, settling](OnlineTerminal& t) {
        UpdateAppViewModel* screen = FindScreen(t.World());
        if (!screen || screen->ShownCount() == *printed) return;
        // The captions take their keys' texts in the first frame the screen
        // is up: it is printed the frame after.
        if (!*settling) {
            *settling = screen->GetGameObject().ActiveInHierarchy();
            return;
        }
        *settling = false;
        *printed = screen->ShownCount();
        t.Print(std::string(screen->IsRequired() ? "Update required: " : "Update available: ") + screen->Title());
        t.Print(screen->Message());
        t.Print("Buttons: " + UpdateScreenCaption(*screen, "UpdateApp") + ", " + UpdateScreenCaption(*screen, "Dismiss"));
        t.Print("Store badge: " + UpdateScreenBadge(*screen));
        t.Print("Type \"update\" to open the store page, \"update later\" to close this.");
    });
    terminal.AddCommand("update", "open the store page of an update the server offers (\"update later\": close the offer)",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
                            UpdateAppViewModel* screen = FindScreen(t.World());
                            if (!screen || !screen->UpdateData()) return t.Print("No update is offered.");
                            if (!args.empty() && args[0] == "later") {
                                screen->Dismiss();
                                return t.Print("The update screen is closed.");
                            }
                            screen->UpdateApp();
                        });
    terminal.AddCommand("leaderboard", "show the games-services leaderboard (signed in with Google)",
                        [](OnlineTerminal& t, const auto&) {
                            using Duvevoze::Common::CommonServiceFactory;
                            // The header offers its button only then: the terminal says why nothing shows.
                            if (!CommonServiceFactory::ServiceExists<IGoogleSignIn>() ||
                                !CommonServiceFactory::GetService<IGoogleSignIn>().SignedIn())
                                t.Print("The leaderboard is Google's: sign in with Google first.");
                            GoogleLeaderboardService::ShowFromHeader(t.World());
                        });
#if !DICE_IS_RELEASE_BUILD
    AddDebugMenuCommands(terminal);
#endif
}

}  // namespace Zidavo::Client
