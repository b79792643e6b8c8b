// The new board screen: a full refresh of every view model, a frame of a
// five-dice roll, a frame of a five-flight submit, and a local game played
// through the screen (compare with BM_CompleteLocalGame of gameplay_bench).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/LocalGameRecord.h"
#include "app/terminal/InMemoryGamesManager.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "gameplay/rules/RollServices.h"
#include "gameplay/views/DiceAnimations.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardScene.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
namespace E = GameboardEvents;

// Simulated time moves by this fixed step, so how far an animation gets per frame does not depend
// on the speed of the machine.
constexpr float Frame = 1.0f / 60.0f;

// Hands out the one board it owns and ignores requests to prepare another, so the board stays the
// same for the whole benchmark. The pointer is null until Screen's constructor fills it.
class FixedCache final : public IGameboardCache {
public:
    Gameboard* CurrentGameboard() const override { return board.get(); }
    void PrepareGameboard(std::shared_ptr<GameData>) override {}
    std::unique_ptr<Gameboard> board;
};

// A world with the board screen over an online board with a long dealt sequence.
struct Screen {
    // The cache is registered and given its board before BuildGameboard runs, so the board can
    // already be reached through the registry while the scene is built.
    Screen()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Register<IGameboardCache>(cache);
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
        // One million values cycling through 1 to 6, enough for 200000 rolls of five dice. Cut
        // into fives they read 1 2 3 4 5, then 6 1 2 3 4, and so on, the same on every run.
        for (int i = 0; i < 5 * 200000; ++i) record->Player1->RolledDice->push_back(i % 6 + 1);
        record->CurrentPlayerId = 1;
        // The turn submitter is an empty pointer. The benchmarks that use Screen refresh, roll or
        // launch flights, but never submit a turn through the board.
        cache->board = std::make_unique<Gameboard>(std::make_shared<StubGameData>(*record, GameType::PvP),
                                                   std::make_shared<DefaultRulesService>(),
                                                   std::shared_ptr<ITurnSubmitter>(),
                                                   std::make_shared<OnlineGameRollService>());
        root = &BuildGameboard(world);
        // One frame is stepped here so that first-frame work stays out of the timed loops.
        world.Step(Frame);
    }
    // Tears down from the users to the used: the view objects go first, while the board and its
    // registration still exist, then the world, the board and the registration.
    ~Screen()
    {
        world.DestroyImmediate(*root);
        world.Shutdown();
        cache->board->Dispose();
        CommonServiceFactory::Unregister<IGameboardCache>();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // Static, because it runs while the `world` member is being initialized, and so that the local
    // game benchmark can use it without a Screen.
    static Engine::WorldOptions Quiet()
    {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }
    Engine::World world{Quiet()};
    std::shared_ptr<FixedCache> cache = std::make_shared<FixedCache>();
    Engine::GameObject* root = nullptr;
};

void BM_BoardRefresh(benchmark::State& state)
{
    Screen screen;
    // Rolled once outside the timed loop. The loop itself steps no frames, so it times raising the
    // event and not the animation.
    screen.cache->board->TryToRoll(true);
    E::GameboardRefreshEvent refresh;
    refresh.UpdateContext = GameDataUpdateContext::GameDataRefresh;
    for (auto _ : state) DomainEvents::Raise(refresh);
}
BENCHMARK(BM_BoardRefresh)->Unit(benchmark::kMicrosecond);

// Items are frames: the time per item is the time of one frame of the roll.
void BM_FiveDiceRollFrame(benchmark::State& state)
{
    Screen screen;
    Gameboard& board = *screen.cache->board;
    bool finished = false;
    // Declared after `finished`, which its handler writes to, so it is destroyed before that
    // variable.
    auto on = DomainEvents::Subscribe<E::DiceFinishedRollingEvent>([&](const auto&) { finished = true; });
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Cleared before the roll starts; a value left true from the previous iteration would end
        // the wait without stepping a frame.
        finished = false;
        board.TryToRoll(true);
        while (!finished) {
            screen.world.Step(Frame);
            ++frames;
        }
    }
    // One iteration is a whole roll, so the reported time is per roll and the item rate gives the
    // frames. A roll of 90 frames taking 900 us shows 100000 items per second, or 10 us a frame.
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FiveDiceRollFrame)->Unit(benchmark::kMicrosecond);

// Items are frames of five flights at once; allocations are per whole submit.
void BM_FiveFlightSubmitFrame(benchmark::State& state)
{
    Screen screen;
    Engine::GameObject& target = screen.world.CreateObject("Target", screen.root);
    target.GetTransform().SetPosition({100, 800});
    // Looked up once, ahead of the counter and the loop, so the search adds neither time nor
    // allocations to the result.
    std::vector<DiceSubmitAnimation*> flights = screen.root->GetComponentsInChildren<DiceSubmitAnimation>(true);
    std::int64_t frames = 0;
    // Created after the setup and destroyed before `screen`, so building and tearing down the
    // scene are not counted. 5000 allocations over 100 submits are reported as 50.
    DiceBench::AllocationCounter allocations(state, "allocs_per_submit");
    for (auto _ : state) {
        E::DiceSubmitAnimationEvent launch;
        launch.TargetTransform = &target.GetTransform();
        launch.IsDevicePlayer = true;
        DomainEvents::Raise(launch);
        // Starts true so that at least one frame is stepped after the launch. The loop then runs
        // until the last flight has landed, even when the others end earlier.
        bool flying = true;
        while (flying) {
            screen.world.Step(Frame);
            ++frames;
            flying = false;
            for (const auto* flight : flights) flying = flying || flight->FlightsRunning() > 0;
        }
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FiveFlightSubmitFrame)->Unit(benchmark::kMillisecond);

// A whole local game as the terminal plays it: taps on the actions, the cells
// and the submit tool, with every animation stepped to its end.
void BM_LocalGameThroughTheScreens(benchmark::State& state)
{
    // Unlike Screen, this uses the real cache and factory. The scene is built once, before any
    // game is prepared, and every iteration opens a new game on it.
    CommonServiceFactory::Register<IGamesManager>(std::make_shared<InMemoryGamesManager>());
    KivoGUI::KivoApplication::ResetForNewWorld();
    Engine::World world(Screen::Quiet());
    auto cache = std::make_shared<GameboardCache>(std::make_shared<GameboardFactory>());
    CommonServiceFactory::Register<IGameboardCache>(cache);
    Engine::GameObject& root = BuildGameboard(world);
    world.Step(Frame);
    auto& actions = *root.GetComponentInChildren<GameActionsViewModel>(true);
    auto& tool = *root.GetComponentInChildren<GameboardSubmitToolViewModel>(true);
    std::vector<GameboardCellViewModel_New*> cells = root.GetComponentsInChildren<GameboardCellViewModel_New>(true);
    // Steps until neither the roll nor a flight is running, and not at all if both are already
    // idle. The limit of 600 frames, ten simulated seconds, keeps a stuck animation from hanging
    // the benchmark.
    const auto settle = [&] {
        for (int i = 0; i < 600 && (actions.IsRolling() || [&] {
                            for (auto* f : root.GetComponentsInChildren<DiceSubmitAnimation>(true))
                                if (f->FlightsRunning() > 0) return true;
                            return false;
                        }());
             ++i)
            world.Step(Frame);
    };
    for (auto _ : state) {
        // Preparing the game only changes the cache; the event after it tells the existing screen
        // to show the new board. Both are part of the measured time.
        cache->PrepareGameboard(std::make_shared<PassAndPlayGameData>(PrepareLocalGame()));
        E::GameboardRefreshEvent open;
        open.UpdateContext = GameDataUpdateContext::OpenNewGameboard;
        DomainEvents::Raise(open);
        // Two players take 13 turns each, with one roll per turn. Halving the turn number gives
        // both the same box in succession: turns 0 and 1 use cell 0, turns 24 and 25 use cell 12,
        // so no player scores a box twice.
        for (int turn = 0; turn < 26; ++turn) {
            actions.Roll();
            settle();
            cells[static_cast<std::size_t>(turn / 2)]->OnScoreCellClick();
            tool.SubmitTurn();
            settle();
        }
        benchmark::DoNotOptimize(cache->CurrentGameboard()->IsGameOver());
    }
    world.DestroyImmediate(root);
    world.Shutdown();
    // The cache holds no board until a game has been prepared, hence the check. The local pointer
    // keeps the cache alive until it has been unregistered.
    if (Gameboard* board = cache->CurrentGameboard()) board->Dispose();
    CommonServiceFactory::Unregister<IGameboardCache>();
    CommonServiceFactory::Unregister<IGamesManager>();
    KivoGUI::KivoApplication::ResetForNewWorld();
}
BENCHMARK(BM_LocalGameThroughTheScreens)->Unit(benchmark::kMillisecond);

}  // namespace
