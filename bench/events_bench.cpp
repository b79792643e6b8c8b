// The scratchers: the scratch pad's stroke, one frame of a swipe of 10 units
// across a card of six cells with three targets each (the segment sampled
// every 0.1 units against every cell not yet reported), with the allocations
// it makes; and a refresh of the owned list with 500 units held.
// The mystery-dice reveal: one frame of the burst die, turning while its
// material fades (aim: under 5 µs a frame, no allocation). About 0.3 µs and
// no allocation on the record (clang release build).
// The maze: the player's 30 × 30 maze parsed into tiles, an explore's reply
// of 7 cells merged, a layout pass over 900 tiles and a tap on the map with
// the allocations it makes. The second version's scratchers: a redeem-all of
// 120 cards summed into the reward totals, and one frame of the all-rewards
// list with its 11 cells moving. On the record (clang release build): about
// 60 µs to parse (aim 2 ms), 3 µs to merge (aim 50 µs), 69 µs to lay out
// (aim 1 ms), 12 µs to redeem and sum (aim 200 µs), 1.5 µs a list frame (aim
// 50 µs); the tap takes about 580 µs and 904 allocations (aim: none), one per
// object the event system's cast asks for its graphics.
// The tree climb: a countdown second with its bound texts (the service's
// event and free-game countdowns rewritten in place, the menu entry's time
// left, the lobby's free-game countdown, the play button's free-game text and
// label, each shown by a styled-text binding); aim: under 5 µs, no allocation.
// On the record (clang release build): about 1.4 µs and 3.8 allocations a
// second, none of them the tree climb's: the engine's signal copies its
// listeners at each of the service's two notices, and the styled text takes
// each new text by value.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/AllocationCount.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/AngularRigidBody.h"
#include "engine/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/gifting/MysteryDiceReveal.h"
#include "events/maze/HexagonClickDetector.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "events/maze/MazeManager.h"
#include "events/maze/MazeTileViewModel.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratchersManager.h"
#include "events/treeclimb/TreeClimbLobbyButtons.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "gameplay/ports/ServerClock.h"
#include "records/events/TreeClimbRecords.h"
#include "engine/ui/controls/StyledText.h"
#include "ui/framework/bindings/text/TextBindings.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/MazeRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkRequest.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using DiceBench::AllocationCounter;
using namespace Zidavo::Client;

void BM_SketchPadStrokeFrame(benchmark::State& state) {
    Engine::World world;
    // Screen pixels are world units; the pad's 1000 by 400 pixels map onto a 10 by 4 surface.
    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({540, 960});
    cameraObject.AddComponent<Engine::UI::Camera>().SetOrthographicSize(960);
    auto& padObject = world.CreateObject("Pad");
    padObject.GetTransform().SetPosition({540, 960});
    padObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 400});
    auto& pad = padObject.AddComponent<SketchPad>();
    auto& background = world.CreateObject("Background");
    background.GetTransform().SetPosition({5, 2});
    background.AddComponent<Engine::UI::BoxCollider>().size = {10, 4, 0};
    pad._background = &background;
    pad._renderCamera = &world.CreateObject("PadCamera").AddComponent<Engine::UI::Camera>();
    pad._strokeStartObject = &world.CreateObject("Start");
    pad._strokeEndObject = &world.CreateObject("End");
    pad._strokeLineObject = &world.CreateObject("Line");
    // Targets off the swipe's line: no cell is ever reported, so every frame tests all six.
    for (int cell = 0; cell < 6; ++cell) {
        CellTargets targets;
        for (int t = 0; t < 3; ++t) {
            auto& target = world.CreateObject("Target");
            target.GetTransform().SetPosition({1.0f + 1.5f * static_cast<float>(cell) + 0.3f * static_cast<float>(t), 3.5f});
            targets.Targets.emplace_back(&target);
        }
        pad._cellTargets.push_back(std::move(targets));
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);  // the pad's start and reset
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition({40, 960});
    input.SetMouseButton(0, true);
    input.BeginFrame();
    pad.StrokeStep();  // the press
    bool right = true;
    AllocationCounter allocations(state);
    for (auto _ : state) {
        input.SetMousePosition({right ? 1040.0f : 40.0f, 960});  // 10 surface units each way
        input.BeginFrame();
        pad.StrokeStep();
        right = !right;
    }
    benchmark::DoNotOptimize(pad.IsCellReported(0));
}
BENCHMARK(BM_SketchPadStrokeFrame);

}  // namespace


namespace {

// A refresh of the first version's scratchers with 500 units owned (five
// keys of 100): the owned list rebuilt from the inventory after the manifest
// reply, one entry per unit.
void BM_ScratchersRefresh500(benchmark::State& state) {
    using namespace Duvevoze::Client::Services;
    using Duvevoze::Common::CommonServiceFactory;
    using Duvevoze::Zidavo::Common::DiceCommodityDto;
    LocalStorage::IsFilePersistenceEnabled = false;
    NetworkService::AutoFlush = false;
    std::deque<std::shared_ptr<NetworkRequest>> held;
    ScratchersManager::SetRequestQueue([&held](std::shared_ptr<NetworkRequest> r) { held.push_back(std::move(r)); });
    ScratchersManager::SetInventoryLoadedTest([] { return true; });
    CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
        std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
    auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>();
    auto inventory = std::make_shared<Inventory>();
    for (int k = 0; k < 5; ++k) {
        const std::string key = "Scratcher" + std::to_string(k);
        auto commodity = std::make_shared<DiceCommodityDto>();
        commodity->Key = key;
        commodity->CategoryKey = std::string("Scratchers");
        (*all)[key] = commodity;
        inventory->Create(key)->Quantity = 100;
    }
    CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(
        std::make_shared<CommodityManifest<DiceCommodityDto>>(all));
    InventoryService::Instance().SetInventory(inventory);
    auto manifest = std::make_shared<Duvevoze::Common::ScratcherManifestResponse>();
    manifest->ScratcherInventoryAdjustments =
        RecordModel::MakeMap<std::string, std::shared_ptr<Duvevoze::Common::InventoryAdjustmentDto>>();
    {
        Engine::World world;
        auto& manager = world.CreateObject("Singletons").AddComponent<ScratchersManager>();
        auto answer = [&] {
            world.Step(1.0f / 60);
            while (!held.empty()) {
                auto reply = std::make_shared<Duvevoze::Common::Response<Duvevoze::Common::ScratcherManifestResponse>>();
                reply->Data = manifest;
                held.front()->CompletionHandler()(reply);
                held.pop_front();
            }
            world.Step(1.0f / 60);
        };
        answer();  // the first refresh
        for (auto _ : state) {
            manager.UpdateScratchers();
            answer();
            benchmark::DoNotOptimize(manager.NumScratchersOwned());
        }
        if (manager.NumScratchersOwned() != 500) state.SkipWithError("the owned list is not 500 long");
    }
    ScratchersManager::SetRequestQueue(nullptr);
    ScratchersManager::SetInventoryLoadedTest(nullptr);
    InventoryService::Instance().SetInventory(nullptr);
    CommodityService<DiceCommodityDto>::Instance().SetCommodityManifest(nullptr);
    CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
    NetworkService::AutoFlush = true;
}
BENCHMARK(BM_ScratchersRefresh500);

}  // namespace


namespace {

// One frame of the reveal after a release at full speed: the body turns, the
// animator holds the explosion, the burst routine sets the five material
// values. The fade and the explosion outlast the run, so every measured frame
// is a fading one; no drag keeps the die at a steady speed (a decaying speed
// would end in denormals, not in the real frame).
void BM_MysteryDiceSpinAndFadeFrame(benchmark::State& state) {
    Engine::World world(DiceTests::QuietWorld());
    world.GetScreen().SetDpi(320.0f);
    auto& die = world.CreateObject("Die");
    auto& body = die.AddComponent<Engine::AngularRigidBody>();
    auto& animator = die.AddComponent<Engine::UI::Animator>();
    animator.AddTriggerTransition("ShowFlippingDice", MysteryDiceSequenceBehaviour::ExplosionState);
    animator.SetClip(MysteryDiceSequenceBehaviour::ExplosionState, {1e9f, "", ""});
    animator.AddStateMachineBehaviour(std::make_shared<MysteryDiceSequenceBehaviour>());
    auto& spinner = die.AddComponent<MysteryDiceSpinner>();
    spinner.rigidBody = Engine::Ref<Engine::AngularRigidBody>(&body);
    spinner.animator = Engine::Ref<Engine::UI::Animator>(&animator);
    spinner.material = std::make_shared<Engine::UI::Material>("Rim");
    spinner.blastDuration = 1e9f;
    spinner.releaseDrag = 0.0f;
    world.Step(1.0f / 60);  // the spinner's first frame
    auto& input = world.GetInput();
    body.angularDrag = 0.0f;
    body.SetAngularVelocity(body.maxAngularVelocity);
    input.SetTouches({{0, {0.0f, 500.0f}, Engine::TouchPhase::Ended}});
    world.Step(1.0f / 60);  // the release: the burst starts
    input.ClearTouches();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);  // the trigger taken, the fade under way
    if (spinner.InteractionAllowed()) state.SkipWithError("the release did not burst the die");
    const float speed = body.angularVelocity;
    AllocationCounter allocations(state);
    for (auto _ : state) world.Step(1.0f / 60);
    benchmark::DoNotOptimize(body.rotation);
    if (speed == 0.0f || body.angularVelocity != speed) state.SkipWithError("the die is not turning at a steady speed");
}
BENCHMARK(BM_MysteryDiceSpinAndFadeFrame);

}  // namespace


namespace {

namespace Maze = Duvevoze::Zidavo::Common::Maze;

// Requests a benchmark holds and answers by hand, oldest first.
struct BenchHeldRequests {
    std::deque<std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>> held;

    // Answers the oldest request with `data`; false when none is held.
    template <class T>
    bool AnswerOldest(std::shared_ptr<T> data) {
        if (held.empty()) return false;
        auto request = std::move(held.front());
        held.pop_front();
        auto reply = std::make_shared<Duvevoze::Common::Response<T>>();
        reply->Data = std::move(data);
        request->CompletionHandler()(reply);
        return true;
    }
    const std::string& OldestRoute() const {
        static const std::string none;
        return held.empty() ? none : held.front()->MethodName;
    }
};

std::shared_ptr<Maze::UserMazeCellDto> MazeBenchCell(Maze::MazeCellStatus status, int cost, const char* reward) {
    auto cell = std::make_shared<Maze::UserMazeCellDto>();
    cell->Status = status;
    cell->Cost = cost;
    if (reward) {
        cell->Reward = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        cell->Reward->SetCommodityKey(std::string(reward));
        cell->Reward->SetQuantity(2);
    }
    return cell;
}

// A running maze of 30 × 30 cells: the start "15,15" a bare key (explored),
// its four straight neighbours explorable, every other cell hidden with a
// cost, every third one with a reward.
std::shared_ptr<Maze::MazeEventDto> MazeBench30x30() {
    using S = Maze::MazeCellStatus;
    auto maze = std::make_shared<Maze::MazeEventDto>();
    maze->Id = "m1";
    maze->Name = "Hexagon Hollow";
    maze->CurrencyName = "Maze Coins";
    maze->Currency = 40;
    maze->StartingCellKey = "15,15";
    const auto now = Duvevoze::Common::DateTime::UtcNow();
    maze->StartDate = now.AddDays(-1);
    maze->WarningDate = now.AddDays(2);
    maze->EndDate = now.AddDays(3);
    maze->Map = RecordModel::MakeMap<std::string, std::shared_ptr<Maze::UserMazeCellDto>>();
    const char* rewards[] = {"BonusRoll", "Stars", nullptr};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const std::string key = std::to_string(x) + "," + std::to_string(y);
            const int distance = std::abs(x - 15) + std::abs(y - 15);
            if (distance == 0) (*maze->Map)[key] = nullptr;
            else (*maze->Map)[key] = MazeBenchCell(distance == 1 ? S::Explorable : S::Hidden, 1 + (x + y) % 9,
                                                   rewards[(x + y) % 3]);
        }
    return maze;
}

// The maze service on held requests, as the maze's own tests set it up.
class MazeBenchService : public BenchHeldRequests {
public:
    MazeBenchService() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        MazeManager::SetRequestQueue([this](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) {
            held.push_back(std::move(r));
        });
        MazeManager::SetReadyToPlayTest([] { return true; });
        Duvevoze::Common::CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        maze = &world->CreateObject("Singletons").AddComponent<MazeManager>();
    }
    ~MazeBenchService() {
        world.reset();
        MazeManager::SetRequestQueue(nullptr);
        MazeManager::SetReadyToPlayTest(nullptr);
        Duvevoze::Common::CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    MazeBenchService(const MazeBenchService&) = delete;
    MazeBenchService& operator=(const MazeBenchService&) = delete;

    // The maze list answered with "m1" shown, then the maze itself: parsed
    // into tiles and launched. False when the service asked for anything else.
    bool Start(const std::shared_ptr<Maze::MazeEventDto>& record) {
        maze->InitializeMaze();
        if (OldestRoute() != "maze-event") return false;
        auto entry = std::make_shared<Maze::MazeEventDetailsDto>();
        entry->Id = record->Id;
        entry->ShowMainMenuEntry = true;
        auto list = std::make_shared<Maze::MazeEventDetailsResponse>();
        list->MazeEvents->push_back(entry);
        AnswerOldest(list);
        if (OldestRoute() != "me/maze-event/m1") return false;
        auto reply = std::make_shared<Maze::MazeEventResponse>();
        reply->MazeEvent = record;
        AnswerOldest(reply);
        return held.empty();
    }

    std::unique_ptr<Engine::World> world;
    MazeManager* maze = nullptr;
};

// The player's maze arriving: the list's reply, then the maze's reply parsed
// into 900 tiles and launched (aim: under 2 ms). Each iteration ends the maze
// first so that the service takes the next reply as a new one; the record is
// the same each time (its bare start key becomes an explored cell in the
// first pass).
void BM_MazeParseAndTiles30x30(benchmark::State& state) {
    MazeBenchService service;
    const auto record = MazeBench30x30();
    bool answered = true;
    for (auto _ : state) {
        service.maze->EndMaze();
        answered = service.Start(record) && answered;
        benchmark::DoNotOptimize(service.maze->MazeTiles().data());
    }
    if (!answered) state.SkipWithError("the service asked for something besides the list and the maze");
    if (!service.maze->IsMazeReady() || service.maze->MazeTiles().size() != 900)
        state.SkipWithError("the maze was not parsed into 900 tiles");
}
BENCHMARK(BM_MazeParseAndTiles30x30)->Unit(benchmark::kMicrosecond);

// An explore's reply merged into the 30 × 30 maze: the explored cell and its
// six neighbours replace their tiles and the record's cells (aim: under
// 50 µs). The request is sent and its reply built outside the timing.
void BM_MazeMergeSevenCells(benchmark::State& state) {
    using S = Maze::MazeCellStatus;
    MazeBenchService service;
    if (!service.Start(MazeBench30x30()) || !service.maze->IsMazeReady())
        return state.SkipWithError("the maze did not start");
    const std::pair<int, int> cells[] = {{16, 15}, {17, 15}, {15, 14}, {16, 14}, {15, 16}, {16, 16}, {16, 13}};
    for (auto _ : state) {
        state.PauseTiming();
        auto changed = std::make_shared<Maze::MazeEventDto>(*service.maze->MazeEventDto());
        changed->Map = RecordModel::MakeMap<std::string, std::shared_ptr<Maze::UserMazeCellDto>>();
        (*changed->Map)["16,15"] = nullptr;  // the explored cell, a bare key
        for (size_t i = 1; i < std::size(cells); ++i)
            (*changed->Map)[std::to_string(cells[i].first) + "," + std::to_string(cells[i].second)] =
                MazeBenchCell(S::Explorable, 4, "Stars");
        auto reply = std::make_shared<Maze::MazeEventResponse>();
        reply->MazeEvent = std::move(changed);
        service.maze->ExploreMaze(16, 15, false, false);
        const bool explored = service.OldestRoute() == "me/maze-event/m1/explore";
        state.ResumeTiming();
        if (!explored) {
            state.SkipWithError("no explore was sent");
            break;
        }
        service.AnswerOldest(reply);
    }
    if (!state.error_occurred() && service.maze->ModifiedTilesKeys().size() != 7) state.SkipWithError("the reply did not merge 7 cells");
}
BENCHMARK(BM_MazeMergeSevenCells)->Unit(benchmark::kMicrosecond);

// One layout pass of the maze map: 900 tiles in 30 columns of offset rows
// (aim: under 1 ms).
void BM_MazeLayout900Tiles(benchmark::State& state) {
    Engine::World world(DiceTests::QuietWorld());
    auto& grid = world.CreateObject("Grid");
    grid.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({2745, 2350});
    auto& layout = grid.AddComponent<HexagonGridLayoutGroup>();
    layout.SetNbrOfColumns(30);
    for (int i = 0; i < 900; ++i)
        world.CreateObject("Tile" + std::to_string(i), &grid).AddComponent<Engine::UI::RectTransform>().SetPivot({0, 1});
    for (auto _ : state) {
        layout.SetLayout();
        benchmark::DoNotOptimize(layout.PreferredHeight());
    }
}
BENCHMARK(BM_MazeLayout900Tiles)->Unit(benchmark::kMicrosecond);

constexpr const char* MazeBenchHexagonSample = "MazeBenchHexagonSample";

// A tap on the 30 × 30 map: every object under the point cast for by the
// event system, the front-most tile whose circle holds it tapped (aim: no
// allocation once the shared result list has grown).
void BM_MazeTileTap(benchmark::State& state) {
    KivoGUI::KivoApplication::ResetForNewWorld();
    {
        Engine::World world(DiceTests::QuietWorld());
        world.GetScreen().SetSize(800, 600);
        world.RegisterTemplate(MazeBenchHexagonSample, [](Engine::GameObject& sample) {
            sample.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({90, 103.5f});
        });
        auto& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        auto& grid = world.CreateObject("Grid", &canvas);
        grid.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        grid.AddComponent<Engine::UI::Image>();  // the map takes the press, the tiles lie on it
        auto& detector = grid.AddComponent<HexagonClickDetector>();
        detector._hexagonSample = MazeBenchHexagonSample;
        auto& layout = grid.AddComponent<HexagonGridLayoutGroup>();
        layout.SetNbrOfColumns(30);
        std::vector<MazeTileViewModel*> tiles;
        for (int i = 0; i < 900; ++i) {
            auto& tile = world.CreateObject("Tile" + std::to_string(i), &grid);
            tile.AddComponent<Engine::UI::RectTransform>();  // pivot at the centre
            tile.AddComponent<Engine::UI::Image>();
            tiles.push_back(&tile.AddComponent<MazeTileViewModel>());
        }
        layout.SetLayout();
        DiceTests::StepFrames(world, 2);
        int taps = 0;
        auto onSelected = Duvevoze::Client::Services::DomainEvents::Subscribe<MazeTileSelectionEvent>(
            [&taps](const MazeTileSelectionEvent&) { ++taps; });
        // The centre of a tile in the second row, on the screen.
        const auto corners = tiles[31]->GetGameObject().GetComponent<Engine::UI::RectTransform>()->GetWorldCorners();
        Engine::UI::PointerEventData click;
        click.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        detector.OnPointerClick(click);  // the shared result list grows once
        taps = 0;
        {
            AllocationCounter allocations(state, "allocs_per_tap");
            for (auto _ : state) detector.OnPointerClick(click);
        }
        if (taps != static_cast<int>(state.iterations())) state.SkipWithError("not every click tapped a tile");
    }
    KivoGUI::KivoApplication::ResetForNewWorld();
}
BENCHMARK(BM_MazeTileTap);

}  // namespace


namespace {

namespace ScratchersV2 = Duvevoze::Zidavo::Common::ScratchersV2;

// Cards "c<first>" … of one day apart, each paying three rewards of the five
// keys, so that the totals are found and added to rather than only appended.
std::shared_ptr<ScratchersV2::ScratchersResponse> ScratchersV2BenchPage(int first, int count) {
    static const char* const keys[] = {"BonusRoll", "Stars", "ZizizevEdud", "Flames.VanityFrame.1", "Rainbow.VanityDice"};
    auto page = std::make_shared<ScratchersV2::ScratchersResponse>();
    page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratchersV2::ScratcherDto>>();
    for (int i = first; i < first + count; ++i) {
        auto card = std::make_shared<ScratchersV2::ScratcherDto>();
        card->Id = "c" + std::to_string(i);
        card->Date = Duvevoze::Common::DateTime::FromUnixMilliseconds((1'800'000'000 - int64_t{i} * 86'400) * 1000);
        card->Contents = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>>();
        for (int r = 0; r < 3; ++r) {
            auto content = std::make_shared<Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto>();
            content->CommodityKey = std::string(keys[(i + r) % 5]);
            content->Quantity = 1 + r;
            card->Contents->push_back(content);
        }
        page->Scratchers->push_back(card);
    }
    page->HasMore = false;
    return page;
}

// The second version's scratchers service on held requests, as its own tests
// set it up.
class ScratchersV2BenchService : public BenchHeldRequests {
public:
    ScratchersV2BenchService() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        ScratchersV2Manager::SetRequestQueue([this](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) {
            held.push_back(std::move(r));
        });
        Duvevoze::Common::CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(3));
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        manager = &world->CreateObject("Singletons").AddComponent<ScratchersV2Manager>();
    }
    ~ScratchersV2BenchService() {
        world.reset();
        ScratchersV2Manager::SetRequestQueue(nullptr);
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
        Duvevoze::Common::CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
        Duvevoze::Client::Services::InventoryService::Instance().SetInventory(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    ScratchersV2BenchService(const ScratchersV2BenchService&) = delete;
    ScratchersV2BenchService& operator=(const ScratchersV2BenchService&) = delete;

    void Step() { world->Step(0.125f); }

    std::unique_ptr<Engine::World> world;
    ScratchersV2Manager* manager = nullptr;
};

// A redeem-all of 120 cards held: three batches (50, 50, 20) sent, each
// batch's redeemed cards summed into the reward totals as its reply comes,
// then the inventory fetched and the list emptied (aim: under 200 µs). The
// list of 120 is loaded again outside the timing before each run.
void BM_ScratchersV2RedeemAllSum120(benchmark::State& state) {
    ScratchersV2BenchService service;
    const auto all = ScratchersV2BenchPage(0, 120);
    const std::shared_ptr<ScratchersV2::ScratchersResponse> batches[] = {
        ScratchersV2BenchPage(0, 50), ScratchersV2BenchPage(50, 50), ScratchersV2BenchPage(100, 20)};
    bool redeemed = false;
    service.manager->MultipleScratchersRedeemed.Add([&redeemed] { redeemed = true; });
    service.AnswerOldest(all);  // the service's first page
    service.Step();
    int guard = 0;
    for (auto _ : state) {
        state.PauseTiming();
        service.manager->GetCurrentScratchers();
        service.AnswerOldest(all);
        redeemed = false;
        size_t batch = 0;
        state.ResumeTiming();
        service.manager->RedeemAllOrLastTransactionScratchers();
        for (guard = 0; !redeemed && guard < 20; ++guard) {
            while (!service.held.empty()) {
                if (service.OldestRoute() == "me/scratchers/v2/redeem" && batch < std::size(batches))
                    service.AnswerOldest(batches[batch++]);
                else service.AnswerOldest(std::make_shared<Duvevoze::Common::InventoryResponse>());
            }
            service.Step();
        }
    }
    if (!redeemed || service.manager->RedeemedQuantityOf("BonusRoll") != 144 || service.manager->ScratchersCount() != 0)
        state.SkipWithError("the redeem-all did not sum the 120 cards");
}
BENCHMARK(BM_ScratchersV2RedeemAllSum120)->Unit(benchmark::kMicrosecond);

// The all-rewards screen with its transition hook in reach.
class ScratchersV2BenchAllRewards final : public ScratchersV2AllRewardsViewModel {
    ENGINE_CLASS(ScratchersV2BenchAllRewards, ScratchersV2AllRewardsViewModel)
public:
    void TransitionIn() { OnWillTransitionIn(); }
};

// One frame of the all-rewards list while it scrolls: the list's content
// moves and each of its 11 cells (one per reward of the table) shrinks,
// sinks and shifts with its distance from the screen's centre (aim: under
// 50 µs). The content is moved as the scroll view moves it.
void BM_ScratchersV2AllRewardsFrame11Cells(benchmark::State& state) {
    ScratchersV2BenchService service;
    service.AnswerOldest(ScratchersV2BenchPage(0, 0));
    if (!service.manager->LoadMockRewards(11)) return state.SkipWithError("no mock rewards");
    Engine::World& world = *service.world;
    auto& screenObject = world.CreateObject("AllRewards");
    screenObject.SetActive(false);
    screenObject.GetTransform().SetPosition({540, 960});
    screenObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 1920});
    auto& screen = screenObject.AddComponent<ScratchersV2BenchAllRewards>();
    screen.TransitionIn();
    screenObject.SetActive(true);
    auto& content = world.CreateObject("Content", &screenObject);
    content.AddComponent<Engine::UI::RectTransform>();
    std::vector<ScratchersV2RewardCellViewModel*> cells;
    for (size_t i = 0; i < screen.RewardCells().size(); ++i) {
        auto& object = world.CreateObject("Cell" + std::to_string(i), &content);
        object.AddComponent<Engine::UI::RectTransform>();
        world.CreateObject("CellContent", &object).AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<Engine::UI::Animator>();
        object.GetTransform().SetLocalPosition({300.0f * static_cast<float>(i), 0});
        auto& cell = object.AddComponent<ScratchersV2RewardCellViewModel>();
        screen.RewardCells()[i]->BeginInAnimation = false;  // the reveal is over: only the scroll moves them
        cell.SetData(Engine::Value::BoxShared(screen.RewardCells()[i]));
        cells.push_back(&cell);
    }
    screen.OrderCellsAround(5);
    for (auto* cell : cells) cell->SetData(Engine::Value::BoxShared(cell->Model()));
    for (int i = 0; i < 3; ++i) service.Step();
    float x = 0.0f, speed = -40.0f;
    for (auto _ : state) {
        x += speed;
        if (x < -3000.0f || x > 0.0f) speed = -speed;
        content.GetTransform().SetLocalPosition({x, 0});
        service.Step();
    }
    benchmark::DoNotOptimize(cells.front()->Depth());
    if (cells.size() != 11) state.SkipWithError("the list does not hold 11 cells");
    ScratchersV2RewardCellModel::Center = 0;
    ScratchersV2RewardCellModel::HalfWidth = 1;
    ScratchersV2RewardCellModel::MaxDepth = 0;
    ScratchersV2RewardCellModel::CenteredCellIndex = 0;
}
BENCHMARK(BM_ScratchersV2AllRewardsFrame11Cells)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The server's clock of the tree-climb benchmark, moved on by hand.
class TreeClimbBenchClock final : public IServerClock {
public:
    Duvevoze::Common::DateTime ApproximateServerTime() const override { return now; }
    Duvevoze::Common::DateTime now = Duvevoze::Common::DateTime::UnixEpoch().AddDays(20000);
};

// A styled text under `owner` bound to its view model's `property`.
Engine::UI::StyledText& TreeClimbBenchText(Engine::World& world, Engine::GameObject& owner, const char* property) {
    auto& text = world.CreateObject(property, &owner);
    text.AddComponent<Engine::UI::RectTransform>();
    auto& shown = text.AddComponent<Engine::UI::StyledText>();
    text.AddComponent<KivoGUI::StyledTextBinding>().propertyName = property;
    return shown;
}

void BM_TreeClimbCountdownSecondWithBoundTexts(benchmark::State& state) {
    KivoGUI::KivoApplication::ResetForNewWorld();
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
    Duvevoze::Client::Services::NetworkService::AutoFlush = false;
    BenchHeldRequests requests;
    TreeClimbManager::SetRequestQueue([&requests](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) {
        requests.held.push_back(std::move(r));
    });
    TreeClimbManager::SetReadyToPlayTest([] { return true; });
    AppConfig::SetIsDuvevozeServicesInitialized(true);
    TreeClimbBenchClock clock;
    Duvevoze::Common::CommonServiceFactory::Register<IServerClock>(clock);
    Duvevoze::Common::CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
        std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
    {
        Engine::World world(DiceTests::QuietWorld());
        auto& manager = world.CreateObject("Singletons").AddComponent<TreeClimbManager>();
        world.Step(0.1f);
        using namespace Duvevoze::Zidavo::Common::TreeClimb;
        auto tree = std::make_shared<TreeClimbDto>();
        tree->Key = "k1";
        tree->Name = "Spruce";
        tree->StartDate = clock.now.AddHours(-1);
        tree->EndDate = clock.now.AddDays(7);
        tree->WarningDate = clock.now.AddDays(6);
        tree->GracePeriodEndDate = clock.now.AddDays(8);
        tree->NextEntryDate = clock.now.AddHours(26);
        tree->Goal = 20;
        auto entryCost = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        entryCost->SetCommodityKey(std::string("BonusRoll"));
        entryCost->SetQuantity(5);
        tree->EntryCost = entryCost;
        auto trees = std::make_shared<TreeClimbResponse>();
        trees->Trees = RecordModel::MakeList<std::shared_ptr<TreeClimbDto>>({tree});
        if (requests.OldestRoute() != "tree-climb" || !requests.AnswerOldest(trees)) state.SkipWithError("no tree fetched");

        auto& entryObject = world.CreateObject("Entry");
        BuildTreeClimbMainMenuEntry(entryObject);
        auto& timeLeft = TreeClimbBenchText(world, entryObject, "TimeLeft");
        auto& countdownObject = world.CreateObject("Countdown");
        countdownObject.AddComponent<Engine::UI::RectTransform>();
        countdownObject.AddComponent<TreeClimbFreeGameCountdownViewModel>();
        auto& countdown = TreeClimbBenchText(world, countdownObject, "FreeGameCountdownText");
        auto& playObject = world.CreateObject("Play");
        playObject.AddComponent<Engine::UI::RectTransform>();
        playObject.AddComponent<TreeClimbEnterGameButtonViewModel>();
        auto& freeplay = TreeClimbBenchText(world, playObject, "FreeplayTime");
        auto& label = TreeClimbBenchText(world, playObject, "EnterGameButtonText");
        // A few seconds first: every buffer has grown to its length.
        for (int i = 0; i < 3; ++i) {
            clock.now = clock.now.AddSeconds(1);
            world.Step(1.0f);
        }
        if (timeLeft.GetText().rfind("Ends in ", 0) != 0 || countdown.GetText().rfind("Free game in ", 0) != 0 ||
            freeplay.GetText() != countdown.GetText() || label.GetText().rfind("Play Again 5", 0) != 0)
            state.SkipWithError("the texts are not bound");
        {
            AllocationCounter allocations(state);
            for (auto _ : state) {
                clock.now = clock.now.AddSeconds(1);
                world.Step(1.0f);
            }
        }
        benchmark::DoNotOptimize(countdown.GetText().size());
        benchmark::DoNotOptimize(manager.FreeplayTime());
    }
    Duvevoze::Common::CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IServerClock>(clock);
    AppConfig::SetIsDuvevozeServicesInitialized(false);
    TreeClimbManager::SetRequestQueue(nullptr);
    TreeClimbManager::SetReadyToPlayTest(nullptr);
    Duvevoze::Client::Services::NetworkService::AutoFlush = true;
    Duvevoze::Client::Services::NetworkService::Reset();
    KivoGUI::KivoApplication::ResetForNewWorld();
}
BENCHMARK(BM_TreeClimbCountdownSecondWithBoundTexts)->Unit(benchmark::kMicrosecond);
#include "core/config/AppConfig.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbRewardInfos.h"
#include "records/events/TreeClimbRecords.h"

namespace {

// The tree-climb lobby's column rebuilt over a tree of 40 fixed milestones,
// an active timed one and the goal: sorted, decorated, each cell's rewards
// matched, the boxes the column's binding reads made anew. Goal: under 1 ms.
void BM_TreeClimbLobbyUpdateList40(benchmark::State& state) {
    using namespace Duvevoze::Client::Services;
    using namespace Duvevoze::Zidavo::Common::TreeClimb;
    using Duvevoze::Common::CommonServiceFactory;
    LocalStorage::IsFilePersistenceEnabled = false;
    NetworkService::AutoFlush = false;
    std::deque<std::shared_ptr<NetworkRequest>> held;
    TreeClimbManager::SetRequestQueue([&held](std::shared_ptr<NetworkRequest> r) { held.push_back(std::move(r)); });
    TreeClimbManager::SetReadyToPlayTest([] { return true; });
    AppConfig::SetIsDuvevozeServicesInitialized(true);
    CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
        std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
    auto tree = std::make_shared<TreeClimbDto>();
    tree->Key = "k1";
    tree->Goal = 1000;
    tree->StartDate = Duvevoze::Common::DateTime::UtcNow().AddDays(-1);
    tree->EndDate = Duvevoze::Common::DateTime::UtcNow().AddDays(6);
    tree->FixedRewards = RecordModel::MakeList<std::shared_ptr<TreeClimbFixedRewardDto>>({});
    for (int i = 0; i < 40; ++i) {
        auto reward = std::make_shared<TreeClimbFixedRewardDto>();
        reward->Key = "f" + std::to_string(i);
        // Out of order, so that the sort has work to do.
        reward->Score = (i * 37) % 997 + 1;
        tree->FixedRewards->push_back(reward);
    }
    auto timed = std::make_shared<TreeClimbTimedRewardDto>();
    timed->Key = "t1";
    timed->Score = 500;
    timed->Expiration = Duvevoze::Common::DateTime::UtcNow().AddDays(2);
    tree->TimedRewards = RecordModel::MakeList<std::shared_ptr<TreeClimbTimedRewardDto>>({timed});
    {
        Engine::World world;
        auto& art = world.CreateObject("Art").AddComponent<TreeClimbStaticData>();
        art._treeClimbOrnamentColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        art._treeClimbOrnamentPosition = {0.2f, 0.4f, 0.6f, 0.8f};
        world.CreateObject("Singletons").AddComponent<TreeClimbManager>();
        world.Step(1.0f / 60);
        while (!held.empty()) {
            auto reply = std::make_shared<Duvevoze::Common::Response<TreeClimbResponse>>();
            reply->Data = std::make_shared<TreeClimbResponse>();
            reply->Data->Trees = RecordModel::MakeList<std::shared_ptr<TreeClimbDto>>({tree});
            held.front()->CompletionHandler()(reply);
            held.pop_front();
        }
        auto& object = world.CreateObject("Lobby");
        object.AddComponent<Engine::UI::RectTransform>();
        auto& lobby = object.AddComponent<TreeClimbLobbyViewModel>();
        for (auto _ : state) {
            lobby.UpdateList();
            benchmark::DoNotOptimize(lobby.TreeClimbLobbyCellsData().data());
        }
        if (lobby.TreeClimbLobbyCellsData().size() != 43) state.SkipWithError("the column is not 43 cells long");
    }
    TreeClimbManager::SetRequestQueue(nullptr);
    TreeClimbManager::SetReadyToPlayTest(nullptr);
    AppConfig::SetIsDuvevozeServicesInitialized(false);
    CommonServiceFactory::Unregister<Modules::Networking::DiceNetworkRequestFactory>();
    NetworkService::AutoFlush = true;
}
BENCHMARK(BM_TreeClimbLobbyUpdateList40)->Unit(benchmark::kMicrosecond);

}  // namespace

// The tree climb: one frame of a lobby's climb over a column of 40 cells
// (scores 0, 5, … 195, every one a milestone the climb passes), the score
// read from the slider, the milestone check, the slider's and the list's
// move, with the world's frame around them (aim: under 20 µs, no allocation).
// The climb is slowed so that it runs for thousands of frames; a new one is
// started outside the timing when it ends. On the record (gcc release
// build): about 1.5 µs a frame; the 0.005 allocations an iteration counted
// are the new climbs' placing (one every 5,000 frames), none the frames'.
namespace {

class TreeClimbBenchLobby final : public TreeClimbScrolledLobby {
    ENGINE_CLASS(TreeClimbBenchLobby, TreeClimbScrolledLobby)
public:
    float SliderValue() const override { return _slider; }
    void SetSliderValue(float value) override { _slider = std::clamp(value, 0.0f, 1.0f); }
    int CurrentScore() const override { return _score; }
    void SetCurrentScore(int score) override { _score = score; }
    bool ShouldHideScore() const override { return _hide; }
    void SetShouldHideScore(bool hide) override { _hide = hide; }
    bool ScrollingScore() const override { return _scrolling; }
    void SetScrollingScore(bool scrolling) override { _scrolling = scrolling; }
    void ShowMilestonePrize() override {}

private:
    float _slider = 0.0f;
    int _score = 0;
    bool _hide = true;
    bool _scrolling = false;
};

void BM_TreeClimbClimbFrame40Cells(benchmark::State& state) {
    KivoGUI::KivoApplication::ResetForNewWorld();
    constexpr int cellCount = 40;
    constexpr int top = 5 * (cellCount - 1);
    {
        Engine::World world(DiceTests::QuietWorld());
        auto& views = world.CreateObject("Views").AddComponent<KivoGUI::Views>();
        auto& listObject = world.CreateObject("List");
        listObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        auto& list = listObject.AddComponent<Engine::UI::ScrollRect>();
        list.horizontal = false;
        auto& content = world.CreateObject("Content", &listObject);
        list.content = &content.AddComponent<Engine::UI::RectTransform>();
        list.content->SetSizeDelta({400, 8000});
        auto& lobby = world.CreateObject("Lobby").AddComponent<TreeClimbBenchLobby>();
        lobby._scrollrect = &list;
        views.SetNamed(TreeClimbManager::LobbyViewName, &lobby);
        for (int i = 0; i < cellCount; ++i) {
            const int score = top - 5 * i;  // top first, as the first lobby's column is found
            auto cell = std::make_shared<TreeClimbLobbyCellModel>(
                score == 0 ? TreeClimbLobbyCellModel::CellType::Padding : TreeClimbLobbyCellModel::CellType::FixedMilestone, score);
            cell->Index = i;
            auto& object = world.CreateObject("Cell", &content);
            object.SetTag("LobbyCell");
            object.AddComponent<TreeClimbLobbyCellViewModel>().SetData(Engine::Value::BoxShared(cell));
        }
        auto& scroller = world.CreateObject("Scroller").AddComponent<TreeClimbLobbyScroller>();
        scroller._delayBeforeScrolling = 0.0f;
        scroller._maxVelocity = 0.0002f;
        const auto startClimb = [&] {
            lobby.OnListUpdatedCallback.Invoke(0, top, top);
            for (int i = 0; i < 30 && !scroller.IsTreeClimbing(); ++i) world.Step(1.0f / 60);
        };
        world.Step(1.0f / 60);
        startClimb();
        if (!scroller.IsTreeClimbing()) return state.SkipWithError("the climb did not start");
        int climbs = 0;
        {
            AllocationCounter allocations(state);
            for (auto _ : state) {
                world.Step(1.0f / 60);
                if (!scroller.IsTreeClimbing()) {
                    state.PauseTiming();
                    ++climbs;
                    startClimb();
                    state.ResumeTiming();
                }
            }
        }
        benchmark::DoNotOptimize(lobby.CurrentScore());
        state.counters["climbs_ended"] = climbs;
        if (scroller.ScoreList().size() != cellCount) state.SkipWithError("the climb does not run over 40 cells");
    }
    KivoGUI::KivoApplication::ResetForNewWorld();
}
BENCHMARK(BM_TreeClimbClimbFrame40Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
