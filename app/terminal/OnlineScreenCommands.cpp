// Screens of `dice-client online` that come and go by themselves over the
// others: the connectivity screen's banners, printed as each comes up
// ("offline, reconnecting" while the server cannot be reached, "back online"
// once it answers again), and a plain word when the server has not answered
// for a while; the waiting-for-service screen, with its restart button as
// "restart".
#include <chrono>
#include <optional>
#include <string>

#include "app/ConnectivityScreen.h"
#include "app/ConnectivityViewModel.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/app/WaitingForServiceViewModel.h"
#include "ui/widgets/effects/BlurManager.h"
#include "ui/widgets/feedback/SmallBehaviours.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "services/net/NetworkService.h"

namespace Zidavo::Client {
namespace {

class ConnectivityBanners {
public:
    void Watch(OnlineTerminal& terminal) {
        if (!_screen) {
            auto* screen = terminal.World().FindObjectOfType<ConnectivityViewModel>();
            if (!screen) return;
            _screen = Engine::Ref<ConnectivityViewModel>(screen);
        }
        Engine::GameObject& root = _screen->GetGameObject();
        for (Banner& banner : _banners) {
            Engine::GameObject* shown = root.Find(banner.name);
            const bool active = shown && shown->ActiveInHierarchy();
            if (active && !banner.shown) terminal.Print(BannerText(*shown));
            banner.shown = active;
        }
        TellOfASilentServer(terminal, _banners[0].shown);
    }

    // How long the offline banner stays up before the player is told that
    // the server does not answer: past the first few reconnect attempts.
    static constexpr std::chrono::seconds SilentAfter{8};

private:
    // A banner alone never says whether the server will come back: once it
    // has stayed up a while, the player is told plainly which server does
    // not answer and how to leave, once each time it goes offline.
    void TellOfASilentServer(OnlineTerminal& terminal, bool offline) {
        if (!offline) {
            _offlineSince.reset();
            _told = false;
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!_offlineSince) _offlineSince = now;
        if (_told || now - *_offlineSince < SilentAfter) return;
        _told = true;
        terminal.Print("The server at " + Duvevoze::Client::Services::NetworkService::BaseUrl +
                       " does not answer. The client keeps trying; \"quit\" leaves.");
    }

    struct Banner {
        const char* name;
        bool shown = false;
    };
    Engine::Ref<ConnectivityViewModel> _screen;
    Banner _banners[2] = {{OfflineBannerName}, {BackOnlineBannerName}};
    std::optional<std::chrono::steady_clock::time_point> _offlineSince;
    bool _told = false;
};

// The waiting-for-service screen, which covers the app while a screen waits
// for a part of the client that has not come up: told once each time it
// comes in, with its restart button as "restart".
KivoGUI::WaitingForServiceViewModel* WaitingScreen(Engine::World& world) {
    return world.FindObjectOfType<KivoGUI::WaitingForServiceViewModel>(true);
}

bool WaitingScreenIsIn(Engine::World& world) {
    const auto* screen = WaitingScreen(world);
    return screen && screen->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void AddScreenWatchers(OnlineTerminal& terminal) {
    auto banners = std::make_shared<ConnectivityBanners>();
    terminal.AddWatcher([banners](OnlineTerminal& t) { banners->Watch(t); });
    // The blurred backdrop behind a popup: shown from its fade-in until its
    // fade-out has ended.
    terminal.AddWatcher([blurred = false](OnlineTerminal& t) mutable {
        const BlurManager* blur = BlurManager::Instance();
        const bool shown = blur && blur->GetGameObject().ActiveInHierarchy();
        if (shown && !blurred) t.Print("The screen behind the popup blurs.");
        if (!shown && blurred) t.Print("The screen behind is clear again.");
        blurred = shown;
    });
    terminal.AddWatcher([shown = false](OnlineTerminal& t) mutable {
        const bool in = WaitingScreenIsIn(t.World());
        if (in && !shown) t.Print("Waiting for the game to be ready... \"restart\" starts it again.");
        shown = in;
    });
    terminal.AddCommand("restart", "the waiting screen's restart button: starts the game again",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto* screen = WaitingScreen(t.World());
                            if (!screen || !screen->GetGameObject().ActiveInHierarchy())
                                return t.Print("Nothing is waiting: \"restart\" is the waiting screen's button.");
                            Engine::GameObject* part = screen->GetGameObject().Find(WaitingForServiceRestartName);
                            auto* button = part ? part->GetComponent<LoadSceneButton>() : nullptr;
                            if (!button) return t.Print("! The waiting screen has no restart button.");
                            t.Print("Restarting the game.");
                            Engine::UI::PointerEventData click;
                            button->OnPointerClick(click);
                        });
}

}  // namespace Zidavo::Client
