// The tower's legacy board in `dice-client online` (the board of a tower
// game while the client plays on the legacy board): printed when it comes on
// top with a game, and again after each turn the tower took (the master's
// answer in its column). Its words are the legacy boards' "r", "h 1 3",
// "s N", "p" and "b"; while the game offers a fresh start (the master
// pulling ahead) the offer prints, "fresh" takes it and "riskit" plays on;
// outside release builds ":dmswin" and ":dmslose" ask the tower to play the
// game out before its first turn. The overlays before and after the game are
// the tower's words (OnlineTowerCommands.cpp). The board takes no roll while
// a turn is on its way and for two seconds after the master's answer: the
// turn's prompt prints once the board can roll, and an "r" typed before then
// is made then (or said dropped when the game ended); a screen over the board
// (a level-up's overlay) holds both until the board is on top again.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/BoardPlayWords.h"
#include "app/terminal/LegacyBoardWords.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/events/DomainEvents.h"
#include "core/startup/BuildPolicy.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using TowerBoardArgs = OnlineTerminal::Arguments;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

// The tower's legacy board (not the tutorial's board built on it).
DMSGameBoardViewModel* TowerBoardOf(KivoGUI::ViewModel* view) {
    auto* board = dynamic_cast<DMSGameBoardViewModel*>(view);
    return board && FindLegacyBoard(LegacyBoardKind::Dms) == board ? board : nullptr;
}

DMSGameBoardViewModel* TopTowerBoard() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? TowerBoardOf(stack->Current()) : nullptr;
}

bool IsTowerBoardCovered() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    const auto* board = FindLegacyBoard(LegacyBoardKind::Dms);
    return stack && board && stack->IsViewInStack(board);
}

class OnlineTowerBoard {
public:
    explicit OnlineTowerBoard(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return TowerBoardOf(&view) ? std::optional<std::string>("Tower game") : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { Fill(words); }) {
        _onTurn = DomainEvents::Subscribe<PlayedTurnEvent>([this](const PlayedTurnEvent&) {
            if (TopTowerBoard()) _turnTaken = true;
        });
        _onFreshStart = DomainEvents::Subscribe<GameboardEvents::FreshStartEvent>(
            [this](const GameboardEvents::FreshStartEvent&) { _shownModel.reset(); });
    }

    void Watch() {
        _screens.Follow();
        DMSGameBoardViewModel* board = TopTowerBoard();
        // Printed at once: the end of the game puts the overlay over the board in the same reply.
        if (_turnTaken) {
            _turnTaken = false;
            Print("Turn sent.");
            if (board && board->HasGame()) {
                PrintBoard(*board);
                _shownModel = board->DMSGameModel();
            }
        }
        if (!board) {
            _offerShown = false;
            // Under another screen (a level-up's overlay, say) the board keeps
            // its owed prompt and roll for when it is on top again.
            if (IsTowerBoardCovered()) return;
            if (!FindLegacyBoard(LegacyBoardKind::Dms)) _shownModel.reset();
            _turnPromptOwed = false;
            if (std::exchange(_rollOwed, false)) Print("The board is gone: the roll was not made.");
            return;
        }
        if (board->IsTransitioning()) return;
        const auto& model = board->DMSGameModel();
        if (model && model != _shownModel) {
            _shownModel = model;
            // A roll owed to a game that ended under another screen is not made in the next one.
            if (std::exchange(_rollOwed, false)) Print("The game is over: the roll was not made.");
            Print("Tower game against " + Console::TerminalText(board->OpponentName().value_or("the master")) +
                  " on the classic board. Keys: r roll, h 1 3 hold, s N choose, p play, b board, back lobby.");
            PrintBoard(*board);
        }
        if (!board->IsSubmittingTurn()) {
            if (std::exchange(_turnPromptOwed, false)) PrintTurnPrompt(*board);
            if (std::exchange(_rollOwed, false)) WithWords([](LegacyBoardWords& w) { w.Roll(); });
        }
        if (!board->CanRewind()) {
            _offerShown = false;
        } else if (!_offerShown) {
            _offerShown = true;
            Print(Console::TerminalText(board->FreshStartNuxText() + "  |  " + board->FreshStartCost() +
                                        "\n(\"fresh\" takes the fresh start, \"riskit\" plays on)"));
        }
    }

private:
    void Fill(TerminalWords::Registration& words) {
        AddBoardPlayWords(words, {[this](const std::function<void(LegacyBoardWords&)>& use) { WithWords(use); },
                                  [this] { Play(); },
                                  [this] {
                                      if (DMSGameBoardViewModel* board = TopTowerBoard()) PrintBoard(*board);
                                  },
                                  [this] { Roll(); }});
        words.Add("fresh", "take the fresh start: the game again from its first turn", [this](const TowerBoardArgs&) {
            DMSGameBoardViewModel* board = TopTowerBoard();
            if (!board) return;
            if (!board->CanRewind()) return Print("No fresh start is offered now.");
            Print("Making a fresh start...");
            board->RequestRewindDMSGame();
        });
        words.Add("riskit", "decline the fresh start and play on", [this](const TowerBoardArgs&) {
            DMSGameBoardViewModel* board = TopTowerBoard();
            if (!board) return;
            if (!board->CanRewind()) return Print("No fresh start is offered now.");
            board->PressRiskIt();
            Print("Playing on.");
        });
        if (BuildPolicy::FromBuildSettings().ReleaseBuild) return;
        words.Add(":dmswin", "the tower plays this game out to a win (before its first turn)",
                  [this](const TowerBoardArgs&) { AutoPlay(true); });
        words.Add(":dmslose", "the tower plays this game out to a loss (before its first turn)",
                  [this](const TowerBoardArgs&) { AutoPlay(false); });
    }

    void WithWords(const std::function<void(LegacyBoardWords&)>& use) { UseBoardWords(TopTowerBoard(), use, Printer()); }

    // The board refuses a roll while it is submitting: the roll waits for it.
    void Roll() {
        DMSGameBoardViewModel* board = TopTowerBoard();
        if (!board) return;
        if (!board->HasGame()) return Print("The game is over.");
        if (!board->IsSubmittingTurn()) return WithWords([](LegacyBoardWords& w) { w.Roll(); });
        if (std::exchange(_rollOwed, true)) return;
        Print(board->WaitingForDMSTurn() ? "The turn is on its way: the roll comes once the master has answered."
                                         : "The master's turn is on the board: the roll comes in a moment.");
    }

    void Play() {
        DMSGameBoardViewModel* board = TopTowerBoard();
        if (!board) return;
        if (board->WaitingForDMSTurn()) return Print("! The turn is on its way.");
        PlayChosenCategory(board, Printer());
    }

    void AutoPlay(bool win) {
        DMSGameBoardViewModel* board = TopTowerBoard();
        if (!board || !board->HasGame()) return Print("No tower game is open on the board.");
        Print(win ? "The tower plays the game out to a win..." : "The tower plays the game out to a loss...");
        if (win) board->DmsAutoplayWin();
        else board->DmsAutoplayLose();
    }

    void PrintBoard(DMSGameBoardViewModel& board) {
        std::ostringstream out;
        LegacyBoardWords(board, out, nullptr).PrintBoard("You", board.OpponentName().value_or("Master"));
        PrintBoardText(out.str(), Printer());
        // Promised once the board can take the roll.
        if (board.IsSubmittingTurn()) _turnPromptOwed = true;
        else PrintTurnPrompt(board);
    }

    void PrintTurnPrompt(DMSGameBoardViewModel& board) {
        if (board.HasGame() && board.IsPlayerTurn()) Print("Your turn " + std::to_string(board.GetTurnCount() + 1) + " of 13.");
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    BoardLinePrinter Printer() {
        return [this](const std::string& line) { Print(line); };
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    DomainEventSubscription _onTurn;
    DomainEventSubscription _onFreshStart;
    DMSGameBoardViewModel::GameModelPtr _shownModel;
    bool _turnTaken = false;
    bool _offerShown = false;
    bool _turnPromptOwed = false;
    bool _rollOwed = false;
};

}  // namespace

void AddTowerBoardCommands(OnlineTerminal& terminal) {
    auto board = std::make_shared<OnlineTowerBoard>(terminal);
    terminal.AddWatcher([board](OnlineTerminal&) { board->Watch(); });
}

}  // namespace Zidavo::Client
