// Screens of `dice-client online` that come and go by themselves over the
// others: the connectivity screen's banners, printed as each comes up
// ("offline, reconnecting" while the server cannot be reached, "back online"
// once it answers again).
#include <string>

#include "app/ConnectivityScreen.h"
#include "app/ConnectivityViewModel.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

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
    }

private:
    struct Banner {
        const char* name;
        bool shown = false;
    };
    Engine::Ref<ConnectivityViewModel> _screen;
    Banner _banners[2] = {{OfflineBannerName}, {BackOnlineBannerName}};
};

}  // namespace

void AddScreenWatchers(OnlineTerminal& terminal) {
    auto banners = std::make_shared<ConnectivityBanners>();
    terminal.AddWatcher([banners](OnlineTerminal& t) { banners->Watch(t); });
}

}  // namespace Zidavo::Client
