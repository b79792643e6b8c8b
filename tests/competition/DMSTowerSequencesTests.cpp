// The tower screen's sequences: the states of every tier and master after a
// win, after a loss and without a change, with the current master's
// "PayAheadNecessary"; the states reaching only the bindings of their own
// cell or row; the scroll to the top once per new tower; the start-up five
// frames after the screen is enabled and its first timer a second later; a
// screen not on top that only waits; the first-use prompt through the
// tutorial's port, and a prompt stopped while waiting that lets the next one
// start; the link to a tower looked up exactly.
#include "DMSTowerScreenFixture.h"

#include "competition/towers/DMSElementTargets.h"
#include "competition/towers/DMSHelpScreenViewModel.h"
#include "competition/towers/DMSSeasonManager.h"
#include "competition/towers/DMSTowerBanner.h"
#include "competition/towers/DMSTowerCells.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/ScrollRect.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "records/competition/TowerRecords.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace CompetitionTests {
namespace TowerSequences {

using namespace Duvevoze::Zidavo::Common;
using TowerScreen::Climb;
using Zidavo::Client::DMSElementTarget;
using Zidavo::Client::DMSMasterCellViewModel;
using Zidavo::Client::DMSTierViewModel;
using Zidavo::Client::DMSTowerViewModel;
using FocusState = DMSElementTarget::State;

// Every "DMSElementState" the screen raises, in order.
class FocusTargetsSeen : public KivoGUI::TriggerBinding {
    ENGINE_CLASS(FocusTargetsSeen, KivoGUI::TriggerBinding)
public:
    std::vector<DMSElementTarget> Seen;

protected:
    void OnTriggerRaised(const Engine::Value& data) override {
        // Data of another type and a null pointer are both passed over. The target is copied, so
        // what was seen stays as it was when raised.
        if (auto target = data.TryAs<std::shared_ptr<DMSElementTarget>>(); target && *target) Seen.push_back(**target);
    }
};

// A Climb tower whose current position is set. Both indices count from 0, so At({3, 3, 3}, 1, 0)
// stands at the first master of "Tier 2".
Ptr<TowerInfoModel> At(std::vector<int> masters, int32_t tier, int32_t master) {
    auto tower = Climb(std::move(masters));
    tower->Status->SetTierIndex(tier);
    tower->Status->SetMasterChallengeIndex(master);
    return tower;
}

// A master of -1 asks for the tier's own row. The first match wins.
FocusState StateOf(const std::vector<DMSElementTarget>& targets, int32_t tier, int32_t master) {
    for (const auto& t : targets)
        if (t.TargetTierIndex == tier && t.TargetMasterIndex == master) return t.CurrentState;
    // A missing target is recorded as a failure without stopping, because the fatal assertions
    // cannot be used in a function that returns a value. The state returned below is just a
    // filler.
    ADD_FAILURE() << "no target " << tier << ", " << master;
    return FocusState::NotYetReached;
}

// States are compared by name so that a failed check prints a word rather than a number.
std::string Named(FocusState state) { return DMSElementTarget::StateName(state); }

// ElementStates is static and takes the old position as arguments, the new one coming from the
// tower's status, so no screen or fixture is needed. The two positions are compared: a win from 0,
// 2 to 1, 0 completes master 0, 2 and with it row 0, and newly reaches row 1 and its first master.
// A loss from 1, 1 to 1, 0 marks 1, 1 as lost, while row 1 stays already reached because both
// positions lie in it.
TEST(DMSTowerFocusStates, AWinALossAndNoChange) {
    struct Expect {
        int32_t Tier, Master;
        FocusState State;
    };
    struct Case {
        const char* Name;
        int32_t FromTier, FromMaster, ToTier, ToMaster;
        std::vector<Expect> States;
    };
    using S = FocusState;
    const Case cases[] = {
        {"win from the top of tier 0", 0, 2, 1, 0,
         {{0, -1, S::Completed}, {0, 0, S::AlreadyCompleted}, {0, 1, S::AlreadyCompleted}, {0, 2, S::Completed},
          {1, -1, S::Reached}, {1, 0, S::Reached}, {1, 1, S::NotYetReached}, {1, 2, S::NotYetReached},
          {2, -1, S::NotYetReached}, {2, 0, S::NotYetReached}, {2, 2, S::NotYetReached}}},
        {"loss in tier 1", 1, 1, 1, 0,
         {{0, -1, S::AlreadyCompleted}, {0, 0, S::AlreadyCompleted}, {0, 2, S::AlreadyCompleted}, {1, -1, S::AlreadyReached},
          {1, 0, S::Reached}, {1, 1, S::Lost}, {1, 2, S::NotYetReached}, {2, -1, S::NotYetReached}, {2, 1, S::NotYetReached}}},
        {"no change", 1, 1, 1, 1,
         {{0, -1, S::AlreadyCompleted}, {0, 1, S::AlreadyCompleted}, {1, -1, S::AlreadyReached}, {1, 0, S::AlreadyCompleted},
          {1, 1, S::AlreadyReached}, {1, 2, S::NotYetReached}, {2, -1, S::NotYetReached}, {2, 0, S::NotYetReached}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The tower holds the position after the game; the one before it goes in as arguments
        // below.
        const auto tower = At({3, 3, 3}, c.ToTier, c.ToMaster);
        const auto targets = DMSTowerViewModel::ElementStates(*tower, c.FromTier, c.FromMaster);
        ASSERT_EQ(targets.size(), 12u) << "three rows and nine masters";
        // Each tier row comes before its masters, the lowest tier first.
        EXPECT_EQ(targets[0], (DMSElementTarget{0, -1, targets[0].CurrentState}));
        // With three masters a tier, each row takes four entries, so the rows of tiers 0, 1 and 2
        // stand at 0, 4 and 8.
        EXPECT_EQ(targets[4].TargetTierIndex, 1);
        EXPECT_EQ(targets[4].TargetMasterIndex, -1);
        for (const Expect& e : c.States)
            EXPECT_EQ(Named(StateOf(targets, e.Tier, e.Master)), Named(e.State)) << e.Tier << ", " << e.Master;
    }
    auto noStatus = At({2}, 0, 0);
    // Without a status there is no current position to compare with, and the result is an empty
    // list rather than a list of unreached targets.
    noStatus->Status = nullptr;
    EXPECT_TRUE(DMSTowerViewModel::ElementStates(*noStatus, 0, 0).empty());
}

class DMSTowerSequencesTest : public TowerScreen::DMSTowerScreenTest {
protected:
    // Belongs to the screen's game object, so it is gone once that object is destroyed.
    FocusTargetsSeen* seen = nullptr;
    int ready = 0;
    DomainEventSubscription onReady = DomainEvents::Subscribe<DMSTowerViewModel::TowerViewReadyEvent>(
        [this](const DMSTowerViewModel::TowerViewReadyEvent&) { ++ready; });

    void SetUp() override {
        // The base has to run first, as it creates the screen that the recorder is added to.
        TowerScreen::DMSTowerScreenTest::SetUp();
        seen = &screen->GetGameObject().AddComponent<FocusTargetsSeen>();
        // The tag ties the recorder to the trigger name; with another tag it would record nothing.
        seen->bindingTag = DMSElementTarget::TriggerName;
    }
    // A master cell under the screen, with an animator.
    DMSMasterCellViewModel& Cell(const Ptr<TowerInfoModel>& tower, int32_t tier, int32_t master) {
        // The cell is a child of the screen's object, which is how what the screen sends down
        // reaches it.
        auto& object = world->CreateObject("Master", &screen->GetGameObject());
        object.AddComponent<Engine::UI::Animator>();
        auto& cell = object.AddComponent<DMSMasterCellViewModel>();
        const auto& tierModel = (*tower->Tower->Tiers)[tier];
        // The box takes the master index before the tier index, the reverse of this helper's own
        // parameters. Both are ints, so a swap would compile.
        cell.SetData(Engine::Value::Box(Zidavo::Client::DiceMasters::MasterChallenge(
            (*tierModel->MasterChallenges)[master], master, tier, tierModel, tower)));
        return cell;
    }
};

// Two things make "PayAheadNecessary" true in these cases: a position newly reached with
// animation, even when the entry is open, and an entry that has not opened. The last case has
// neither and expects false. Without animation the start position plays no part: 0, 2 to 1, 1
// gives AlreadyReached, not Reached.
TEST_F(DMSTowerSequencesTest, TheFocusComparesWithTheGamesStartAndSetsTheCurrentMastersPayAhead) {
    // Holds the position at which the running game began, which an animated focus compares with
    // the tower's own.
    auto& states = screen->GetGameObject().AddComponent<Zidavo::Client::DmsTowerStatesParentViewModel>();
    struct Case {
        const char* Name;
        bool Animate;
        int32_t FromTier, FromMaster, ToTier, ToMaster;
        bool CanPlay;
        FocusState Current;
        bool PayAhead;
    };
    const Case cases[] = {
        {"a win", true, 0, 2, 1, 0, true, FocusState::Reached, true},
        {"a loss, the next entry later", true, 1, 1, 1, 0, false, FocusState::Reached, true},
        {"no animation asked", false, 0, 2, 1, 1, false, FocusState::AlreadyReached, true},
        {"no animation asked, playable", false, 0, 2, 1, 1, true, FocusState::AlreadyReached, false},
    };
    int tower = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto info = At({3, 3, 3}, c.ToTier, c.ToMaster);
        info->Tower->Id = "focus-" + std::to_string(++tower);
        if (!c.CanPlay) info->Status->EntryStartTime = clock->Now.AddHours(1);
        auto& cell = Cell(info, c.ToTier, c.ToMaster);
        auto* animator = cell.GetComponent<Engine::UI::Animator>();
        // The flag starts as the opposite of what is expected, so the check below passes only if
        // the screen has written it.
        animator->SetBool(DMSTowerViewModel::PayAheadNecessaryFlag, !c.PayAhead);
        // Has to be set before SetTower, which starts the focus at once, as IsCoreographing shows
        // right after it.
        screen->SetShouldCoreographStatus(c.Animate);
        seen->Seen.clear();
        ready = 0;
        screen->SetTower(info);
        EXPECT_TRUE(screen->IsCoreographing());
        // The game started where the test says (what the board's view sets).
        states.CurrentGameInitialMasterTierIndex = c.FromTier;
        // Written after SetTower yet before any frame has run, which is still early enough: the
        // states do not go out until the third frame.
        states.CurrentGameInitialMasterIndex = c.FromMaster;
        Step(2);
        EXPECT_TRUE(seen->Seen.empty()) << "three frames first";
        Step(1);
        // Three rows and nine masters in one frame; on the frame before there were none.
        ASSERT_EQ(seen->Seen.size(), 12u);
        EXPECT_EQ(Named(StateOf(seen->Seen, c.ToTier, c.ToMaster)), Named(c.Current));
        EXPECT_EQ(animator->GetBool(DMSTowerViewModel::PayAheadNecessaryFlag), c.PayAhead);
        EXPECT_FALSE(screen->IsCoreographing());
        EXPECT_EQ(ready, 0) << "a frame after the last state";
        Step(1);
        EXPECT_EQ(ready, 1);
        // The cell goes before the next case makes its own; otherwise two cells for different
        // towers would listen under the same screen.
        cell.GetGameObject().Destroy();
        Step(1);
    }
    // A refresh while the focus runs starts no second one.
    seen->Seen.clear();
    // Three requests for a focus in the same frame. One run gives 12 states, while a run for each
    // request would give 36.
    screen->Refresh();
    screen->Refresh();
    screen->OnTowerPositionChanged();
    Step(5);
    EXPECT_EQ(seen->Seen.size(), 12u);
}

TEST_F(DMSTowerSequencesTest, TheChallengePressedStopsTheCellsButtonLayerDrawingOnTop) {
    const auto tower = Climb({2});
    screen->SetTower(tower);
    auto& cell = Cell(tower, 0, 0);
    auto& layer = world->CreateObject("Button", &cell.GetGameObject()).AddComponent<Engine::UI::Canvas>();
    // Switched on first, so that finding it off afterwards shows the press did it.
    layer.SetOverrideSorting(true);
    cell._challengeButtonLayer = &layer;
    auto& unset = Cell(tower, 0, 1);  // no layer: nothing to change
    // The call goes to the screen, not to a cell, and has to reach the cells below it, including
    // the one whose layer is null.
    screen->IssueChallenge();
    EXPECT_FALSE(layer.OverrideSorting());
    EXPECT_FALSE(unset._challengeButtonLayer);
}

// Tier 2 of three masters under the screen: the row's own animation, and in
// each master cell an animation and a shown element.
class DMSElementBindingsTest : public DMSTowerSequencesTest {
protected:
    // Plain pointers into objects the world owns; nothing here is freed by the test.
    struct Element {
        Engine::UI::Animator* Animator = nullptr;
        Engine::GameObject* Shown = nullptr;
    };
    Element row;
    // Filled in order, so masters[m] is the cell of master m in the tier with index 2.
    std::vector<Element> masters;

    // Five states get a trigger name. NotYetReached has none, which is why it fires nothing.
    static void Triggers(Zidavo::Client::DMSElementTargetTriggerAnimatorBinding& binding) {
        binding.bindingTag = DMSElementTarget::TriggerName;
        binding.reachedTriggerName = "reached";
        binding.completedTriggerName = "completed";
        binding.alreadyReachedTriggerName = "alreadyReached";
        binding.alreadyCompletedTriggerName = "alreadyCompleted";
        binding.lostTriggerName = "lost";
    }
    // An element that starts hidden and is shown when a matching state arrives. Its binding sits
    // on the element itself, below the row or cell that it belongs to.
    Engine::GameObject* ShownElement(Engine::GameObject& parent) {
        auto& element = world->CreateObject("Shown", &parent);
        element.AddComponent<Zidavo::Client::DMSElementTargetTriggerActiveBinding>().bindingTag = DMSElementTarget::TriggerName;
        return &element;
    }
    void SetUp() override {
        DMSTowerSequencesTest::SetUp();
        // The first two tiers have one master each just to give the tested tier index 2; that
        // tells its states apart from those sent to tier 1.
        const auto tower = At({1, 1, 3}, 2, 0);
        auto& tierObject = world->CreateObject("Tier", &screen->GetGameObject());
        // The index 2 boxed here is the tier number that targets are matched against for this row.
        tierObject.AddComponent<DMSTierViewModel>().SetData(
            Engine::Value::Box(Zidavo::Client::DiceMasters::Tier((*tower->Tower->Tiers)[2], 2, tower)));
        row.Animator = &tierObject.AddComponent<Engine::UI::Animator>();
        Triggers(tierObject.AddComponent<Zidavo::Client::DMSElementTargetTriggerAnimatorBinding>());
        row.Shown = ShownElement(tierObject);
        // The cells are nested inside the row, so an element in a cell has both a master and a
        // tier above it. The checks on row states rely on this nesting.
        auto& list = world->CreateObject("Masters", &tierObject);
        const auto& tierModel = (*tower->Tower->Tiers)[2];
        for (int32_t m = 0; m < 3; ++m) {
            auto& object = world->CreateObject("Master", &list);
            object.AddComponent<DMSMasterCellViewModel>().SetData(Engine::Value::Box(
                Zidavo::Client::DiceMasters::MasterChallenge((*tierModel->MasterChallenges)[m], m, 2, tierModel, tower)));
            Element element;
            element.Animator = &object.AddComponent<Engine::UI::Animator>();
            Triggers(object.AddComponent<Zidavo::Client::DMSElementTargetTriggerAnimatorBinding>());
            element.Shown = ShownElement(object);
            masters.push_back(element);
        }
        Step(1);
    }
    // Raises the trigger straight from the screen, without the focus and its three frames of
    // waiting. Delivery is immediate, so the tests check right after a call without stepping.
    void Send(DMSElementTarget target) {
        screen->RaiseTrigger(DMSElementTarget::TriggerName, Engine::Value::Box(target));
    }
    // The list is a history that keeps growing, not the current state, so an unchanged list proves
    // that nothing fired since the last check.
    static std::vector<std::string> Fired(const Element& element) { return element.Animator->Triggers(); }
};

TEST_F(DMSElementBindingsTest, AStateReachesOnlyItsOwnRowOrCell) {
    using Fires = std::vector<std::string>;
    for (const auto& m : masters) EXPECT_FALSE(m.Shown->ActiveSelf()) << "hidden until a state reaches it";
    // The two kinds of binding match differently. The animator wants its exact tier and master, so
    // the row's state stays out of the cells. The shown elements also accept the state of the row
    // around them, so those in the cells appear too.
    Send({2, -1, FocusState::Completed});
    EXPECT_EQ(Fired(row), Fires{"completed"});
    for (const auto& m : masters) EXPECT_TRUE(Fired(m).empty()) << "the row's state fires in no master cell";
    EXPECT_TRUE(row.Shown->ActiveSelf());
    for (const auto& m : masters) EXPECT_TRUE(m.Shown->ActiveSelf()) << "but shows the row's elements inside them";

    // Hidden again by hand, as the row's state has just shown them; otherwise the next checks
    // could not tell whose state did it.
    for (const auto& m : masters) m.Shown->SetActive(false);
    Send({2, 1, FocusState::Reached});
    EXPECT_EQ(Fired(masters[1]), Fires{"reached"});
    EXPECT_TRUE(Fired(masters[0]).empty());
    EXPECT_TRUE(Fired(masters[2]).empty());
    EXPECT_EQ(Fired(row), Fires{"completed"}) << "a master's state is not the row's";
    EXPECT_TRUE(masters[1].Shown->ActiveSelf());
    EXPECT_FALSE(masters[0].Shown->ActiveSelf());

    Send({2, 0, FocusState::NotYetReached});
    EXPECT_TRUE(Fired(masters[0]).empty()) << "not yet reached fires nothing";
    EXPECT_TRUE(masters[0].Shown->ActiveSelf()) << "and still shows its elements";

    // Both targets name tier 1, one its row and one its master 1. A binding that looked at the
    // master index alone would fire in masters[1].
    Send({1, -1, FocusState::Lost});
    Send({1, 1, FocusState::Lost});
    // A payload of the wrong type, then none at all; both have to be ignored without firing.
    screen->RaiseTrigger(DMSElementTarget::TriggerName, Engine::Value(std::string("not a target")));
    screen->RaiseTrigger(DMSElementTarget::TriggerName);
    EXPECT_EQ(Fired(row), Fires{"completed"}) << "another tier's states and other data reach nothing";
    EXPECT_EQ(Fired(masters[1]), Fires{"reached"});
    for (auto [state, name] : {std::pair{FocusState::AlreadyReached, "alreadyReached"}, {FocusState::AlreadyCompleted, "alreadyCompleted"},
                               {FocusState::Lost, "lost"}}) {
        Send({2, 2, state});
        // Looks at the last entry, since the triggers from earlier rounds of the loop are still in
        // the list.
        EXPECT_EQ(Fired(masters[2]).back(), name);
    }
}

TEST_F(DMSElementBindingsTest, ANewTowerScrollsToTheTopOnceItsElementsAreReady) {
    auto& scrollObject = world->CreateObject("Scroll", &screen->GetGameObject());
    auto& scroll = scrollObject.AddComponent<Engine::UI::ScrollRect>();
    // The handler exists before the tower is set, so it is there to hear the readiness that
    // follows.
    auto& handler = scrollObject.AddComponent<Zidavo::Client::DmsTowerScrollHandler>();
    EXPECT_TRUE(handler.ApplyScrollWhenReady());
    screen->SetTower(At({2, 2}, 1, 0));
    // The focus takes three frames and the readiness one more, so the first scroll is due by frame
    // 4, with one frame to spare.
    Step(5);
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(handler.ApplyScrollWhenReady()) << "scrolled to the top";
    // Moved by hand to a place that another scroll to the top would visibly change.
    scroll.SetVerticalNormalizedPosition(0.0f);
    // A refresh of the same tower runs the focus again and raises readiness a second time, but the
    // handler has already used up its one scroll.
    screen->Refresh();
    Step(5);
    EXPECT_EQ(ready, 2);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4) << "a later readiness leaves the position alone";
}

// The screen on a root view stack, enabled and disabled by the test.
class DMSTowerStartUpTest : public DMSTowerSequencesTest {
protected:
    KivoGUI::RootViewStack* stack = nullptr;
    int timers = 0;
    Engine::Subscription onTimer;

    void SetUp() override {
        DMSTowerSequencesTest::SetUp();
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        onTimer = screen->ListenOnPropertyChanged("ChallengeEndTimer", [this](KivoGUI::PropertyName name, const Engine::Value&) {
            // Notices that carry no property name are not counted.
            if (name) ++timers;
        });
        screen->OnLoaded();
        // Enabling the screen begins the start-up, so it is switched off here and each test picks
        // the moment.
        screen->GetGameObject().SetActive(false);
        Step(1);
    }
    Ptr<TowerInfoModel> Ending() {
        auto tower = At({2, 2}, 0, 0);
        // An end in the future gives ChallengeEndTimer a text; with a past end it gives none.
        tower->Tower->EndDate = clock->Now.AddDays(2);
        return tower;
    }
};

TEST_F(DMSTowerStartUpTest, TheFirstTimerComesASecondAfterAStartFiveFramesAfterTheScreenIsEnabled) {
    screen->SetTower(Ending());
    stack->Push(screen, false, true);
    // Enables the screen just when the push has left it off, so it is enabled once and one
    // start-up runs.
    if (!screen->GetGameObject().ActiveSelf()) screen->GetGameObject().SetActive(true);
    ASSERT_EQ(stack->Current(), screen);
    EXPECT_TRUE(screen->IsLoadingThemeAndCells()) << "the splash while the screen settles";
    // Cleared here so that notices raised while the tower was set and pushed do not count.
    timers = 0;
    // Five frames to the start, then a second (eight frames of 0.125 s).
    Step(12);
    EXPECT_EQ(timers, 0);
    Step(2);
    // The first timer is due on frame 5 + 8 = 13, between the checks at 12 and 14. The next falls
    // on frame 21, within the eight frames that follow.
    EXPECT_EQ(timers, 1);
    Step(8);
    EXPECT_EQ(timers, 2) << "one a second";
    EXPECT_FALSE(screen->IsLoadingThemeAndCells());

    // Enabled again: the timers start over, still one of each.
    screen->GetGameObject().SetActive(false);
    screen->GetGameObject().SetActive(true);
    timers = 0;
    Step(12);
    // A timer surviving from the first start would be due on frame 29. That is the seventh of
    // these twelve, since 22 had run before, and it would make this count 1.
    EXPECT_EQ(timers, 0);
    Step(2);
    EXPECT_EQ(timers, 1);
}

TEST_F(DMSTowerStartUpTest, TheStreakHandOffChangesTheOverlaysDataWhereItStands) {
    using Overlay = Zidavo::Client::DMSPrePostViewModel;
    auto& overlay = world->CreateObject("Overlay").AddComponent<Overlay>();
    overlay.OnLoaded();
    // Begins with another state and another tower, so both have to change for the checks below to
    // pass.
    overlay.SetData(Overlay::DataAtPosition(Overlay::DisplayState::PostLoss, Climb({1}), nullptr));
    int notices = 0;
    // Listens to any property, and from after SetData, so that first change is not counted.
    auto listening = overlay.ListenOnPropertyChanged([&notices](KivoGUI::PropertyName, const Engine::Value&) { ++notices; });
    const auto tower = Ending();
    screen->SetTower(tower);
    stack->Push(screen, false, true);
    if (!screen->GetGameObject().ActiveSelf()) screen->GetGameObject().SetActive(true);
    // The start-up happens on the fifth frame, so eight frames cover it.
    Step(8);
    ASSERT_TRUE(overlay.Data());
    EXPECT_EQ(overlay.Data()->state, Overlay::DisplayState::StreakInfo);
    // Compares pointers: the overlay holds the very tower the screen was given, not an equal one.
    EXPECT_EQ(overlay.Data()->Tower(), tower);
    EXPECT_EQ(notices, 0) << "changed where it stands, not shown again";
}

TEST_F(DMSTowerStartUpTest, AScreenNotOnTopOnlyWaitsAndDropsItsSplash) {
    auto& other = world->CreateObject("Other").AddComponent<KivoGUI::ViewModel>();
    stack->Push(&other, false, true);
    screen->SetTower(Ending());
    seen->Seen.clear();
    // The splash is put up by hand, so finding it gone later shows that the start-up's waits ended
    // and took it down.
    screen->SetIsLoadingThemeAndCells(true);
    // Enabled without being pushed, which leaves the other view on top of the stack.
    screen->GetGameObject().SetActive(true);
    ASSERT_NE(stack->Current(), screen);
    seen->Seen.clear();
    // Forty frames are five seconds. On top, the screen would have raised its timer on frames 13,
    // 21, 29 and 37.
    Step(40);
    EXPECT_EQ(timers, 0) << "no timer";
    EXPECT_FALSE(screen->IsWaitingToStartNUX()) << "no prompt";
    EXPECT_FALSE(screen->IsLoadingThemeAndCells()) << "the waits of the start-up ran";
}

TEST_F(DMSTowerStartUpTest, ThePromptShowsThroughTheTutorialAndAStoppedOneLetsTheNextStart) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsTowerPrompt>());
    // The cast matters: the interface part of the screen may lie at another address than the
    // screen itself, so the pointers are compared as the same type.
    EXPECT_EQ(&CommonServiceFactory::GetService<Zidavo::Client::IDmsTowerPrompt>(),
              static_cast<Zidavo::Client::IDmsTowerPrompt*>(screen));
    // A precondition of the test: a first use already finished would leave no prompt to wait for.
    ASSERT_FALSE(Zidavo::Client::NewUserExperienceManager::HasFinishedDMSTowerNUX());
    screen->SetTower(Ending());
    stack->Push(screen, false, true);
    if (!screen->GetGameObject().ActiveSelf()) screen->GetGameObject().SetActive(true);
    // One frame past the five of the start-up, enough for the prompt's routine to be waiting.
    Step(6);
    EXPECT_TRUE(screen->IsWaitingToStartNUX()) << "waiting for the lobby's scroll";
    // Enabled again while it waits: the waiting routine is stopped, and the next one starts.
    screen->GetGameObject().SetActive(false);
    // Checked without a step: disabling has to clear the waiting mark at once, or the next start
    // would take the prompt as still running.
    EXPECT_FALSE(screen->IsWaitingToStartNUX());
    screen->GetGameObject().SetActive(true);
    Step(6);
    EXPECT_TRUE(screen->IsWaitingToStartNUX());
    EXPECT_FALSE(screen->ShowDMSTowerNUX());
    // The signal the routine waits for. Until it comes, the prompt is pending but not shown.
    screen->FinishedScrollToMe();
    Step(2);
    EXPECT_TRUE(screen->ShowDMSTowerNUX()) << "shown through the tutorial's tower prompt";
    // The message names the current master, which for a tower from Ending is the first one,
    // "Master 1".
    EXPECT_EQ(screen->DMSNUXPopupMessage().find("Master 1") != std::string::npos, true) << screen->DMSNUXPopupMessage();
    // The challenge finishes the tower's first use and hides the prompt.
    screen->IssueDMSChallenge(true, false, false);
    EXPECT_TRUE(Zidavo::Client::NewUserExperienceManager::HasFinishedDMSTowerNUX());
    EXPECT_FALSE(screen->ShowDMSTowerNUX());
    // Leaving the screen ends the routine.
    auto& other = world->CreateObject("Other").AddComponent<KivoGUI::ViewModel>();
    // Hiding the prompt and ending its routine are separate steps; it takes another screen on top
    // to end the routine.
    stack->Push(&other, false, true);
    Step(2);
    EXPECT_FALSE(screen->ShowDMSTowerNUX());
    EXPECT_FALSE(screen->IsWaitingToStartNUX());
}

// The prompt's routine lasts while the tower's help slides are on top of the
// screen, and ends once any other screen is.
TEST_F(DMSTowerStartUpTest, ThePromptOutlastsTheHelpSlidesButNoOtherScreen) {
    screen->SetTower(Ending());
    stack->Push(screen, false, true);
    if (!screen->GetGameObject().ActiveSelf()) screen->GetGameObject().SetActive(true);
    Step(6);
    // Given after the start-up, when the routine is already waiting for it.
    screen->FinishedScrollToMe();
    Step(2);
    ASSERT_TRUE(screen->ShowDMSTowerNUX());
    auto& help = world->CreateObject("Help").AddComponent<Zidavo::Client::DMSHelpScreenViewModel>();
    stack->Push(&help, false, true);
    // Gives a routine that watches the top of the stack three frames in which it could wrongly
    // end.
    Step(3);
    EXPECT_EQ(stack->Current(), &help);
    EXPECT_TRUE(screen->IsWaitingToStartNUX()) << "the help slides keep the prompt";
    stack->Pop(nullptr);
    Step(3);
    EXPECT_TRUE(screen->IsWaitingToStartNUX()) << "back on the screen";
    auto& other = world->CreateObject("Other").AddComponent<KivoGUI::ViewModel>();
    stack->Push(&other, false, true);
    Step(3);
    EXPECT_FALSE(screen->IsWaitingToStartNUX()) << "another screen ends the prompt's routine";
}

TEST_F(DMSTowerStartUpTest, ALinkOpensTheTowerItNamesOrNone) {
    // Raises the event a deep link would cause, with the tower's id in the query, and lets one
    // frame pass for the screen to react.
    auto link = [this](const std::string& id) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = "game";
        e.AbsolutePath = "/DiceMaster/Open";
        e.Query = "?towerid=" + id;
        DomainEvents::Raise(e);
        Step(1);
    };
    // Keeps the given order and shares the tower objects instead of copying them, so the tests can
    // change or compare them afterwards.
    auto reply = [](std::vector<Ptr<TowerInfoModel>> towers) {
        auto r = std::make_shared<TowersResponse>();
        r->Towers = std::make_shared<RecordModel::ArrayOf<Ptr<TowerInfoModel>>>(towers.begin(), towers.end());
        return r;
    };
    link("77");
    EXPECT_EQ(stack->Current(), nullptr) << "an unknown tower opens nothing at once";
    ASSERT_EQ(RequestsTo("towers"), 1) << "the towers are fetched again";
    // This tower has the id "1" from Climb, so the answer holds a tower, but not the one the link
    // asks for.
    auto other = At({2}, 0, 0);
    Answer("towers", reply({other}));
    Step(1);
    EXPECT_EQ(screen->Tower(), nullptr) << "never the first tower held in its place";
    EXPECT_EQ(stack->Current(), nullptr);
    EXPECT_TRUE(log->Has("Deeplink requested for tower that doesn't exist"));

    link("77");
    auto named = At({2}, 0, 0);
    named->Tower->Id = "77";
    // The named tower stands second, so opening whichever comes first would give id "1" and be
    // noticed.
    Answer("towers", reply({other, named}));
    Step(1);
    ASSERT_NE(screen->Tower(), nullptr);
    EXPECT_EQ(screen->Tower()->Tower->Id, std::optional<std::string>("77"));
    EXPECT_EQ(stack->Current(), screen);
    // Forgets the earlier fetches, so the check below sees just what the last link sends.
    sent.clear();
    link("77");
    EXPECT_EQ(RequestsTo("towers"), 0) << "held now: opened at once";
    EXPECT_EQ(stack->Count(), 1) << "and not pushed again";
}

// The season banner: the ladder's title before a season, the running
// season's name, and "HasSeason" raised on each notice of the seasons.
class DMSBannerTest : public CompetitionTest {
protected:
    void SetUp() override {
        CompetitionTest::SetUp();
        // The seasons have their own manager with its own static queue, apart from that of the
        // towers.
        Zidavo::Client::DMSSeasonManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        // With play ready, the manager asks for the seasons by itself; the test finds one request
        // after three frames.
        Zidavo::Client::DMSSeasonManager::SetReadyToPlayTest([] { return true; });
    }
    void TearDown() override {
        // Cleared for the same reason as the tower hooks: the lambda captures this fixture.
        Zidavo::Client::DMSSeasonManager::SetRequestQueue(nullptr);
        Zidavo::Client::DMSSeasonManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    static Ptr<DmsSeasonsResponse> Seasons(std::vector<std::string> names) {
        auto reply = std::make_shared<DmsSeasonsResponse>();
        // The list is created before the loop, so no names give an empty list rather than a null
        // one.
        reply->ActiveSeasons = RecordModel::MakeList<Ptr<DmsSeasonDto>>({});
        for (const auto& name : names) {
            auto season = std::make_shared<DmsSeasonDto>();
            season->Season = std::make_shared<DmsSeasonInfoDto>();
            season->Season->Name = name;
            reply->ActiveSeasons->push_back(season);
        }
        return reply;
    }
};

TEST_F(DMSBannerTest, TheSeasonsNameOrTheLaddersTitle) {
    auto& manager = world->CreateObject("Singletons").AddComponent<Zidavo::Client::DMSSeasonManager>();
    auto& banner = world->CreateObject("Banner").AddComponent<Zidavo::Client::DMSBannerViewModel>();
    std::vector<std::string> raised;
    auto onBanner = banner.ListenOnPropertyChanged("HasSeason", [&raised](KivoGUI::PropertyName name, const Engine::Value& value) {
        // Records the value sent with the notice, in order, which shows both how often it was
        // raised and what it said.
        if (name) raised.push_back(value.As<bool>() ? "season" : "none");
    });
    Step(3);
    // Nothing has been answered yet, so the banner falls back to the fixed title.
    EXPECT_EQ(banner.SeasonName(), "Duzu Rivodu Vevadeve");
    ASSERT_EQ(RequestsTo("dms/me/seasons"), 1);
    Answer("dms/me/seasons", Seasons({"Season of the Cliff"}));
    Step(1);
    EXPECT_EQ(banner.SeasonName(), "Season of the Cliff");
    EXPECT_TRUE(banner.HasActiveSeason());
    // A banner made now knows the season before its first frame.
    auto& late = world->CreateObject("Late banner").AddComponent<Zidavo::Client::DMSBannerViewModel>();
    // Read with no step after the banner was created, so it has to take the season from the
    // manager at once instead of waiting for a notice.
    EXPECT_EQ(late.SeasonName(), "Season of the Cliff");
    // A season without its information: the ladder's title.
    auto bare = Seasons({"x"});
    // The entry stays in the list and loses only its information. The season still counts as
    // active, so the banner raises "season" again although its name falls back to the title.
    bare->ActiveSeasons->front()->Season = nullptr;
    // Asks for a new fetch although seasons are already held; the answer below needs this request.
    manager.UpdateSeasons(true);
    Answer("dms/me/seasons", bare);
    Step(1);
    EXPECT_EQ(banner.SeasonName(), "Duzu Rivodu Vevadeve");
    EXPECT_EQ(raised, (std::vector<std::string>{"season", "season"})) << "raised on each notice of the seasons";
}

}  // namespace TowerSequences
}  // namespace CompetitionTests
