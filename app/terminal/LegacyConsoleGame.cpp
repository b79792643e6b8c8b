#include "app/terminal/LegacyConsoleGame.h"

#include <iomanip>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/terminal/ConsequenceConsole.h"
#include "app/terminal/ConsoleSupport.h"
#include "app/terminal/EndOfGameConsole.h"
#include "app/terminal/InMemoryGamesManager.h"
#include "app/terminal/StoredLocalGame.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/AlertEvent.h"
#include "games/store/GamesManager.h"

namespace Zidavo::Client {
namespace {

using Console::Press;
using Console::Read;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Zidavo::Common::RollCategoryCount;

constexpr const char* LegacyHelpText =
    "Commands:\n"
    "  r              roll the dice that are not held\n"
    "  h 1 3 ...      hold or release dice by position (1-5)\n"
    "  s N            choose category N (1-13) for this turn\n"
    "  p              play the dice in the chosen category\n"
    "  f              forfeit the game\n"
    "  b              show the board again\n"
    "  ?              this help\n"
    "  q              quit\n";

constexpr float LegacyFrameSeconds = 1.0f / 60.0f;

// The legacy board's scene: loaded by the name the client registered, or
// built for the session outside a woken client; taken down with the session.
class LegacyScreen {
public:
    explicit LegacyScreen(Engine::World& world) : _world(world)
    {
        if (world.HasScene(LegacyGameboardSceneName) && world.LoadScene(LegacyGameboardSceneName, Engine::LoadSceneMode::Additive)) {
            _loaded = true;
        } else {
            _built = Engine::Ref<Engine::GameObject>(&BuildLegacyGameboard(world));
        }
        world.Step(LegacyFrameSeconds);  // the board's first frame
        _board = Engine::Ref<PVPGameBoardViewModel>(world.FindObjectOfType<PVPGameBoardViewModel>(true));
    }
    ~LegacyScreen()
    {
        if (_loaded) _world.UnloadScene(LegacyGameboardSceneName);
        else if (_built) _world.DestroyImmediate(*_built);
        _world.Step(LegacyFrameSeconds);
    }
    LegacyScreen(const LegacyScreen&) = delete;
    LegacyScreen& operator=(const LegacyScreen&) = delete;

    PVPGameBoardViewModel* Board() const { return _board.Get(); }
    GameBoardCellViewModel* Cell(int index) const
    {
        if (!_board) return nullptr;
        for (auto* cell : _board->GetGameObject().GetComponentsInChildren<GameBoardCellViewModel>(true))
            if (static_cast<int>(cell->_rollCategory) == index) return cell;
        return nullptr;
    }
    // Steps past the roll gate, the submit effect and the local finish.
    void Settle()
    {
        for (int frame = 0; frame < 60; ++frame) _world.Step(LegacyFrameSeconds);
    }

private:
    Engine::World& _world;
    bool _loaded = false;
    Engine::Ref<Engine::GameObject> _built;
    Engine::Ref<PVPGameBoardViewModel> _board;
};

class LegacySession {
public:
    LegacySession(Engine::World& world, std::istream& in, std::ostream& out, const LocalConsoleGameOptions& options)
        : _world(world), _in(in), _out(out), _options(options)
    {
    }
    int Run();

private:
    PVPGameBoardViewModel& Board() { return *_screen->Board(); }
    bool Handle(const std::string& line);
    void AnswerConfirm(const std::string& line);
    void Roll();
    void Hold(std::istringstream& args);
    void Select(std::istringstream& args);
    void Play();
    void PrintBoard();
    void PrintDice();
    // The finished game's consequence screen: true when its rematch opened a new game.
    bool EndOfGame(ConsequenceConsole& end);
    std::string Mover() { return Console::Seat(Board().GetGame() ? Board().GetGame()->DevicePlayer().get() : nullptr); }

    Engine::World& _world;
    std::istream& _in;
    std::ostream& _out;
    LocalConsoleGameOptions _options;
    std::shared_ptr<InMemoryGamesManager> _games = std::make_shared<InMemoryGamesManager>();
    std::unique_ptr<LegacyScreen> _screen;
    std::optional<AlertEvent> _pendingConfirm;
    Ptr<GameDto> _finished;
};

int LegacySession::Run()
{
    GamesManager* store = FindGamesStore();
    std::optional<Console::ScopedService<IGamesManager>> games;
    if (!store) games.emplace(_games);
    _games->LegacyBoard = true;
    std::optional<Console::SeededDealing> seeded;
    if (_options.Seed) seeded.emplace(*_options.Seed);
    if (store && !WaitForGamesStore(*store)) {
        _out << "! The saved games could not be read.\n";
        return 1;
    }
    // The client plays its games on the legacy board from here on, as the lobby's board switch sets it.
    if (store) store->SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);

    DomainEventSubscription onAlert = DomainEvents::Subscribe<AlertEvent>([this](const AlertEvent& alert) {
        if (alert.IsConfirm) {
            _pendingConfirm = alert;
            return;
        }
        _out << "! ";
        if (!alert.Title.empty()) _out << alert.Title << ": ";
        _out << alert.Message << "\n";
    });
    DomainEventSubscription onGameOver =
        DomainEvents::Subscribe<GameOverEvent>([this](const GameOverEvent& evt) { _finished = evt.GameDto; });

    // Follows the game overs from the start, as the client's screen does.
    ConsequenceConsole consequence(_world);

    Ptr<GameDto> record;
    bool resumed = false;
    if (store) {
        LocalGameChoice choice = ResumeOrStartLocalGame(*store, _options.Player1Name, _options.Player2Name);
        if (choice.FinishedGame) {
            _out << "Local game " << choice.FinishedGame->GameId.value_or("") << " is over.";
            Console::PrintGameEnd(_out, *choice.FinishedGame);
        }
        record = choice.Game;
        resumed = choice.Resumed;
    } else {
        record = PrepareLocalGame(_options.Player1Name, _options.Player2Name);
    }
    _screen = std::make_unique<LegacyScreen>(_world);
    if (!_screen->Board()) {
        _out << "! The board could not be opened.\n";
        _screen.reset();
        return 1;
    }
    auto game = std::make_shared<Game>(record.get(), nullptr, nullptr);
    Board().PrepareLocalGame(game);
    Board().Show(true);
    Board().HandleSegueComplete();
    _screen->Settle();
    _out << (resumed ? "Resuming local game " : "Local game ") << record->GameId.value_or("") << " on the classic board: "
         << _options.Player1Name << " against " << _options.Player2Name << ". Type ? for help.\n";
    PrintBoard();

    std::string line;
    bool quit = false;
    // A rematch from the end-of-game screen plays on in the same session.
    do {
        while (!quit && !_finished) {
            if (_pendingConfirm) _out << _pendingConfirm->Title << ": " << _pendingConfirm->Message << " (y/n)\n";
            else _out << Mover() << "> ";
            _out.flush();
            if (!std::getline(_in, line)) {
                _out << "\n";
                break;
            }
            line = Console::Trim(line);
            if (_pendingConfirm) AnswerConfirm(line);
            else quit = !Handle(line);
            _screen->Settle();
        }
    } while (_finished && EndOfGame(consequence));
    if (_finished) _out << "Bye.\n";
    else if (store) _out << "Bye. The game is saved: play again to carry on.\n";
    else _out << "Bye. This game is not saved: the next play starts a new one.\n";
    _screen.reset();
    if (store) FlushGamesStore();
    return 0;
}

bool LegacySession::EndOfGame(ConsequenceConsole& end)
{
    if (!end.IsShown()) {
        // Another end-of-game screen took the game: the board's own record
        // tells its end, then the overlay, when it is the one that took it.
        Console::PrintGameEnd(_out, *_finished);
        // The overlay's pages take a few seconds of frames each.
        const auto settle = [this] { for (int i = 0; i < 3; ++i) _screen->Settle(); };
        if (RunEndOfGameConsole(_in, _out, settle) != EndOfGameChoice::LocalRematch) return false;
        _finished.reset();
        _out << "Rematch: a new local game on the classic board.\n";
        PrintBoard();
        return true;
    }
    const auto rematch = end.Run(
        _in, _out, _finished->GameId.value_or(""),
        [this] { return Board().GetGame() && !Board().GetGame()->IsGameOver() ? Board().GetGame()->GameId.value_or("") : ""; },
        [this] { _screen->Settle(); });
    if (!rematch) return false;
    _finished.reset();
    _out << "Rematch: local game " << *rematch << " on the classic board. Type ? for help.\n";
    PrintBoard();
    return true;
}

void LegacySession::AnswerConfirm(const std::string& line) { Console::AnswerConfirm(_pendingConfirm, line, _out); }

bool LegacySession::Handle(const std::string& line)
{
    std::istringstream args(line);
    std::string command;
    args >> command;
    if (command.empty()) return true;
    if (command == "q") return false;
    if (command == "?" || command == "help") _out << LegacyHelpText;
    else if (command == "b") PrintBoard();
    else if (command == "r") Roll();
    else if (command == "h") Hold(args);
    else if (command == "s") Select(args);
    else if (command == "p") Play();
    else if (command == "f") Press(&Board(), "ForfeitButton");
    else _out << "! Unknown command \"" << command << "\". Type ? for help.\n";
    return true;
}

void LegacySession::Roll()
{
    // The roll button is there only in the roll states.
    const std::string state = Board().PanelState();
    if ((state != "RollFull" && state != "RollPlay") || !Read<bool>(&Board(), "CanRoll")) {
        _out << "! No rolls left this turn: choose a category with s N and play with p.\n";
        return;
    }
    Press(&Board(), "Roll");
    _screen->Settle();
    PrintDice();
}

void LegacySession::Hold(std::istringstream& args)
{
    if (!Read<bool>(&Board(), "DevicePlayerHasRolled")) {
        _out << "! Roll first: there are no dice to hold.\n";
        return;
    }
    const auto positions = Console::ReadDiePositions(args, _out);
    if (!positions) return;
    for (int position : *positions) Press(&Board(), "ToggleDieHeld", {Engine::Value(position - 1)});
    PrintDice();
}

void LegacySession::Select(std::istringstream& args)
{
    const auto chosen = Console::ReadCategoryNumber(args, _out, RollCategoryCount);
    if (!chosen) return;
    const int number = *chosen;
    GameBoardCellViewModel* cell = _screen->Cell(number - 1);
    const std::string title = Read<std::string>(cell, "CellTitle");
    if (Read<bool>(cell, "IsScoreLocked")) {
        _out << "! " << title << " is already scored.\n";
        return;
    }
    if (!Read<bool>(&Board(), "DevicePlayerHasRolled")) {
        _out << "! Roll first, then choose a category.\n";
        return;
    }
    Press(cell, "PlayDice");
    _out << "Chosen: " << title << " for " << Read<int>(cell, "DevicePlayerScore");
    if (Read<bool>(cell, "HasVuzezuvBonus")) _out << " + 50 five-of-a-kind bonus";
    _out << ". Play it with p.\n";
}

void LegacySession::Play()
{
    if (!Read<bool>(&Board(), "DevicePlayerHasRolled")) {
        _out << "! Roll first.\n";
        return;
    }
    const std::string player = Mover();
    const auto category = Board().ScoreType();
    Press(&Board(), "SubmitTurn");
    if (!category) return;  // refused: the board has shown why
    _screen->Settle();
    _out << player << " scored " << RollCategoryLocalizedNames::GetLocalizedName(*category) << ".\n";
    if (!_finished) PrintBoard();
}

void LegacySession::PrintDice()
{
    _out << "Dice:";
    if (!Read<bool>(&Board(), "DevicePlayerHasRolled")) {
        _out << " (not rolled)";
    } else {
        for (int i = 0; i < 5; ++i) {
            const bool held = Board().HeldDice()[static_cast<size_t>(i)] != 0;
            _out << "  " << (i + 1) << ":" << Board().CurrentValues()[static_cast<size_t>(i)] << (held ? "*" : " ");
        }
    }
    const std::string left = Read<std::string>(&Board(), "RollsRemaining");
    _out << "   rolls left: " << left;
    if (Read<bool>(&Board(), "DevicePlayerHasRolled")) _out << "   (* held)";
    _out << "\n";
}

void LegacySession::PrintBoard()
{
    const auto game = Board().GetGame();
    const std::string mover = Mover();
    const std::string other = Console::Seat(game ? game->OpponentPlayer().get() : nullptr);
    const auto mine = [&](GameBoardCellViewModel* cell) -> std::string {
        const int score = Read<int>(cell, "DevicePlayerScore");
        const std::string bonus = Read<bool>(cell, "HasVuzezuvBonus") ? "+50" : "";
        if (Read<bool>(cell, "IsScoreLocked")) return std::to_string(score) + bonus;
        if (Read<bool>(cell, "HasPendingScore")) return "*(" + std::to_string(score) + ")" + bonus;
        return "-";
    };
    const auto theirs = [&](GameBoardCellViewModel* cell) -> std::string {
        const std::string text = Read<std::string>(cell, "OpponentPlayerScoreText");
        return text.empty() ? "-" : text + (Read<bool>(cell, "OppHasVuzezuvBonus") ? "+50" : "");
    };
    _out << "\n" << std::left << std::setw(20) << "" << std::right << std::setw(12) << mover << std::setw(12) << other
         << "\n";
    for (int i = 0; i < RollCategoryCount; ++i) {
        GameBoardCellViewModel* cell = _screen->Cell(i);
        std::ostringstream label;
        label << std::setw(2) << (i + 1) << " " << Read<std::string>(cell, "CellTitle");
        _out << std::left << std::setw(20) << label.str() << std::right << std::setw(12) << mine(cell) << std::setw(12)
             << theirs(cell) << "\n";
        if (i == 5) {
            _out << std::left << std::setw(20) << "   Upper (for bonus)" << std::right << std::setw(12)
                 << Read<int>(&Board(), "PlayerUpperSubtotal") << std::setw(12)
                 << Read<int>(&Board(), "OpponentUpperSubtotal") << "\n";
            _out << std::left << std::setw(20) << "   Upper bonus" << std::right << std::setw(12)
                 << Read<int>(&Board(), "PlayerUpperBonus") << std::setw(12) << Read<int>(&Board(), "OpponentUpperBonus")
                 << "\n";
        }
    }
    _out << std::left << std::setw(20) << "   Total" << std::right << std::setw(12)
         << Read<int>(&Board(), "TotalPlayerScore") << std::setw(12) << Read<int>(&Board(), "TotalOpponentScore")
         << "\n\n";
    if (const std::string banner = Read<std::string>(&Board(), "LastTurnPlayed"); !banner.empty())
        _out << "Last turn: " << banner << "\n";
    _out << "Panel: " << Board().PanelState() << ". " << Read<std::string>(&Board(), "TurnsRemainingText") << ". ";
    PrintDice();
}

}  // namespace

int RunLegacyConsoleGame(Engine::World& world, std::istream& in, std::ostream& out,
                         const LocalConsoleGameOptions& options)
{
    LegacySession session(world, in, out, options);
    return session.Run();
}

}  // namespace Zidavo::Client
