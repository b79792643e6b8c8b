// The terminal's view of the platform's periphery: each update the server
// asks for is printed once (title, message, whether it is required) and "update"
// opens the store address as the update screen's button does; "leaderboard"
// is the lobby header's leaderboard button.
#include <memory>
#include <string>

#include "app/terminal/OnlineCommandAreas.h"
#include "engine/World.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "platform/update/UpdateAppViewModel.h"

namespace Zidavo::Client {

namespace {

UpdateAppViewModel* FindScreen(Engine::World& world) { return world.FindObjectOfType<UpdateAppViewModel>(true); }

}  // namespace

void AddPeripheryCommands(OnlineTerminal& terminal) {
    auto printed = std::make_shared<int>(0);
    terminal.AddWatcher([printed](OnlineTerminal& t) {
        UpdateAppViewModel* screen = FindScreen(t.World());
        if (!screen || screen->ShownCount() == *printed) return;
        *printed = screen->ShownCount();
        t.Print(std::string(screen->IsRequired() ? "Update required: " : "Update available: ") + screen->Title());
        t.Print(screen->Message());
        t.Print("Type \"update\" to open the store page.");
    });
    terminal.AddCommand("update", "open the store page of an update the server offers", [](OnlineTerminal& t, const auto&) {
        UpdateAppViewModel* screen = FindScreen(t.World());
        if (!screen || !screen->UpdateData()) return t.Print("No update is offered.");
        screen->UpdateApp();
    });
    terminal.AddCommand("leaderboard", "show the games-services leaderboard (signed in with Google)",
                        [](OnlineTerminal& t, const auto&) { GoogleLeaderboardService::ShowFromHeader(t.World()); });
}

}  // namespace Zidavo::Client
