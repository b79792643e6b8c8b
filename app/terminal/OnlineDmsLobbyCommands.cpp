// The Vuzo Vadevi lobby, the expired-tower prompt and the first tower game's
// overlay in `dice-client online`. "dmslobby" opens the lobby as the main
// menu's button does; on top it prints the towers the player can enter now
// (their lobby cells), the masters beaten this season with what each defeat
// earned (their reward cells) and the season's countdown, again whenever
// what it shows changes but the ticking countdown. A tower whose challenge
// ran out brings the prompt: it prints the tower, where the player stands
// and the save button's price; "save" keeps the position (paid, or free),
// "lose" gives it up, and the tower's new standing prints when the prompt
// has gone. The first tower game's board prints the overlay that explains
// it; "ok" closes it (a roll does too).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal/BadgeWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "competition/towers/DMSCellViewModel.h"
#include "competition/towers/DMSCells.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/towers/FirstDMSGameOverlayViewModel.h"
#include "competition/towers/TowerExpiredPromptViewModel.h"
#include "competition/towers/TowersManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "gameplay/ports/IGameboardView.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "records/model/Enum.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using DmsLobbyArgs = OnlineTerminal::Arguments;

EventsDMSViewmodel* DmsLobbyOnTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<EventsDMSViewmodel*>(stack->Current()) : nullptr;
}

TowerExpiredPromptViewModel* DmsPromptOnTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? dynamic_cast<TowerExpiredPromptViewModel*>(stack->Current()) : nullptr;
}

// The first tower game's overlay while the board on top shows it.
FirstDMSGameOverlayViewModel* DmsShownOverlay() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    auto* board = stack ? dynamic_cast<GameboardViewModel*>(stack->Current()) : nullptr;
    if (!board || board->IsTransitioning()) return nullptr;
    auto* overlay = board->GetGameObject().GetComponentInChildren<FirstDMSGameOverlayViewModel>();
    return overlay && overlay->ShowOverlay() ? overlay : nullptr;
}

// The lobby as the player reads it; the countdown apart (it ticks).
std::string DmsLobbyText(const EventsDMSViewmodel& lobby) {
    std::string text = "Vuzo Vadevi lobby";
    text += "\n  Towers to enter:";
    bool any = false;
    for (const DMSCellViewModel* cell : lobby.GetGameObject().GetComponentsInChildren<DMSCellViewModel>()) {
        const auto& tower = cell->Tower();
        if (!tower || !tower->Tower || cell->IsDestroyed()) continue;
        any = true;
        std::string line = tower->Tower->Name.value_or("Tower") + ": " + cell->CurrentDMSName() + " " + cell->CurrentDMSTierText() +
                           " \u2014 " + cell->GameInfo();
        if (const auto prizes = cell->MasterPrizes()) line += " \u2014 " + *prizes;
        text += "\n    " + line;
    }
    if (!any) text += " none";
    if (!lobby.HasRewards()) return Console::TerminalText(text + "\n  No masters defeated this season.");
    text += "\n  Masters defeated this season:";
    for (const DMSRewardCellViewModel* cell : lobby.GetGameObject().GetComponentsInChildren<DMSRewardCellViewModel>()) {
        if (!cell->Data() || cell->IsDestroyed()) continue;
        text += "\n    " + cell->DiceMasterName() + "  |  " + cell->DiceMasterScore();
        if (const std::string reward = cell->RewardString(); !reward.empty()) text += "  |  " + reward;
        // The master's picture (a spinner while it loads) and the colours
        // its profile shades between, top to bottom, and edges with.
        const auto gradient = cell->ProfileBackgroundGradient();
        text += "  |  picture " + PictureValueName(cell->DiceMasterIcon()) + "  |  colours " + ColourHex(gradient[0]) + " to " +
                ColourHex(gradient[1]) + ", edge " + ColourHex(cell->DMSProfileStroke());
    }
    return Console::TerminalText(text);
}

std::string DmsPromptText(const TowerExpiredPromptViewModel& prompt) {
    const auto& tower = prompt.Tower();
    std::string text = "Time ran out: " + (tower && tower->Tower ? tower->Tower->Name.value_or("Tower") : std::string("Tower")) +
                       "  |  tier " + std::to_string(prompt.CurrentGameInitialMasterTierIndex() + 1) + " master " +
                       std::to_string(prompt.CurrentGameInitialMasterIndex() + 1) + "\n  " + prompt.SaveProgressText() +
                       "\n(\"save\" keeps your place, \"lose\" gives it up)";
    return Console::TerminalText(text);
}

class OnlineDmsLobby : public std::enable_shared_from_this<OnlineDmsLobby> {
public:
    explicit OnlineDmsLobby(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _lobbies(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<EventsDMSViewmodel*>(&view) ? std::optional<std::string>("Vuzo Vadevi lobby") : std::nullopt;
                   },
                   [](KivoGUI::ViewModel&, TerminalWords::Registration&) {}),
          _prompts(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return dynamic_cast<TowerExpiredPromptViewModel*>(&view) ? std::optional<std::string>("Expired tower")
                                                                                : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) {
                       words.Add("save", "keep your place in the tower (at the price shown)", [this](const DmsLobbyArgs&) {
                           auto* prompt = DmsPromptOnTop();
                           if (!prompt) return;
                           if (prompt->IsBusy()) return Print("The tower is busy.");
                           Print("Saving your place...");
                           prompt->SaveProgress();
                       });
                       words.Add("lose", "give up your place in the tower", [this](const DmsLobbyArgs&) {
                           auto* prompt = DmsPromptOnTop();
                           if (!prompt) return;
                           if (prompt->IsBusy()) return Print("The tower is busy.");
                           Print("Giving up your place...");
                           prompt->LoseProgress();
                       });
                   }) {}

    void Open() {
        auto* menu = FindService<MainMenuViewModel>();
        if (!menu) return Print("The lobby is not in yet.");
        if (!FindService<EventsDMSViewmodel>()) Print("The Vuzo Vadevi lobby is loading...");
        menu->ShowDMSLobby();
    }

    void Watch() {
        _lobbies.Follow();
        _prompts.Follow();
        WatchLobby();
        WatchPrompt();
        WatchOverlay();
    }

private:
    void WatchLobby() {
        EventsDMSViewmodel* lobby = DmsLobbyOnTop();
        if (!lobby || lobby->IsTransitioning()) {
            if (!lobby) {
                _lobbyPrinted.clear();
                _timerPrinted.clear();
            }
            return;
        }
        const std::string text = DmsLobbyText(*lobby);
        if (text != _lobbyPrinted) {
            _lobbyPrinted = text;
            Print(text);
        }
        // The countdown once, and again when its form changes (not each second).
        const std::string timer = lobby->ChallengeEndTimer().value_or("No season running.");
        const std::string form = timer.substr(0, timer.find_first_of("0123456789"));
        if (form != _timerPrinted) {
            _timerPrinted = form;
            Print("  " + Console::TerminalText(timer));
        }
    }

    void WatchPrompt() {
        TowerExpiredPromptViewModel* prompt = DmsPromptOnTop();
        if (prompt && !prompt->IsTransitioning()) {
            const std::string text = DmsPromptText(*prompt);
            if (text != _promptPrinted) {
                _promptPrinted = text;
                _promptTower = prompt->Tower();
                Print(text);
            }
            return;
        }
        if (prompt || _promptPrinted.empty()) return;
        // Gone: where the player stands now.
        _promptPrinted.clear();
        const auto tower = std::move(_promptTower);
        _promptTower.reset();
        if (!tower || !tower->Tower || !tower->Status) return;
        Print(Console::TerminalText(tower->Tower->Name.value_or("Tower") + ": " +
                                    std::string(RecordModel::EnumName(tower->Status->MasterChallengeStatus).value_or("Unknown")) +
                                    "  |  tier " + std::to_string(tower->Status->TierIndex() + 1) + " master " +
                                    std::to_string(tower->Status->MasterChallengeIndex() + 1)));
    }

    // The overlay lies over the board: its word ranks above the board's while it shows.
    void WatchOverlay() {
        if (!DmsShownOverlay()) {
            _overlayWords = {};
            _overlayShown = false;
            return;
        }
        if (_overlayShown) return;
        _overlayShown = true;
        if (const auto terminal = _terminal.lock()) {
            _overlayWords = terminal->ScreenWords("First tower game", nullptr);
            _overlayWords.Add("ok", "close the explanation", [](const DmsLobbyArgs&) {
                if (auto* overlay = DmsShownOverlay()) overlay->Dismiss();
            });
        }
        Print("Your first tower game: beat the master's score to climb to the next master; each win in a row grows your "
              "streak.\n(\"ok\" closes this; rolling does too)");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _lobbies;
    StackScreenWords _prompts;
    TerminalWords::Registration _overlayWords;
    bool _overlayShown = false;
    std::string _lobbyPrinted;
    std::string _timerPrinted;
    std::string _promptPrinted;
    std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel> _promptTower;
};

}  // namespace

void AddDmsLobbyCommands(OnlineTerminal& terminal) {
    auto lobby = std::make_shared<OnlineDmsLobby>(terminal);
    terminal.AddCommand("dmslobby", "the Vuzo Vadevi lobby: towers to enter, masters defeated, the season's end",
                        [lobby](OnlineTerminal&, const DmsLobbyArgs&) { lobby->Open(); });
    terminal.AddWatcher([lobby](OnlineTerminal&) { lobby->Watch(); });
}

}  // namespace Zidavo::Client
