// The scratchers: the scratch pad's stroke, one frame of a swipe of 10 units
// across a card of six cells with three targets each (the segment sampled
// every 0.1 units against every cell not yet reported), with the allocations
// it makes; and a refresh of the owned list with 500 units held.
// The mystery-dice reveal: one frame of the burst die, turning while its
// material fades (aim: under 5 µs a frame, no allocation). About 0.3 µs and
// no allocation on the record (clang release build).
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "bench/AllocationCount.h"
#include "engine/AngularRigidBody.h"
#include "engine/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/MeshRendering.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "events/gifting/MysteryDiceReveal.h"
#include "events/scratchers/ScratchPads.h"
#include "events/scratchers/ScratchersManager.h"
#include "records/envelope/Response.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"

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
