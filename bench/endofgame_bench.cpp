// The end-of-game overlay on the fake clock: a frame of the presentation of
// five reward cards (multi-card display, each card with a doober flight and a
// toaster) while the sequencer and the cards poll, and the allocations of one
// whole doober flight from a card.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "bench/AllocationCount.h"
#include "core/config/FeatureGate.h"
#include "core/events/DomainEvents.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/CardsSequencer.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameScene.h"
#include "gameplay/endofgame/EndOfGameStates.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/EndGameRewards.h"
#include "tests/ui/widgets/DooberTemplate.h"
#include "ui/framework/app/KivoApplication.h"

namespace {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using DiceBench::AllocationCounter;
namespace Common = Duvevoze::Zidavo::Common;

constexpr float Frame = 1.0f / 60.0f;

class AllFeatures final : public Duvevoze::Client::Services::IFeatureGate {
public:
    // The two names match the rivalry and maze parts that FiveParts fills in; every other feature
    // reads as off.
    bool HasFeature(const std::string& f) const override { return f == "Rivalries" || f == "Maze"; }
    void SetCanClientSupportFeature(std::function<bool(const std::string&)>) override {}
    void SetFeatureVersions(const Duvevoze::Client::Services::FeatureVersionTable&) override {}
    bool IsValidVersion(const std::string&) const override { return true; }
    void SetVersion(const std::string&) override {}
};

// The game's reward stays unclaimed, so the cards are presented.
class PendingInbox final : public IEndOfGameRewardInbox {
public:
    bool IsUnclaimedGame(const std::string&) const override { return true; }
    void ClaimRewardsForGameId(const std::string&) override {}
    // Calls back before returning, so code that waits for the inbox goes on within the same frame.
    void UpdateRewards(std::function<void()> done) override { done(); }
};

// Builds one reward part holding a single line of quantity 3. The key serves as both the inbox id
// and the commodity, so parts made with different keys stay distinct.
template <class Part>
Ptr<Part> MakePart(const char* key)
{
    auto part = std::make_shared<Part>();
    part->RewardInboxId = key;
    // The list type is taken from the field's own pointer, which lets one template serve every
    // part type.
    part->Rewards = std::make_shared<typename decltype(part->Rewards)::element_type>();
    auto line = std::make_shared<Duvevoze::Common::GrantedLineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(3);
    part->Rewards->push_back(line);
    return part;
}

Ptr<Common::EndGameRewardsDto> FiveParts()
{
    auto rewards = std::make_shared<Common::EndGameRewardsDto>();
    rewards->PvPRewards = MakePart<Common::PvPEndGameRewardDto>("BonusRoll");
    rewards->RivalryRewards = MakePart<Common::Rivalry::RivalryEndGameRewardDto>("RivalryPoints");
    rewards->MazeCurrencyRewards = MakePart<Common::Maze::MazeCurrencyEndGameRewardDto>("MazeKeys");
    rewards->GiftingGameRewards = MakePart<Common::GiftingGame::GiftingGameEndGameRewardDto>("ZizizevEdud");
    rewards->Summary = MakePart<Common::EndGameRewardSummaryDto>("xp");
    return rewards;
}

// Owns the world and the process-wide registrations it needs. Those registrations are shared, so
// two of these must not be alive at once: the first to be destroyed would take the services from
// the other.
struct Overlay {
    Overlay()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        // A fixed seed gives each run the same random sequence.
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(1u));
        CommonServiceFactory::Register<EndOfGameRewardFactory>(std::make_shared<EndOfGameRewardFactory>());
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(std::make_shared<AllFeatures>());
        CommonServiceFactory::Register<IEndOfGameRewardInbox>(std::make_shared<PendingInbox>());
        RegisterDooberTemplate(world);
        manager = &world.CreateObject("Singletons").AddComponent<EndGameManager>();
        world.Step(Frame);
        manager->IsMultiCardDisplay = true;
        root = &BuildEndOfGameOverlay(world);
        world.Step(Frame);
        machine = root->GetComponentInChildren<StateMachine>(true);
    }
    // Takes things down in reverse: the overlay goes while its world and services still exist,
    // then the world, and the services last. Clearing the event bus at the end keeps handlers from
    // reaching the next fixture.
    ~Overlay()
    {
        world.DestroyImmediate(*root);
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<IEndOfGameRewardInbox>();
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
        CommonServiceFactory::Unregister<EndOfGameRewardFactory>();
        CommonServiceFactory::Unregister<Duvevoze::Common::IRandom>();
        DomainEvents::RemoveAllHandlers();
    }
    // A finished game whose five cards each fly three doobers and show one toaster.
    void Present()
    {
        auto game = RecordModel::Make<GameDto>();
        game->GameId = "bench";
        game->Status = GameStatus::Won;
        game->Outcome = Duvevoze::Common::GameOutcome::Won;
        for (auto* seat : {&game->Player1, &game->Player2}) *seat = RecordModel::Make<PlayerDto>();
        game->Player1->UserId = 1;
        game->Player2->UserId = 2;
        DomainEvents::Raise(GameOverEvent(game, nullptr, FiveParts()));
        for (auto* card : root->GetComponentsInChildren<CardSequenceableSequence>(true)) {
            // No frame is stepped between the raise above and this loop, so the new delays are in
            // place before the next one.
            Engine::World::BuildScope scope(world);  // the flight is created with its template set
            card->ToastersToShow = 1;
            card->_hideToasterDelay = 0.2f;
            card->_showToasterDelay = 0.1f;
            // Half a second is 30 frames at the fixed step.
            card->_showCardForSeconds = 0.5f;
            Engine::GameObject& flight = world.CreateObject("Flight", card->_rewardLayout.front().Get());
            Engine::UI::RectTransform::Ensure(flight);
            auto& doober = flight.AddComponent<DooberSequenceable>();
            doober._dooberTemplate = "Doober";
            doober.SetNbrOfDoobers(3);
            doober.DooberCommodityKey = "BonusRoll";
        }
    }
    // The cast gives null both for a different state and for no current state, so either reads as
    // false.
    bool OnEarnings() const { return dynamic_cast<States::EndOfGame::PVP::EarningsCardsState*>(machine->GetCurrentState()); }

    // Initialized before the constructor body runs, which already uses it. The pointers below
    // refer to objects the world owns and must not be deleted.
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.echoConsole = false;
        return o;
    }()};
    EndGameManager* manager = nullptr;
    Engine::GameObject* root = nullptr;
    StateMachine* machine = nullptr;
};

// One frame of the cards' presentation; a new game starts (untimed) whenever
// the cards' page is over.
void BM_FrameOfFiveCardPresentation(benchmark::State& state)
{
    Overlay overlay;
    int frames = 0;
    auto restart = [&] {
        overlay.Present();
        // Gives up after 600 frames, ten simulated seconds, so a page that never opens cannot hang
        // the run.
        for (int i = 0; i < 600 && !overlay.OnEarnings(); ++i) overlay.world.Step(Frame);
    };
    restart();
    for (auto _ : state) {
        overlay.world.Step(Frame);
        ++frames;
        // Checked after the step, so the frame that leaves the page is still timed; only the
        // closing and the next start are not.
        if (!overlay.OnEarnings()) {
            state.PauseTiming();
            DomainEvents::Raise(CloseEndOfGameEvent{});
            // Two simulated seconds pass between the close event and the next game.
            for (int i = 0; i < 120; ++i) overlay.world.Step(Frame);
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FrameOfFiveCardPresentation)->Unit(benchmark::kMicrosecond);

// One whole flight of a card's three doobers, from its reset to its end.
void BM_AllocationsPerDooberFlight(benchmark::State& state)
{
    Overlay overlay;
    DooberSequenceable* made = nullptr;
    {
        // The scope closes before the first step, by which time the template, count and commodity
        // are set.
        Engine::World::BuildScope scope(overlay.world);
        Engine::GameObject& object = overlay.world.CreateObject("Flight");
        Engine::UI::RectTransform::Ensure(object);
        made = &object.AddComponent<DooberSequenceable>();
        made->_dooberTemplate = "Doober";
        made->SetNbrOfDoobers(3);
        made->DooberCommodityKey = "BonusRoll";
    }
    DooberSequenceable& flight = *made;
    flight.SetDooberSprite(Engine::Value(std::string("BonusRoll")));
    overlay.world.Step(Frame);
    int frames = 0;
    // Created after the setup, so building the overlay and the first frame stay out of the count.
    AllocationCounter allocations(state, "allocs_per_flight");
    for (auto _ : state) {
        flight.Reset();
        bool done = false;
        // Connected before the routine starts, so that an end reached early is not missed. The
        // handler writes to this iteration's own flag.
        auto ended = flight.OnComplete.Connect([&](Sequenceable&) { done = true; });
        flight.StartRoutine(flight.Animate());
        // The frame counter runs on across flights and is averaged at the end: three flights of 90
        // frames make 270, reported as 90.
        for (int i = 0; i < 600 && !done; ++i, ++frames) overlay.world.Step(Frame);
    }
    state.counters["frames_per_flight"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["doobers"] = static_cast<double>(flight.Doobers().size());
}
BENCHMARK(BM_AllocationsPerDooberFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
