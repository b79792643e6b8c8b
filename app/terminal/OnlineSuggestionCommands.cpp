// The suggested opponents in `dice-client online`: the lobby's feature row
// names the suggested match cell ("Suggested match: Ann | Earn 2 Bonus
// Rolls") and the match-of-the-day cell ("Match of the day: Start a game
// with: Di | Earn 25 Bonus Rolls for playing!") while they are in, and
// "suggested" and "motd" press their play buttons, as a tap does; the game
// that opens is printed by the board's own printers.
#include <memory>
#include <optional>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineSession.h"
#include "engine/GameObject.h"
#include "gameplay/ports/Registry.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "social/suggested/SuggestedMatchCells.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

namespace {

MainMenuViewModel* Menu() {
    auto* views = FindService<KivoGUI::Views>();
    return views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
}

// The menu's cell of that type while it is in.
template <class Cell>
Cell* ShownCell() {
    MainMenuViewModel* menu = Menu();
    if (!menu) return nullptr;
    for (Engine::GameObject* list : menu->GetGameObject().Children()) {
        if (list->Name() != MainMenuFeatureCellsName) continue;
        for (Engine::GameObject* child : list->Children())
            if (auto* cell = child->GetComponent<Cell>(); cell && child->ActiveInHierarchy() && !child->IsDestroyRequested())
                return cell;
    }
    return nullptr;
}

std::string Joined(const std::string& title, const std::string& name, const std::string& reward) {
    std::string text = title + ": " + Console::TerminalText(name);
    if (!reward.empty()) text += " | " + Console::TerminalText(reward);
    return text;
}

}  // namespace

void AddSuggestionCommands(OnlineTerminal& terminal) {
    terminal.AddEntryPoint(SuggestedMatchViewModel::FeatureName, "suggested");
    terminal.AddEntryPoint(MatchOfDayViewModel::FeatureName, "motd");
    terminal.AddFeatureCellText(SuggestedMatchViewModel::FeatureName, []() -> std::optional<std::string> {
        auto* cell = ShownCell<SuggestedMatchViewModel>();
        if (!cell || !cell->SuggestedMatch()) return std::nullopt;
        return Joined("Suggested match", cell->UserDisplayName(), cell->RewardText());
    });
    terminal.AddFeatureCellText(MatchOfDayViewModel::FeatureName, []() -> std::optional<std::string> {
        auto* cell = ShownCell<MatchOfDayViewModel>();
        if (!cell || !cell->MatchOfTheDayUser()) return std::nullopt;
        return Joined("Match of the day", cell->UserDisplayName(), cell->RewardText());
    });
    terminal.AddCommand("suggested", "start a game against the lobby's suggested match",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto* cell = ShownCell<SuggestedMatchViewModel>();
                            if (!cell) return t.Print("There is no suggested match.");
                            if (cell->IsCreating()) return t.Print("A game is being created.");
                            t.Print("Starting a game against " + Console::TerminalText(cell->UserDisplayName()) + ".");
                            cell->StartSuggestedMatch();
                        });
    terminal.AddCommand("motd", "start the match-of-the-day game of the lobby",
                        [](OnlineTerminal& t, const OnlineTerminal::Arguments&) {
                            auto* cell = ShownCell<MatchOfDayViewModel>();
                            if (!cell) return t.Print("There is no match of the day.");
                            if (cell->IsLoading()) return t.Print("The match of the day is starting.");
                            t.Print("Starting the match of the day.");
                            cell->StartMatchOfTheDayGame();
                        });
}

}  // namespace Zidavo::Client
