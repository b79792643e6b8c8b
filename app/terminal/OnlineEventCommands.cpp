// The events side of `dice-client online`: the main menu's events cell in
// the lobby's feature row ("Events: <titles> | Rewards: N"), whose word
// "events" opens the events and rewards screen (app/terminal/OnlineHubCommands.cpp
// lists its tabs and claims through its cells); an event's details screen,
// printed once it is on top, where "ok" follows its button's link and
// "close" leaves it; "payout N" collects the payout of the Nth game to
// collect ("payout wager N" the Nth wager to collect), as a tap on its
// completed-game cell's dismiss button does. The holdings that change
// are printed by the economy's watcher.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/lobby/EventCells.h"
#include "events/lobby/EventManager.h"
#include "events/lobby/EventsMenuCell.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

using Args = OnlineTerminal::Arguments;

// A bound property's text, empty for none.
std::string EventRead(KivoGUI::ViewModel& viewModel, const std::string& property) {
    const Engine::PropertyInfo* info = viewModel.GetType().FindProperty(property);
    if (!info) return "";
    return Console::TerminalText(info->Get(viewModel).TryAs<std::string>().value_or(""));
}

MainMenuViewModel* EventMenu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

class OnlineEvents final {
public:
    explicit OnlineEvents(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _details(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<DiceEventDetailsViewModel*>(&view) ? std::optional<std::string>("Event")
                                                                             : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                       words.Add("ok", "follow the event's button", [this](const Args&) { GoToEvent(); });
                       words.Add("close", "leave the event", [this](const Args&) { CloseDetails(); });
                   }) {}

    // "Events: Weekly Challenge / Bonus Roll Bonanza | Rewards: 1", read from the main menu's cell.
    static std::optional<std::string> EntryCellText() {
        MainMenuViewModel* menu = EventMenu();
        if (!menu) return std::nullopt;
        auto* cell = menu->GetGameObject().GetComponentInChildren<EventsRewardsMenuCellViewModel>();
        if (!cell) return std::nullopt;
        std::string titles;
        if (const auto& names = cell->ActiveEventNames())
            for (const std::string& name : *names) titles += (titles.empty() ? "" : " / ") + Console::TerminalText(name);
        return "Events: " + (titles.empty() ? std::string("(none)") : titles) +
               " | Rewards: " + std::to_string(cell->UnclaimedRewardsCount());
    }

    // "payout N" and "payout wager N": the dismiss button of that row of
    // "Rewards to collect" or "Wagers to collect", which claims the game's
    // rewards and takes the row out.
    void Payout(const Args& args) {
        MainMenuViewModel* menu = EventMenu();
        if (!menu) return Print(Console::LobbyOutOfReach());
        const bool wager = !args.empty() && args[0] == "wager";
        std::vector<CompletedGameCellViewModel*> cells;
        for (KivoGUI::ViewModel* row : MainMenuRows(*menu, wager ? "FinishedWageringGames" : "PendingCompletedGames"))
            if (auto* cell = dynamic_cast<CompletedGameCellViewModel*>(row)) cells.push_back(cell);
        const auto n = Console::ListPosition(args, wager ? 1 : 0, cells.size());
        if (!n) {
            if (cells.empty()) return Print(wager ? "No wager is waiting to be collected." : "No game has a payout to collect.");
            return Print(std::string(wager ? "payout wager N: N is a game of \"Wagers to collect\"" : "payout N: N is a game of \"Rewards to collect\"") +
                         " (1 to " + std::to_string(cells.size()) + ").");
        }
        Print(wager ? "Collecting the wager..." : "Collecting the payout...");
        // The cell's dismiss button.
        const Engine::GameObject* part = cells[*n]->GetGameObject().Find("Dismiss");
        auto* tap = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        if (!tap) return Print("The game's cell has no dismiss button.");
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
    }

    void Watch() {
        _details.Follow();
        auto* stack = FindService<KivoGUI::RootViewStack>();
        auto* top = stack ? dynamic_cast<DiceEventDetailsViewModel*>(stack->Current()) : nullptr;
        if (!top || top->IsTransitioning()) {
            if (!top) _printed = {};
            return;
        }
        if (_printed.Get() == top) return;
        _printed = Engine::Ref<DiceEventDetailsViewModel>(top);
        Print("Event: " + EventRead(*top, "EventName"));
        if (const std::string text = EventRead(*top, "ShortDescription"); !text.empty()) Print("  " + text);
        if (const std::string text = EventRead(*top, "LongDescription"); !text.empty()) Print("  " + text);
        if (const std::string text = EventRead(*top, "EventEndTimer"); !text.empty()) Print("  " + text);
        Print("[" + EventRead(*top, "PlayButtonText") + "] (ok); \"close\" leaves the event");
    }

private:
    void GoToEvent() {
        auto* details = FindService<DiceEventDetailsViewModel>();
        if (!details || !details->Event()) return Print("No event is open.");
        const bool hasLink = details->Event()->DetailsPageButtonDeepLinkUrl.has_value();
        details->GoToEvent();
        Print(hasLink ? "Following the event's link." : "The event has no link to follow.");
    }

    void CloseDetails() {
        if (auto* details = FindService<DiceEventDetailsViewModel>()) details->ClickClose();
        Print("Event closed.");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _details;
    Engine::Ref<DiceEventDetailsViewModel> _printed;
};

}  // namespace

void AddEventCommands(OnlineTerminal& terminal) {
    auto events = std::make_shared<OnlineEvents>(terminal);
    terminal.AddEntryPoint(EventsRewardsMenuCellViewModel::FeatureName, "events");
    terminal.AddFeatureCellText(EventsRewardsMenuCellViewModel::FeatureName, [] { return OnlineEvents::EntryCellText(); });
    terminal.AddCommand("payout",
                        "payout N: collect the payout of game N of \"Rewards to collect\" (payout wager N: of \"Wagers to collect\")",
                        [events](OnlineTerminal&, const Args& args) { events->Payout(args); });
    terminal.AddWatcher([events](OnlineTerminal&) { events->Watch(); });
}

}  // namespace Zidavo::Client
