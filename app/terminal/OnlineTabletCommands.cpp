// The tablet layout's menu bar in `dice-client online` (the layout of the
// forced landscape, "--landscape"): "tablet" names the bar's four buttons
// and the menu its panel shows; "tablet games|new|events|settings" taps that
// button, as a finger would (its menu comes into the panel, or goes when it
// is the one shown). The panel's state is printed once it has come to rest:
// the menu it shows, or that it closed. Other layouts have no such bar.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/terminal/OnlineCommandAreas.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "ui/framework/commands/GestureBindings.h"

namespace Zidavo::Client {

namespace {

struct TabletButton {
    const char* Word;
    const char* Name;  // what the panel's line calls its menu
    Engine::Ref<Engine::UI::RectTransform> PortraitTabletViewModel::*Anchor;
};

constexpr std::array<TabletButton, 4> TabletButtons{{
    {"games", "games", &PortraitTabletViewModel::_gamesMenuAnchor},
    {"new", "new game", &PortraitTabletViewModel::_newGameMenuAnchor},
    {"events", "events", &PortraitTabletViewModel::_eventsMenuAnchor},
    {"settings", "settings", &PortraitTabletViewModel::_settingsMenuAnchor},
}};

// The tablet root while its bar is up (the tablet layout, its start done).
PortraitTabletViewModel* ShownTablet(Engine::World& world) {
    PortraitTabletViewModel* tablet = world.FindObjectOfType<PortraitTabletViewModel>();
    return tablet && tablet->HasStarted() ? tablet : nullptr;
}

// Where the panel stands: it lines up sideways with a button of the bar,
// which need not be the button of the menu it shows (a lobby screen taken
// into the panel stands at the games button).
std::string PanelPlace(const PortraitTabletViewModel& tablet, const MenuOverlayViewModel& panel) {
    const float x = panel.GetGameObject().GetTransform().Position().x;
    for (const TabletButton& button : TabletButtons) {
        const Engine::UI::RectTransform* anchor = (tablet.*button.Anchor).Get();
        if (anchor && std::fabs(anchor->GetGameObject().GetTransform().Position().x - x) < 0.5f)
            return std::string(" The panel stands above the ") + button.Name + " button.";
    }
    return " The panel stands apart from the bar's buttons.";
}

// The panel's state as a line; empty while it moves.
std::string PanelLine(const PortraitTabletViewModel& tablet) {
    const MenuOverlayViewModel* panel = tablet._menuOverlayViewModel.Get();
    if (!panel || panel->IsTransitioning()) return {};
    if (!panel->IsShown()) return "Tablet menu closed.";
    const Engine::UI::RectTransform* open = tablet.CurrentlyVisibleContentAnchor();
    for (const TabletButton& button : TabletButtons)
        if (open && open == (tablet.*button.Anchor).Get())
            return std::string("Tablet menu: ") + button.Name + " (\"tablet " + button.Word + "\" closes it)." +
                   PanelPlace(tablet, *panel);
    // A screen pushed from the lobby, taken into the panel: no button counts as open.
    return "Tablet menu: a lobby screen." + PanelPlace(tablet, *panel);
}

void PressTabletButton(OnlineTerminal& t, const OnlineTerminal::Arguments& args) {
    PortraitTabletViewModel* tablet = ShownTablet(t.World());
    if (!tablet) return t.Print("This screen shows no tablet bar (the tablet layout, \"--landscape\", has one).");
    if (args.size() == 1)
        for (const TabletButton& button : TabletButtons) {
            if (args[0] != button.Word) continue;
            Engine::UI::RectTransform* anchor = (tablet->*button.Anchor).Get();
            auto* tap = anchor ? anchor->GetGameObject().GetComponent<KivoGUI::ClickBinding>() : nullptr;
            if (!tap) return t.Print("The tablet bar has no such button here.");
            Engine::UI::PointerEventData finger;
            return tap->OnPointerClick(finger);
        }
    std::string line = PanelLine(*tablet);
    if (line.empty()) line = "The tablet menu is moving.";
    t.Print("Tablet bar: games, new game, events, settings (\"tablet games|new|events|settings\" taps one). " + line);
}

}  // namespace

void AddTabletCommands(OnlineTerminal& terminal) {
    terminal.AddCommand("tablet", "the tablet's menu bar: tablet games|new|events|settings taps its button (the tablet layout, \"--landscape\")",
                        PressTabletButton);
    terminal.AddWatcher([shown = std::string()](OnlineTerminal& t) mutable {
        PortraitTabletViewModel* tablet = ShownTablet(t.World());
        if (!tablet) {
            shown.clear();
            return;
        }
        const std::string line = PanelLine(*tablet);
        if (line.empty() || line == shown) return;
        shown = line;
        t.Print(line);
    });
}

}  // namespace Zidavo::Client
