/*
 * Runs a pass-and-play session on the legacy board from setup to goodbye. Run finds or prepares
 * the game record, opens the screen, then reads lines in a loop, letting frames pass after each
 * line so that the board's effects finish before the next prompt. Domain events feed the loop
 * through two fields: a confirm alert that takes the next line as its answer, and the finished
 * game that ends the loop. An end-of-game screen may then start a rematch, which sends control
 * back into the same loop.
 */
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
#include "app/terminal/LegacyBoardWords.h"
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
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;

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
    // Leaves the screen in one of two states, loaded by name or built here, and the destructor
    // undoes the matching one. A scene that is registered but fails to load falls back to the
    // built board.
    explicit LegacyScreen(Engine::World& world) : _world(world)
    {
        if (world.HasScene(LegacyGameboardSceneName) && world.LoadScene(LegacyGameboardSceneName, Engine::LoadSceneMode::Additive)) {
            _loaded = true;
        } else {
            _built = Engine::Ref<Engine::GameObject>(&BuildLegacyGameboard(world));
        }
        world.Step(LegacyFrameSeconds);  // the board's first frame
        // Looked up after the first frame and among inactive objects too. The result may be null,
        // so Run tests Board() before using it.
        _board = Engine::Ref<PVPGameBoardViewModel>(world.FindObjectOfType<PVPGameBoardViewModel>(true));
    }
    ~LegacyScreen()
    {
        // A loaded scene is unloaded by name and a built one destroyed by its root. The reference
        // is tested first because the world may already have removed the object.
        if (_loaded) _world.UnloadScene(LegacyGameboardSceneName);
        else if (_built) _world.DestroyImmediate(*_built);
        _world.Step(LegacyFrameSeconds);
    }
    LegacyScreen(const LegacyScreen&) = delete;
    LegacyScreen& operator=(const LegacyScreen&) = delete;

    PVPGameBoardViewModel* Board() const { return _board.Get(); }
    // Steps past the roll gate, the submit effect and the local finish.
    void Settle()
    {
        // Sixty frames of 1/60 s make one second of game time. The count is fixed: nothing here
        // asks whether the board is still moving.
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
    // Dereferences without a test, so it may be used only while _screen is set and Run has found
    // its board.
    PVPGameBoardViewModel& Board() { return *_screen->Board(); }
    // Built anew for each command; the settle callback holds this session, which outlives the
    // temporary.
    LegacyBoardWords Words() { return LegacyBoardWords(Board(), _out, [this] { _screen->Settle(); }); }
    bool Handle(const std::string& line);
    void AnswerConfirm(const std::string& line);
    void Play();
    void PrintBoard();
    // The finished game's consequence screen: true when its rematch opened a new game.
    bool EndOfGame(ConsequenceConsole& end);
    std::string Mover() { return Console::Seat(Board().GetGame() ? Board().GetGame()->DevicePlayer().get() : nullptr); }

    Engine::World& _world;
    std::istream& _in;
    std::ostream& _out;
    LocalConsoleGameOptions _options;
    std::shared_ptr<InMemoryGamesManager> _games = std::make_shared<InMemoryGamesManager>();
    std::unique_ptr<LegacyScreen> _screen;
    // While set, the next input line answers this question instead of being read as a command.
    std::optional<AlertEvent> _pendingConfirm;
    // Set by the game-over event and cleared by a rematch. Holding a record here is what ends the
    // command loop.
    Ptr<GameDto> _finished;
};

int LegacySession::Run()
{
    GamesManager* store = FindGamesStore();
    std::optional<Console::ScopedService<IGamesManager>> games;
    // The in-memory manager is registered only when there is no games store; with a store it is
    // left out of the services.
    if (!store) games.emplace(_games);
    _games->LegacyBoard = true;
    std::optional<Console::SeededDealing> seeded;
    // Held in an optional of this function, so seeded dealing lasts for the whole session,
    // rematches included, and ends when Run returns.
    if (_options.Seed) seeded.emplace(*_options.Seed);
    if (store && !WaitForGamesStore(*store)) {
        _out << "! The saved games could not be read.\n";
        return 1;
    }
    // The client plays its games on the legacy board from here on, as the lobby's board switch sets it.
    if (store) store->SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);

    // A confirm alert is kept for the next input line, while a plain one is printed at once. Both
    // handlers capture this session, so their subscriptions are locals that end with Run.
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
        // A game found finished is reported first; play then goes on with choice.Game.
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
    // Game receives a raw pointer, while the local `record` keeps its own hold on the data until
    // Run returns.
    auto game = std::make_shared<Game>(record.get(), nullptr, nullptr);
    // The board gets its game before it is shown, and is told that the transition is over before
    // the frames run. The first print comes after them, so it reads a settled board.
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
            // End of input leaves the inner loop with no finished game, so the outer condition
            // fails as well and the session says goodbye as after q.
            if (!std::getline(_in, line)) {
                _out << "\n";
                break;
            }
            line = Console::Trim(line);
            if (_pendingConfirm) AnswerConfirm(line);
            else quit = !Handle(line);
            // Runs before the loop tests _finished again, so a game over raised during these
            // frames is seen before another prompt is printed.
            _screen->Settle();
        }
    } while (_finished && EndOfGame(consequence));
    if (_finished) _out << "Bye.\n";
    else if (store) _out << "Bye. The game is saved: play again to carry on.\n";
    else _out << "Bye. This game is not saved: the next play starts a new one.\n";
    // The screen is taken down before the flush, so the flush also covers anything the store
    // receives during the teardown.
    _screen.reset();
    if (store) FlushGamesStore();
    return 0;
}

// Tells the end through one of two screens and returns true for a rematch. Each rematch path
// clears _finished first, since a record left there would keep the command loop from starting
// again.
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
    // The callback gives an id just while the board holds a game that is not over, and an empty
    // string otherwise. The finished game's id is passed beside it, so the old game can be told
    // from a new one.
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

// Returns false for q alone; an empty line and an unknown command keep the session going.
bool LegacySession::Handle(const std::string& line)
{
    std::istringstream args(line);
    std::string command;
    args >> command;
    if (command.empty()) return true;
    if (command == "q") return false;
    if (command == "?" || command == "help") _out << LegacyHelpText;
    else if (command == "b") PrintBoard();
    else if (command == "r") Words().Roll();
    else if (command == "h") Words().Hold(args);
    else if (command == "s") Words().Select(args);
    else if (command == "p") Play();
    else if (command == "f") Press(&Board(), "ForfeitButton");
    else _out << "! Unknown command \"" << command << "\". Type ? for help.\n";
    return true;
}

void LegacySession::Play()
{
    // The mover's name is taken before the play, because the turn may have passed to the other
    // seat once the board has settled.
    const std::string player = Mover();
    const auto category = Words().Play();
    if (!category) return;
    _out << player << " scored " << RollCategoryLocalizedNames::GetLocalizedName(*category) << ".\n";
    // After the last turn the board is not printed here, as the end-of-game path tells the result.
    if (!_finished) PrintBoard();
}

void LegacySession::PrintBoard()
{
    const auto game = Board().GetGame();
    Words().PrintBoard(Mover(), Console::Seat(game ? game->OpponentPlayer().get() : nullptr));
}

}  // namespace

int RunLegacyConsoleGame(Engine::World& world, std::istream& in, std::ostream& out,
                         const LocalConsoleGameOptions& options)
{
    LegacySession session(world, in, out, options);
    return session.Run();
}

}  // namespace Zidavo::Client
