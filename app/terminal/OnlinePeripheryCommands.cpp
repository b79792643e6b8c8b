// The terminal's view of the platform's periphery: each update the server
// asks for is printed once (title, message, whether it is required) and "update"
// opens the store address as the update screen's button does; "leaderboard"
// is the lobby header's leaderboard button; ":link URL" (outside release
// builds) opens a deep link as another app would, through the platform object.
#include <memory>
#include <string>

#include "app/terminal/OnlineSession.h"
#include "core/startup/BuildPolicy.h"
#include "engine/World.h"
#include "platform/DeepLinkManager.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/leaderboard/GoogleLeaderboardService.h"
#include "platform/update/UpdateAppViewModel.h"

namespace Zidavo::Client {

namespace {

UpdateAppViewModel* FindScreen(Engine::World& world) { return world.FindObjectOfType<UpdateAppViewModel>(true); }

void AddLinkCommand(OnlineTerminal& terminal) {
    terminal.AddCommand(":link", "open a deep link as if another app had opened it", [](OnlineTerminal& t, const auto& args) {
        if (args.size() != 1) return t.Print("Usage: :link URL");
        Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
        if (!platform) return t.Print("! The platform object is not there.");
        std::string failure;
        const std::optional<Talvion::DeepLinkUri> uri = Talvion::DeepLinkUri::Parse(args[0], &failure);
        if (!uri) return t.Print("! Not a link: " + failure);
        const std::size_t heldBefore = platform->NumPendingDeepLinks();
        platform->HandleNativeOpenUrl(args[0]);
        const std::string shown = Talvion::DeepLinkManager::ForLog(*uri);
        t.Print(platform->NumPendingDeepLinks() > heldBefore ? "Deep link held until the game is ready: " + shown
                                                             : "Deep link raised: " + shown);
    });
}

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
    if (!BuildPolicy::FromBuildSettings().ReleaseBuild) AddLinkCommand(terminal);
}

}  // namespace Zidavo::Client
