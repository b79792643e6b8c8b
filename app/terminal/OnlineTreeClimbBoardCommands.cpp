// The tree climb's legacy board in `dice-client online` (a tree-climb game
// while the client plays on the legacy board): printed when it comes on top
// with a game and after each turn, the opponent's side showing its waiting
// text and the prize "???". Its words are the legacy boards' "r", "h 1 3",
// "s N", "p" and "b"; "back" leaves the board (the tree climb refreshes).
// The results screen after the last turn is the tree climb's
// (OnlineTreeClimbCommands.cpp).
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/BoardPlayWords.h"
#include "app/terminal/LegacyBoardWords.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "core/events/DomainEvents.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using TreeClimbBoardArgs = OnlineTerminal::Arguments;

// Gives null unless the view is both of the tree climb's board type and the very object
// FindLegacyBoard returns for that kind. A null view is fine, since dynamic_cast on null yields
// null.
TreeClimbGameBoardViewModel* TreeClimbBoardTermOf(KivoGUI::ViewModel* view) {
    auto* board = dynamic_cast<TreeClimbGameBoardViewModel*>(view);
    return board && FindLegacyBoard(LegacyBoardKind::TreeClimb) == board ? board : nullptr;
}

TreeClimbGameBoardViewModel* TreeClimbBoardTermTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? TreeClimbBoardTermOf(stack->Current()) : nullptr;
}

// Watch polls the top of the stack and does the unprompted printing, while the typed words look up
// the top board again each time they run. No board pointer is kept between calls, so a board that
// has closed is not touched.
class OnlineTreeClimbBoard final {
public:
    explicit OnlineTreeClimbBoard(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return TreeClimbBoardTermOf(&view) ? std::optional<std::string>("Tree-climb game") : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { Fill(words); }),
          _onTurn(Duvevoze::Client::Services::DomainEvents::Subscribe<PlayedTurnEvent>([this](const PlayedTurnEvent&) {
              // Only sets a flag; the printing waits for the next Watch. A turn played while
              // another screen is on top is ignored, and several events before one Watch give a
              // single "Turn sent."
              if (TreeClimbBoardTermTop()) _turnTaken = true;
          })) {}

    void Watch() {
        _screens.Follow();
        TreeClimbGameBoardViewModel* board = TreeClimbBoardTermTop();
        if (_turnTaken) {
            _turnTaken = false;
            Print("Turn sent.");
            if (board && board->HasGame()) PrintBoard(*board);
        }
        if (!board) {
            // _shownGame survives while the board is merely covered by another screen, so
            // returning to the same game does not print it again. It is forgotten once no
            // tree-climb board is found.
            if (!FindLegacyBoard(LegacyBoardKind::TreeClimb)) _shownGame.reset();
            return;
        }
        // Leaves _shownGame untouched, so a game skipped during a transition is still announced by
        // a later pass.
        if (board->IsTransitioning() || !board->HasGame()) return;
        const std::shared_ptr<Game>& game = board->GetGame();
        // Games are compared by identity. Holding the shared pointer keeps the old game alive, so
        // a new one cannot reuse its address and pass for it.
        if (game && game != _shownGame) {
            _shownGame = game;
            Print("Tree-climb game against " + Console::TerminalText(board->OpponentName().value_or("your opponent")) +
                  " on the classic board (prize " + board->PrizeScore() +
                  "). Keys: r roll, h 1 3 hold, s N choose, p play, b board, back lobby.");
            PrintBoard(*board);
        }
    }

private:
    void Fill(TerminalWords::Registration& words) {
        AddBoardPlayWords(words, {[this](const std::function<void(LegacyBoardWords&)>& use) { WithWords(use); },
                                  [this] { Play(); },
                                  [this] {
                                      if (TreeClimbGameBoardViewModel* board = TreeClimbBoardTermTop()) PrintBoard(*board);
                                  }});
        words.Add("back", "leave the board", [this](const TreeClimbBoardArgs&) {
            TreeClimbGameBoardViewModel* board = TreeClimbBoardTermTop();
            if (!board) return;
            Print("Board closed.");
            board->NavigateBack();
        });
    }

    void WithWords(const std::function<void(LegacyBoardWords&)>& use) { UseBoardWords(TreeClimbBoardTermTop(), use, Printer()); }

    void Play() {
        TreeClimbGameBoardViewModel* board = TreeClimbBoardTermTop();
        if (!board) return;
        // Stops a second "p" from playing again while the first turn is still being submitted.
        if (board->IsSubmittingTurn()) return Print("! The turn is on its way.");
        PlayChosenCategory(board, Printer());
    }

    void PrintBoard(TreeClimbGameBoardViewModel& board) {
        std::ostringstream out;
        // The board is drawn into a string first, so that its text reaches the terminal through
        // Printer() like the other lines.
        LegacyBoardWords(board, out, nullptr).PrintBoard("You", board.OpponentName().value_or("Opponent"));
        PrintBoardText(out.str(), Printer());
        Print("  " + Console::TerminalText(board.OpponentName().value_or("Opponent")) + ":" +
              Console::TerminalText(board.OpponentScoreText()));
        // TurnsPlayed counts finished turns, so 0 prints "Your turn 1 of 13." and 12 prints "Your
        // turn 13 of 13."
        if (board.IsPlayerTurn()) Print("Your turn " + std::to_string(TurnsPlayed(board) + 1) + " of 13.");
    }

    static int TurnsPlayed(TreeClimbGameBoardViewModel& board) {
        const std::shared_ptr<Game>& game = board.GetGame();
        const auto me = game ? game->DevicePlayer() : nullptr;
        // Without a game, a device player or a state the count is 0, which reads as the first
        // turn.
        return me && me->State ? me->State->TurnCount : 0;
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    BoardLinePrinter Printer() {
        // The returned printer captures this, so it must not outlive the object.
        return [this](const std::string& line) { Print(line); };
    }

    // Weak because the terminal's watcher owns this object: a strong pointer back would keep both
    // alive forever. Once the terminal is gone, Print drops its lines.
    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    Duvevoze::Client::Services::DomainEventSubscription _onTurn;
    std::shared_ptr<Game> _shownGame;
    bool _turnTaken = false;
};

}  // namespace

void AddTreeClimbBoardCommands(OnlineTerminal& terminal) {
    // Shared so that the watcher keeps the object alive at one address, which the callbacks
    // capturing this depend on.
    auto board = std::make_shared<OnlineTreeClimbBoard>(terminal);
    terminal.AddWatcher([board](OnlineTerminal&) { board->Watch(); });
}

}  // namespace Zidavo::Client
