// The legacy board: one roll and one hold, each with its whole refresh (the
// thirteen cells, the roll-and-play panel, every property of the board, the
// dice rows) and the hand-over of the turn in progress to the games manager.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/terminal/InMemoryGamesManager.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// Simulated seconds per world step, about 0.0167; the wait for a roll animation advances in steps
// of this size.
constexpr float Frame = 1.0f / 60.0f;

// The legacy scene over an online game whose device player is to move.
struct LegacyScreen {
    // The member initializers have already run, so the world and the games manager exist before
    // this body registers the manager and builds the scene.
    LegacyScreen()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Register<IGamesManager>(games);
        auto record = RecordModel::Make<GameDto>();
        record->GameId = "bench";
        record->Status = GameStatus::Playing;
        for (auto* seat : {&record->Player1, &record->Player2}) {
            *seat = RecordModel::Make<PlayerDto>();
            (*seat)->State = RecordModel::Make<ClientGameState>();
            (*seat)->State->GameBoard = ClientGameState::CreateEmptyGameboard();
            (*seat)->RolledDice = RecordModel::MakeArray<int32_t>();
        }
        record->Player1->UserId = 1;
        record->Player2->UserId = 2;
        // Twenty values cycle through 1 to 6 and end on 2 (19 % 6 + 1). Only Player1 gets them, as
        // its UserId matches CurrentPlayerId and it is the device player.
        for (int i = 0; i < 20; ++i) record->Player1->RolledDice->push_back(i % 6 + 1);
        record->CurrentPlayerId = 1;
        game = std::make_shared<Game>(record.get(), nullptr, nullptr);
        game->SetDevicePlayer(game->Player1);
        game->SetOpponentPlayer(game->Player2);
        root = &BuildLegacyGameboard(world);
        board = root->GetComponent<PVPGameBoardViewModel>();
        world.Step(Frame);
        NewTurn();
    }
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, so each screen must take its process-wide registrations and handlers away
    // with it. The scene and world go down first, while the games manager is still registered.
    ~LegacyScreen()
    {
        world.DestroyImmediate(*root);
        world.Shutdown();
        CommonServiceFactory::Unregister<IGamesManager>();
        // Unregistered only if still present, since the teardown above may already have removed
        // it.
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>())
            CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
        if (CommonServiceFactory::ServiceExists<BaseGameBoardViewModel>())
            CommonServiceFactory::Unregister<BaseGameBoardViewModel>();
        DomainEvents::RemoveAllHandlers();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // The turn starts again, with nothing cached.
    void NewTurn()
    {
        // The key must equal the record's GameId, and the rolls are dropped before SetGame hands
        // the board the same Game object again.
        games->RemoveCachedGameRolls("bench");
        board->SetGame(game);
        PassRollGate();
    }
    // Returns at once when no roll animation is pending; otherwise it runs whole frames until the
    // board stops waiting.
    void PassRollGate()
    {
        while (board->IsWaitingForRollAnimation()) world.Step(Frame);
    }
    static Engine::WorldOptions Quiet()
    {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }
    Engine::World world{Quiet()};
    std::shared_ptr<InMemoryGamesManager> games = std::make_shared<InMemoryGamesManager>();
    std::shared_ptr<Game> game;
    // The world owns the root and the board; both pointers are dead once the destructor destroys
    // the root.
    Engine::GameObject* root = nullptr;
    PVPGameBoardViewModel* board = nullptr;
};

// Restarting the turn and waiting out the animation happen with the clock paused, so only the
// Roll() call is timed. A roll sequence of 0 needs just the wait; from 1 on, the turn starts over.
void BM_LegacyRoll(benchmark::State& state)
{
    LegacyScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        if (screen.board->RollSequence() >= 1) screen.NewTurn();
        else screen.PassRollGate();
        state.ResumeTiming();
        screen.board->Roll();
    }
}
BENCHMARK(BM_LegacyRoll)->Unit(benchmark::kMicrosecond);

// One untimed roll comes first. The index then runs 0, 1, 2, 3, 4, 0, so the sixth call returns to
// the first die and toggles it again; no frame is stepped between calls.
void BM_LegacyHold(benchmark::State& state)
{
    LegacyScreen screen;
    screen.board->Roll();
    int die = 0;
    for (auto _ : state) {
        screen.board->ToggleDieHeld(die);
        die = (die + 1) % 5;
    }
}
BENCHMARK(BM_LegacyHold)->Unit(benchmark::kMicrosecond);

}  // namespace
