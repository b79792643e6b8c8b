// The tower screen: a refresh with its focus over 10 tiers of 6 masters, each
// tier row and master cell with its animation and visibility bindings of the
// element states (goal: under 5 ms), the four frames from the refresh to the
// readiness event included; and one tick of its one-second texts, the tower's
// end timer, the button's text and whether it can be pressed raised (goal:
// under 50 us), a frame of one second in which the timer fires.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/DMSTowerCells.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "gameplay/ports/ServerClock.h"
#include "records/competition/TowerRecords.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSElementTarget;
using Zidavo::Client::DMSTowerViewModel;

// `next` is not reset between tiers, so ids and scores run on through the whole tower. With 6
// masters a tier, tier index 4 and master index 2 give next = 26: id "m26", name "Master 27",
// scores 360 to 380.
std::shared_ptr<TowerInfoModel> TowersBenchTower(int tiers, int masters) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "bench";
    info->Tower->Name = "The Bench";
    // The end lies three days ahead of the server clock, so the tower is still open and its end
    // timer has time left to show.
    info->Tower->EndDate = Zidavo::Client::ApproximateServerTime().AddDays(3);
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    int next = 0;
    for (int t = 0; t < tiers; ++t) {
        auto tier = std::make_shared<TierModel>();
        tier->Name = "Tier " + std::to_string(t + 1);
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        for (int m = 0; m < masters; ++m, ++next) {
            auto challenge = std::make_shared<MasterChallengeModel>();
            challenge->Master = std::make_shared<MasterModel>();
            challenge->Master->Id = "m" + std::to_string(next);
            challenge->Master->Name = "Master " + std::to_string(next + 1);
            challenge->MinScore = 100 + 10 * next;
            challenge->MaxScore = 120 + 10 * next;
            tier->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(tier);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    // Both indices count from zero, so the player stands at "Tier 5", third master, with four
    // tiers below and five above. They are fixed, so callers must ask for at least 5 tiers and 3
    // masters; both pass 10 and 6.
    info->Status->SetTierIndex(4);
    info->Status->SetMasterChallengeIndex(2);
    info->Status->StreakCount = 3;
    return info;
}

// Gives one row or cell the two kinds of binding that listen for the element states: one turns a
// state into an animator trigger, the other sits on a child object and switches by state. Both
// carry the same tag, DMSElementTarget::TriggerName, and a binding with another tag would not
// belong to these states.
void TowersBenchBind(Engine::World& world, Engine::GameObject& parent) {
    auto& animation = parent.AddComponent<Zidavo::Client::DMSElementTargetTriggerAnimatorBinding>();
    animation.bindingTag = DMSElementTarget::TriggerName;
    animation.reachedTriggerName = "reached";
    animation.completedTriggerName = "completed";
    animation.alreadyReachedTriggerName = "alreadyReached";
    animation.alreadyCompletedTriggerName = "alreadyCompleted";
    animation.lostTriggerName = "lost";
    parent.AddComponent<Engine::UI::Animator>();
    auto& shown = world.CreateObject("Shown", &parent);
    shown.AddComponent<Engine::UI::RectTransform>();
    shown.AddComponent<Zidavo::Client::DMSElementTargetTriggerActiveBinding>().bindingTag = DMSElementTarget::TriggerName;
}

void BM_TowerRefreshWithFocus(benchmark::State& state) {
    Engine::World world;
    const auto tower = TowersBenchTower(10, 6);
    auto& object = world.CreateObject("Tower");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<DMSTowerViewModel>();
    screen.SetTower(tower);
    // Rows are created from tier index 9 down to 0, so the highest tier is the first child. The
    // index travels with the data given to SetData, so the order of the children does not change
    // which tier a row stands for.
    for (int t = 9; t >= 0; --t) {
        auto& rowObject = world.CreateObject("Tier", &object);
        rowObject.AddComponent<Engine::UI::RectTransform>();
        const auto& tierModel = (*tower->Tower->Tiers)[t];
        rowObject.AddComponent<Zidavo::Client::DMSTierViewModel>().SetData(
            Engine::Value::Box(Zidavo::Client::DiceMasters::Tier(tierModel, t, tower)));
        TowersBenchBind(world, rowObject);
        auto& list = world.CreateObject("Masters", &rowObject);
        list.AddComponent<Engine::UI::RectTransform>();
        // Cells are created in reverse as well, from index 5 to 0, and each gets both its own
        // index and that of its tier.
        for (int m = 5; m >= 0; --m) {
            auto& cellObject = world.CreateObject("Master", &list);
            cellObject.AddComponent<Engine::UI::RectTransform>();
            cellObject.AddComponent<Zidavo::Client::DMSMasterCellViewModel>().SetData(Engine::Value::Box(
                Zidavo::Client::DiceMasters::MasterChallenge((*tierModel->MasterChallenges)[m], m, t, tierModel, tower)));
            TowersBenchBind(world, cellObject);
        }
    }
    int ready = 0;
    // The handler writes to `ready` through a reference. The subscription is declared after the
    // counter and is therefore destroyed before it.
    auto onReady = Duvevoze::Client::Services::DomainEvents::Subscribe<DMSTowerViewModel::TowerViewReadyEvent>(
        [&ready](const DMSTowerViewModel::TowerViewReadyEvent&) { ++ready; });
    // Ten frames let the start-up work pass before timing. Any readiness event it raises is
    // counted here and does not disturb the loop, which compares with the count taken just before
    // each refresh.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    for (auto _ : state) {
        const int before = ready;
        screen.Refresh();
        for (int frame = 0; frame < 4; ++frame) world.Step(1.0f / 60);
        // Exactly one event must arrive within the four frames. None would mean the time covers an
        // unfinished focus, and two would mean work of another refresh got in; either way the run
        // is reported as an error instead of a time.
        if (ready != before + 1) state.SkipWithError("the focus did not end in one readiness event");
    }
    // Ten rows and sixty masters, each sent its state.
    if (screen.ElementStatesSent().size() != 70) state.SkipWithError("not every tier and master had its state");
}
BENCHMARK(BM_TowerRefreshWithFocus)->Unit(benchmark::kMicrosecond);

void BM_TowerTimingsTick(benchmark::State& state) {
    Engine::World world;
    auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    world.CreateObject("Views").AddComponent<KivoGUI::Views>();
    auto& object = world.CreateObject("Tower");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& screen = object.AddComponent<DMSTowerViewModel>();
    // The object is inactive while the tower is set and the screen is pushed, so the screen
    // already has its data when it becomes active. The check after the push activates it only if
    // the push has not done so.
    object.SetActive(false);
    screen.SetTower(TowersBenchTower(10, 6));
    stack.Push(&screen, false, true);
    if (!object.ActiveSelf()) object.SetActive(true);
    int ticks = 0;
    auto onTimer = screen.ListenOnPropertyChanged("ChallengeEndTimer", [&ticks](KivoGUI::PropertyName name, const Engine::Value&) {
        // A notification without a property name is not counted as a tick; only one that names the
        // property is.
        if (name) ++ticks;
    });
    // The start-up's five frames and its waits behind.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    // One whole second passes before the loop, so the first timed step starts from a timer that is
    // already running.
    world.Step(1.0f);
    for (auto _ : state) {
        const int before = ticks;
        // The step is as long as the timer's period, so each iteration should hold exactly one
        // tick. The check below rejects a step with none, which would time an idle frame, and one
        // with several.
        world.Step(1.0f);
        if (ticks != before + 1) state.SkipWithError("no timer tick in a second");
    }
}
BENCHMARK(BM_TowerTimingsTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
