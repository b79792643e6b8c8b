// The classic board of a game against another player in `dice-client
// online` (any game the lobby, a push or a link opens while the client plays
// on the legacy board): printed when it comes on top with a game and again
// whenever the game comes back from the server (a turn sent, the opponent's
// turn). Its words are the legacy boards' "r", "h 1 3", "s N", "p" and "b";
// "back" leaves the board. A pass-and-play game on the classic board is this
// board too: each side's turn names the other player.
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/terminal/BoardPlayWords.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/LegacyBoardWords.h"
#include "app/terminal/OnlineCommandAreas.h"
#include "app/terminal/StackScreenWords.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using PvpBoardArgs = OnlineTerminal::Arguments;

// The registered PvP board, when it is the view on top.
PVPGameBoardViewModel* PvpBoardTermOf(KivoGUI::ViewModel* view) {
    auto* board = dynamic_cast<PVPGameBoardViewModel*>(view);
    return board && FindService<PVPGameBoardViewModel>() == board ? board : nullptr;
}

PVPGameBoardViewModel* PvpBoardTermTop() {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack ? PvpBoardTermOf(stack->Current()) : nullptr;
}

class OnlinePvpBoard final {
public:
    explicit OnlinePvpBoard(OnlineTerminal& terminal)
        : _terminal(terminal.weak_from_this()),
          _screens(terminal,
                   [](KivoGUI::ViewModel& view) {
                       return PvpBoardTermOf(&view) ? std::optional<std::string>("Classic board") : std::nullopt;
                   },
                   [this](KivoGUI::ViewModel&, TerminalWords::Registration& words) { Fill(words); }) {}

    void Watch() {
        _screens.Follow();
        PVPGameBoardViewModel* board = PvpBoardTermTop();
        if (!board) {
            // An overlay over the board (a level-up) keeps what was shown; a
            // board left for the lobby names its game again when it comes back.
            auto* stack = FindService<KivoGUI::RootViewStack>();
            auto* pvp = FindService<PVPGameBoardViewModel>();
            if (!stack || !pvp || !stack->IsViewInStack(pvp)) {
                _shownGame.reset();
                _played = false;
            }
            return;
        }
        if (board->IsTransitioning() || !board->HasGame()) return;
        const std::shared_ptr<Game>& game = board->GetGame();
        // The board takes each reply into the game it holds: what is printed
        // follows the record, not the object.
        if (!game) return;
        const std::string shape = Shape(*game);
        if (game == _shownGame && shape == _shownShape) return;
        const bool sameGame = _shownGame && _shownGame->GameId == game->GameId;
        _shownGame = game;
        _shownShape = shape;
        if (!sameGame) {
            _played = false;
            Print("Game " + game->GameId.value_or("") + " against " + Console::TerminalText(Opponent(*board)) +
                  " on the classic board. Keys: r roll, h 1 3 hold, s N choose, p play, b board, back lobby.");
        } else if (std::exchange(_played, false)) {
            Print("Turn sent.");
        }
        PrintBoard(*board);
    }

private:
    void Fill(TerminalWords::Registration& words) {
        AddBoardPlayWords(words, {[this](const std::function<void(LegacyBoardWords&)>& use) { WithWords(use); },
                                  [this] { Play(); },
                                  [this] {
                                      if (PVPGameBoardViewModel* board = PvpBoardTermTop()) PrintBoard(*board);
                                  }});
        words.Add("back", "leave the board", [this](const PvpBoardArgs&) {
            PVPGameBoardViewModel* board = PvpBoardTermTop();
            if (!board) return;
            Print("Board closed.");
            board->NavigateBack();
        });
    }

    void WithWords(const std::function<void(LegacyBoardWords&)>& use) { UseBoardWords(PvpBoardTermTop(), use, Printer()); }

    void Play() {
        PVPGameBoardViewModel* board = PvpBoardTermTop();
        if (!board) return;
        if (board->IsSubmittingTurn()) return Print("! The turn is on its way.");
        if (PlayChosenCategory(board, Printer())) _played = true;
    }

    // What a reply changes: whose turn, the status, each seat's score and turns.
    static std::string Shape(const Game& game) {
        std::string shape = std::to_string(static_cast<int>(game.Status)) + "/" + std::to_string(game.CurrentPlayerId);
        for (const auto& player : {game.Player1, game.Player2})
            if (player)
                shape += "/" + std::to_string(player->Score) + ":" +
                         std::to_string(player->State ? player->State->TurnCount : 0);
        return shape;
    }

    // The other seat: in pass-and-play the device plays whoever is to move.
    static std::string Opponent(PVPGameBoardViewModel& board) {
        return board.OpponentName().value_or("your opponent");
    }

    void PrintBoard(PVPGameBoardViewModel& board) {
        std::ostringstream out;
        LegacyBoardWords(board, out, nullptr).PrintBoard("You", Opponent(board));
        PrintBoardText(out.str(), Printer());
        if (board.HasGame() && board.IsPlayerTurn()) Print("Your turn " + std::to_string(TurnsPlayed(board) + 1) + " of 13.");
    }

    static int TurnsPlayed(PVPGameBoardViewModel& board) {
        const std::shared_ptr<Game>& game = board.GetGame();
        const auto me = game ? game->DevicePlayer() : nullptr;
        return me && me->State ? me->State->TurnCount : 0;
    }

    void Print(const std::string& line) {
        if (const auto terminal = _terminal.lock()) terminal->Print(line);
    }

    BoardLinePrinter Printer() {
        return [this](const std::string& line) { Print(line); };
    }

    std::weak_ptr<OnlineTerminal> _terminal;
    StackScreenWords _screens;
    std::shared_ptr<Game> _shownGame;
    std::string _shownShape;
    bool _played = false;
};

}  // namespace

void AddPvpBoardCommands(OnlineTerminal& terminal) {
    auto board = std::make_shared<OnlinePvpBoard>(terminal);
    terminal.AddWatcher([board](OnlineTerminal&) { board->Watch(); });
}

}  // namespace Zidavo::Client
