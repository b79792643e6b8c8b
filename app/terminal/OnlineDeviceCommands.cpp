// The device in the player's hand: "turn" turns it a quarter, as a player
// turns a phone or a tablet, and ":rotation on|off" is the device's own
// automatic-rotation setting (the system setting the screen manager reads
// through the native bridge). This host has no display that turns by itself,
// so the terminal stands in for the device: it turns the screen only where
// the device would, under automatic rotation to an orientation the app
// allows and with the device's rotation on, and it prints each new size of
// the screen once the app has measured it. ":network wifi|cell|none" is the
// device's network as its signal or its settings change it: the reachability
// the app reads (its requests fail at once without one, and the analytics
// service keeps its batches stored until the network is back).
#include <map>
#include <memory>
#include <string>

#include "app/terminal/OnlineCommandAreas.h"
#include "core/events/DomainEvents.h"
#include "engine/Application.h"
#include "engine/NativeBridge.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/ScreenManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Whether the device turns to the other orientation of this screen by
// itself: it must rotate automatically and the app must allow the target.
bool DeviceTurns(const Engine::Screen& screen) {
    if (screen.Orientation() != Engine::ScreenOrientation::AutoRotation) return false;
    const bool upright = screen.Height() >= screen.Width();
    if (upright) return screen.AutorotateToLandscapeLeft() || screen.AutorotateToLandscapeRight();
    return screen.AutorotateToPortrait() || screen.AutorotateToPortraitUpsideDown();
}

struct DeviceState {
    bool rotationOn = true;
    int shownWidth = 0;
    int shownHeight = 0;
    DomainEventSubscription onLayout;
};

}  // namespace

void AddDeviceCommands(OnlineTerminal& terminal) {
    using Args = OnlineTerminal::Arguments;
    auto state = std::make_shared<DeviceState>();
    const Engine::Screen& screen = terminal.World().GetScreen();
    state->shownWidth = screen.Width();
    state->shownHeight = screen.Height();
    // The app's measure of each new size, as its screens lay themselves out for it.
    state->onLayout = DomainEvents::Subscribe<ScreenLayoutChangedEvent>(
        [weak = std::weak_ptr<OnlineTerminal>(terminal.shared_from_this()),
         weakState = std::weak_ptr<DeviceState>(state)](const ScreenLayoutChangedEvent& e) {
            const auto t = weak.lock();
            const auto s = weakState.lock();
            if (!t || !s || (e.Width == s->shownWidth && e.Height == s->shownHeight)) return;
            s->shownWidth = e.Width;
            s->shownHeight = e.Height;
            t->Print("Screen: " + SizeText(e.Width, e.Height) + ", " +
                     (e.IsLandscape ? "landscape layout." : "portrait layout."));
        });
    terminal.AddCommand("turn", "turn the device a quarter, as turning a phone or a tablet in the hand",
                        [state](OnlineTerminal& t, const Args&) {
                            Engine::Screen& screen = t.World().GetScreen();
                            const std::string size = SizeText(screen.Width(), screen.Height());
                            if (!state->rotationOn)
                                return t.Print("The screen stays " + size + ": the device's automatic rotation is off.");
                            if (!DeviceTurns(screen))
                                return t.Print("The screen stays " + size + ": the app keeps it upright on this screen.");
                            screen.SetSize(screen.Height(), screen.Width());
                            t.Print("The device turns.");
                        });
    terminal.AddCommand(":rotation", ":rotation on|off: the device's automatic rotation, as its settings switch it",
                        [state](OnlineTerminal& t, const Args& args) {
                            if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
                                return t.Print("Say: :rotation on, or :rotation off.");
                            state->rotationOn = args[0] == "on";
                            // The system setting "accelerometer_rotation": 0 while the user has locked it.
                            t.World().GetNativeBridge().Answer(ScreenManager::SystemSettingsClass, "getInt",
                                                               Engine::Value(state->rotationOn ? 1 : 0));
                            t.Print(std::string("The device's automatic rotation is ") + (state->rotationOn ? "on." : "off."));
                        });
    terminal.AddCommand(":network", ":network wifi|cell|none: the device's network, as its signal or its settings change it",
                        [](OnlineTerminal& t, const Args& args) {
                            static const std::map<std::string, Engine::NetworkReachability> networks = {
                                {"wifi", Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
                                {"cell", Engine::NetworkReachability::ReachableViaCarrierDataNetwork},
                                {"none", Engine::NetworkReachability::NotReachable},
                            };
                            const auto network = args.size() == 1 ? networks.find(args[0]) : networks.end();
                            if (network == networks.end())
                                return t.Print("Say: :network wifi, :network cell, or :network none.");
                            t.World().GetApplication().SetInternetReachability(network->second);
                            t.Print(network->first == "none" ? std::string("The device has no network.")
                                                             : "The device's network is " + network->first + ".");
                        });
}

}  // namespace Zidavo::Client
