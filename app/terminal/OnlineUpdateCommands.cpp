// The terminal's view of the update screen: each update the server asks for
// is printed once (title, message, whether it is required), and "u" opens
// the store address as the screen's update button does.
#include <memory>
#include <string>

#include "app/terminal/OnlineSession.h"
#include "engine/World.h"
#include "platform/update/UpdateAppViewModel.h"

namespace Zidavo::Client {

namespace {

UpdateAppViewModel* FindScreen(Engine::World& world) { return world.FindObjectOfType<UpdateAppViewModel>(true); }

}  // namespace

void AddUpdateCommands(OnlineTerminal& terminal) {
    auto printed = std::make_shared<int>(0);
    terminal.AddWatcher([printed](OnlineTerminal& t) {
        UpdateAppViewModel* screen = FindScreen(t.World());
        if (!screen || screen->ShownCount() == *printed) return;
        *printed = screen->ShownCount();
        t.Print(std::string(screen->IsRequired() ? "Update required: " : "Update available: ") + screen->Title());
        t.Print(screen->Message());
        t.Print("Type \"u\" to open the store page.");
    });
    terminal.AddCommand("u", "open the store page of an update the server offers", [](OnlineTerminal& t, const auto&) {
        UpdateAppViewModel* screen = FindScreen(t.World());
        if (!screen || !screen->UpdateData()) return t.Print("No update is offered.");
        screen->UpdateApp();
    });
}

}  // namespace Zidavo::Client
