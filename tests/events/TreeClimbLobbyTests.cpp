// The tree-climb lobbies' shared core and the first lobby: the column, the
// showing and its endings, replies after the screen went, the seen mark on
// quitting a climb, the timed reward's countdown, the input block, the link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/dlc/DownloadableContentManager.h"
#include "engine/Reflection.h"
#include "content/textures/TextureManager.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "events/treeclimb/TreeClimbLobbyScrollers.h"
#include "events/treeclimb/TreeClimbVanityDiceRewardInfos.h"
#include "games/lobby/MainMenuServices.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/notify/PropertyNotifier.h"
#include "services/storage/LocalStorage.h"
#include "tests/content/ImageFixtures.h"
#include "tests/events/TreeClimbLobbyFixture.h"

namespace TreeClimbLobbyTests {

using Zidavo::Client::TreeClimbLobbyCellModel;
using CellKind = TreeClimbLobbyCellModel::CellType;
using Method = Zidavo::Client::TreeClimbEntryMethod;

// One expected cell: kind, score, side.
struct TreeClimbLobbyExpectedCell {
    CellKind Kind;
    int Score;
    // Sides alternate down the column from the left at index 0, whatever the kind of cell. In a
    // column of five, 0, 2 and 4 are on the left.
    bool Left;
};

// The rewards keep the order they are given in, so a test can pass them unsorted. Each one's key
// is "f" and its score.
RecordModel::Ptr<TreeClimbTests::TreeClimbDto> TreeClimbLobbyTree(std::vector<int> fixed, int goal) {
    auto tree = std::make_shared<TreeClimbTests::TreeClimbDto>();
    tree->Key = "k1";
    tree->Goal = goal;
    // An empty list rather than none, since the loop below pushes into it and some tests add to it
    // later.
    tree->FixedRewards = RecordModel::MakeList<RecordModel::Ptr<TreeClimbTests::TreeClimbFixedRewardDto>>({});
    for (int score : fixed) tree->FixedRewards->push_back(TreeClimbTests::Fixed("f" + std::to_string(score), score));
    return tree;
}

TEST(TreeClimbLobbyColumn, GoalOnTopMilestonesByDescendingScorePaddingAtTheBottom) {
    struct Case {
        const char* name;
        std::vector<int> fixed;
        std::optional<int> timed;
        int goal;
        std::vector<TreeClimbLobbyExpectedCell> cells;
    };
    // Two cases settle ties. A fixed reward at the goal's 500 takes index 0 and the left side,
    // which moves the goal to the right. At 250 the fixed reward comes before the timed one.
    const std::vector<Case> cases = {
        {"fixed out of order",
         {100, 300, 200},
         std::nullopt,
         500,
         {{CellKind::EndGoal, 500, true}, {CellKind::FixedMilestone, 300, false}, {CellKind::FixedMilestone, 200, true},
          {CellKind::FixedMilestone, 100, false}, {CellKind::Padding, 0, true}}},
        {"a fixed reward at the goal stays above it",
         {100, 500},
         std::nullopt,
         500,
         {{CellKind::FixedMilestone, 500, true}, {CellKind::EndGoal, 500, false}, {CellKind::FixedMilestone, 100, true},
          {CellKind::Padding, 0, false}}},
        {"the active timed reward among them",
         {100, 300},
         250,
         500,
         {{CellKind::EndGoal, 500, true}, {CellKind::FixedMilestone, 300, false}, {CellKind::TimedMilestone, 250, true},
          {CellKind::FixedMilestone, 100, false}, {CellKind::Padding, 0, true}}},
        {"a timed reward of a fixed one's score comes after it",
         {250},
         250,
         500,
         {{CellKind::EndGoal, 500, true}, {CellKind::FixedMilestone, 250, false}, {CellKind::TimedMilestone, 250, true},
          {CellKind::Padding, 0, false}}},
        {"no milestones", {}, std::nullopt, 20, {{CellKind::EndGoal, 20, true}, {CellKind::Padding, 0, false}}},
    };
    for (const auto& c : cases) {
        auto tree = TreeClimbLobbyTree(c.fixed, c.goal);
        RecordModel::Ptr<TreeClimbTests::TreeClimbTimedRewardDto> timed;
        if (c.timed) {
            timed = TreeClimbTests::Timed("t", *c.timed, std::nullopt);
            // The timed reward is both listed in the tree and handed over below as the active one.
            // Without a score in the case, the pointer passed stays null.
            tree->TimedRewards = RecordModel::MakeList<RecordModel::Ptr<TreeClimbTests::TreeClimbTimedRewardDto>>({timed});
        }
        const auto column = Zidavo::Client::TreeClimbLobbyColumn(tree.get(), timed.get(), {});
        // The loop below indexes both lists by the column's length, so unequal sizes must stop the
        // test here.
        ASSERT_EQ(column.size(), c.cells.size()) << c.name;
        for (std::size_t i = 0; i < column.size(); ++i) {
            EXPECT_EQ(column[i].Type, c.cells[i].Kind) << c.name << " at " << i;
            EXPECT_EQ(column[i].Score, c.cells[i].Score) << c.name << " at " << i;
            EXPECT_EQ(column[i].AnchorLeft, c.cells[i].Left) << c.name << " at " << i;
            EXPECT_EQ(column[i].Index, static_cast<int>(i)) << c.name;
        }
    }
}

TEST(TreeClimbLobbyColumn, OrnamentsCycleAndAnEmptyTableGivesZeros) {
    const auto tree = TreeClimbLobbyTree({100, 200, 300}, 500);
    Zidavo::Client::TreeClimbLobbyOrnaments ornaments;
    // Three colours against two positions, so each table has to cycle by its own length. Cell 4
    // gets colour 4 % 3 = 1 and position 4 % 2 = 0, which is 0.25.
    ornaments.Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    ornaments.Positions = {0.25f, 0.75f};
    const auto column = Zidavo::Client::TreeClimbLobbyColumn(tree.get(), nullptr, ornaments);
    const std::vector<int> colours = {0, 1, 2, 0, 1};
    const std::vector<float> positions = {0.25f, 0.75f, 0.25f, 0.75f, 0.25f};
    // The goal, three fixed rewards and the padding.
    ASSERT_EQ(column.size(), 5u);
    for (std::size_t i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i].OrnamentColor, ornaments.Colors[static_cast<std::size_t>(colours[i])]) << i;
        EXPECT_FLOAT_EQ(column[i].CaretPosition, positions[i]) << i;
    }
    // Either table empty: no colour, position 0 (never a division by zero).
    ornaments.Positions.clear();
    for (const auto& cell : Zidavo::Client::TreeClimbLobbyColumn(tree.get(), nullptr, ornaments)) {
        // Only the positions were cleared. The colours still hold three entries, yet the cells get
        // none of them.
        EXPECT_EQ(cell.OrnamentColor, (Engine::Color{0, 0, 0, 0}));
        EXPECT_FLOAT_EQ(cell.CaretPosition, 0.0f);
    }
}

TEST(TreeClimbLobbyColumn, NoTreeNoCellsAndMissingRewardsAreSkipped) {
    // Without a tree there is not even a goal or a padding cell.
    EXPECT_TRUE(Zidavo::Client::TreeClimbLobbyColumn(nullptr, nullptr, {}).empty());
    auto tree = TreeClimbLobbyTree({5}, 20);
    // A null entry in the list must be passed over without taking up a cell.
    tree->FixedRewards->push_back(nullptr);
    EXPECT_EQ(Zidavo::Client::TreeClimbLobbyColumn(tree.get(), nullptr, {}).size(), 3u) << "goal, 5, padding";
    tree->FixedRewards = nullptr;
    EXPECT_EQ(Zidavo::Client::TreeClimbLobbyColumn(tree.get(), nullptr, {}).size(), 2u) << "goal and padding";
}

TEST_F(TreeClimbLobbyTest, ActivationBuildsTheColumnWithItsRewardsAndARebuildGrowsOrShrinksIt) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    EXPECT_EQ(views->GetNamed(Zidavo::Client::TreeClimbManager::LobbyViewName), &lobby);
    // This is read before the lobby is shown. The number of cells is already right: 1 goal, 1
    // padding, 3 fixed and 1 timed make 6.
    ASSERT_EQ(lobby.TreeClimbLobbyCellsData().size(), 6u) << "made empty at creation: goal, padding, 3 fixed, the timed";
    // Show's flag says whether the tree is refreshed before the push. With false the lobby goes on
    // the stack with the tree the manager already has.
    TreeClimbLobbyStart(lobby.Show(Method::Push, false));
    Step(6);
    ASSERT_EQ(stack->Current(), &lobby);
    const auto& cells = lobby.TreeClimbLobbyCellsData();
    const std::vector<std::pair<CellKind, int>> expected = {{CellKind::EndGoal, 20},        {CellKind::FixedMilestone, 15},
                                                            {CellKind::TimedMilestone, 12}, {CellKind::FixedMilestone, 10},
                                                            {CellKind::FixedMilestone, 5},  {CellKind::Padding, 0}};
    // The sizes must agree before the loop reads the expected list by the cells' indexes.
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].Type, expected[i].first) << i;
        EXPECT_EQ(cells[i].Score, expected[i].second) << i;
    }
    EXPECT_FALSE(cells[0].FixedReward) << "the goal has no reward of its score";
    ASSERT_TRUE(cells[1].FixedReward);
    EXPECT_EQ(cells[1].FixedReward->Key, std::optional<std::string>("f15"));
    ASSERT_TRUE(cells[2].TimedReward);
    EXPECT_EQ(cells[2].TimedReward->Key, std::optional<std::string>("t12"));
    // Cell 1 takes entry 1 of the art's colours, the same cycle by index as in the column tests.
    EXPECT_EQ(cells[1].OrnamentColor, art->_treeClimbOrnamentColors[1]);
    EXPECT_EQ(lobby.TreeClimbLobbyCellValues().size(), cells.size()) << "the column's binding gets one box per cell";
    EXPECT_TRUE(lobby.ShouldHideScore()) << "hidden until the scroller shows it";
    // The text is empty because the score is hidden, not because there is none: the player has 4.
    EXPECT_EQ(lobby.PlayerScore(), "");

    // A tree with more milestones grows the list, one with fewer shrinks it.
    auto more = Tree(4);
    // One more fixed reward at 18 makes the six cells seven.
    more->FixedRewards->push_back(TreeClimbTests::Fixed("f18", 18));
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({more}));
    // The list is rebuilt by this call, made once the manager has its new tree from the reply.
    lobby.UpdateList();
    EXPECT_EQ(lobby.TreeClimbLobbyCellsData().size(), 7u);
    auto fewer = Tree(4);
    fewer->FixedRewards = RecordModel::MakeList<RecordModel::Ptr<TreeClimbTests::TreeClimbFixedRewardDto>>({TreeClimbTests::Fixed("f5", 5)});
    // With the timed rewards gone and one fixed reward left, the column is goal, 5 and padding.
    fewer->TimedRewards = nullptr;
    manager->RefreshCurrentTreeClimb();
    Answer("me/tree-climb/k1", Trees({fewer}));
    lobby.UpdateList();
    ASSERT_EQ(lobby.TreeClimbLobbyCellsData().size(), 3u);
    // The last cell's index is checked too, so a shrunk list is numbered from its new length.
    EXPECT_EQ(lobby.TreeClimbLobbyCellsData()[2].Index, 2);
}

TEST_F(TreeClimbLobbyTest, ARefreshingShowAcknowledgesWaitsForTheLobbyThenPushesAndClimbsFromTheAcknowledgedScore) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    std::vector<std::vector<int>> climbs;
    // Records from, to and goal each time the lobby announces its list, which is the call a
    // scroller starts its climb from.
    auto onClimb = lobby.OnListUpdatedCallback.Connect([&](int from, int to, int goal) { climbs.push_back({from, to, goal}); });
    TreeClimbLobbyStart(lobby.Show(Method::Push, true));
    Step();
    // Underway is the only status so far: the busy indicator is up and nothing has ended it.
    EXPECT_EQ(busy, (std::vector<IndeterminateOperation::Status>{IndeterminateOperation::Status::Underway}));
    EXPECT_EQ(stack->Current(), menu) << "nothing pushed before the answers";
    // The acknowledgement's reply carries the tree at 4 and the score 2 acknowledged before, which
    // becomes the start of the climb.
    Acknowledge(Tree(4), 2);
    EXPECT_EQ(lobby.PreviousPlayerSnowflakes(), 2);
    Step(2);
    EXPECT_EQ(stack->Current(), menu) << "still waiting for the refresh after the acknowledgement";
    // Only this second reply, for the tree itself, lets the push happen. The path ends in the
    // tree's key.
    Answer("me/tree-climb/k1", Trees({Tree(4)}));
    Step(8);
    EXPECT_EQ(busy.back(), IndeterminateOperation::Status::Complete);
    EXPECT_EQ(stack->Current(), &lobby);
    ASSERT_FALSE(climbs.empty());
    // Only the last announcement is compared: from the acknowledged 2 to the present 4, with the
    // goal of 20.
    EXPECT_EQ(climbs.back(), (std::vector<int>{2, 4, 20}));
}

TEST_F(TreeClimbLobbyTest, AFailedRefreshEndsTheShowingWithItsAlertAndPushesNothing) {
    struct Case {
        const char* name;
        bool error;
    };
    // Two ways for the refresh to fail: the request itself fails, or it succeeds with an empty
    // list of trees.
    const std::vector<Case> cases = {{"an error", true}, {"no tree", false}};
    StartWith(Tree(4));
    // Both cases use the same lobby, so the second also shows that a failed showing does not keep
    // the next one from starting.
    auto& lobby = FirstLobby();
    for (const auto& c : cases) {
        alerts.clear();
        busy.clear();
        TreeClimbLobbyStart(lobby.Show(Method::Push, true));
        Step();
        // The acknowledgement succeeds in both cases, so the failure can only come from the
        // refresh that follows it.
        Acknowledge(Tree(4), 4);
        Step(2);
        if (c.error) Fail("me/tree-climb/k1");
        else Answer("me/tree-climb/k1", Trees({}));
        Step(8);
        EXPECT_EQ(stack->Current(), menu) << c.name;
        EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"})) << c.name;
        EXPECT_EQ(busy.back(), IndeterminateOperation::Status::Complete) << c.name;
        // The next answer that would have ended the old wait pushes nothing.
        manager->RaisePropertyChanged("TreeClimbLobbyReady");
        Step(4);
        EXPECT_EQ(stack->Current(), menu) << c.name;
        // The next case must answer its own requests, not those left from this one.
        requests.clear();
    }
}

TEST_F(TreeClimbLobbyTest, AShowingWithNothingToAcknowledgeEndsAtOnceWithTheAlert) {
    auto tree = Tree(3);
    // The key becomes the last part of the request's path, as in "me/tree-climb/k1", so a key with
    // a slash in it cannot be used.
    tree->Key = "a/b";
    StartWith(tree);
    auto& lobby = FirstLobby();
    TreeClimbLobbyStart(lobby.Show(Method::Push, true));
    // No reply is given anywhere in this test. A showing that waited for one would still be busy
    // after these frames.
    Step(4);
    EXPECT_TRUE(requests.empty()) << "no request with an unusable key";
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));
    EXPECT_EQ(busy.back(), IndeterminateOperation::Status::Complete);
    EXPECT_EQ(stack->Current(), menu);
}

TEST_F(TreeClimbLobbyTest, RepliesAndNoticesAfterTheScreenWentChangeNothing) {
    StartWith(Tree(3));
    auto& lobby = FirstLobby();
    TreeClimbLobbyStart(lobby.Show(Method::Push, true));
    Step();
    // Destroyed after the request went out and before any reply, which is the moment the test is
    // about.
    lobby.GetGameObject().Destroy();
    Step();
    // Both replies and a notice arrive for a lobby that no longer exists. They may reach the
    // manager but must not push a view.
    Acknowledge(Tree(4), 2);
    Answer("me/tree-climb/k1", Trees({Tree(4)}));
    manager->RaisePropertyChanged("TreeClimbGameStartPending");
    Step(8);
    EXPECT_EQ(stack->Current(), menu);
    // The manager began at 3, so the 4 can only come from the replies.
    EXPECT_EQ(manager->CurrentScore(), 4) << "the manager itself takes its replies";
    EXPECT_EQ(busy.back(), IndeterminateOperation::Status::Complete) << "the busy indicator went with the screen";
}

TEST_F(TreeClimbLobbyTest, SwapPushesOverTheTopViewAndRemovesItOrPopsBackToTheLobby) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    auto& resultsObject = world->CreateObject("Results");
    resultsObject.AddComponent<Engine::UI::RectTransform>();
    // A screen of the tree climb stands for the results screen the lobby replaces.
    auto& results = resultsObject.AddComponent<Zidavo::Client::TreeClimbRewardInfosViewModel>();
    // The stack now holds the menu and the results screen, and the lobby is in neither place.
    stack->Push(&results, false, true);
    Step(12);
    TreeClimbLobbyStart(lobby.Show(Method::Swap, false));
    Step(12);
    EXPECT_EQ(stack->Current(), &lobby);
    EXPECT_FALSE(stack->IsViewInStack(&results)) << "the results screen it replaced is gone";
    EXPECT_TRUE(stack->IsViewInStack(menu));

    // This time the stack is menu, lobby, results. Swapping must go back to the lobby below
    // instead of pushing it a second time.
    stack->Push(&results, false, true);
    Step(12);
    TreeClimbLobbyStart(lobby.Show(Method::Swap, false));
    Step(12);
    EXPECT_EQ(stack->Current(), &lobby) << "already in the stack: popped back to it";
    // The menu and the lobby, so the results screen went and no second lobby entry was made.
    EXPECT_EQ(stack->Count(), 2);
}

TEST_F(TreeClimbLobbyTest, QuittingAClimbThatPassedTheTimedRewardMarksItSeenOnlyThen) {
    struct Case {
        int scoreAtQuit;
        bool marked;
    };
    // The two scores lie on either side of the timed reward at 12: 13 has passed it, 11 has not.
    for (const Case c : {Case{13, true}, Case{11, false}}) {
        // The stored marks are wiped for each case. Otherwise the mark made at 13 would still be
        // there when 11 is checked.
        world->GetPrefs().DeleteAll();
        StartWith(Tree(4));
        auto& lobby = FirstLobby();
        TreeClimbLobbyStart(lobby.Show(Method::Push, false));
        Step(6);
        // If the reward were not available there would be nothing to mark, and the second case
        // would pass for the wrong reason.
        ASSERT_TRUE(lobby.IsTimedRewardAvailable());
        manager->RefreshCurrentTreeClimb();
        // The score rises through a reply after the lobby was shown at 4, so the quit happens with
        // points the player has not yet seen climbed.
        Answer("me/tree-climb/k1", Trees({Tree(c.scoreAtQuit)}));
        requests.clear();
        // There is no scroller here, so the event alone puts the lobby in its climbing state.
        manager->RaiseBeginClimbingEvent();
        lobby.NavigateBack();
        Step(6);
        EXPECT_EQ(world->GetPrefs().HasKey("TreeClimb.TimedRewardSeen.42.t12"), c.marked) << c.scoreAtQuit;
        EXPECT_FALSE(world->GetPrefs().HasKey("t12")) << "never the bare key";
        // Each pass builds its own lobby and manager, so both are destroyed and given a frame to
        // go before the next pass.
        lobby.GetGameObject().Destroy();
        manager->GetGameObject().Destroy();
        Step();
    }
}

TEST_F(TreeClimbLobbyTest, HelpAndTheTimedRewardWaitWhileTheLobbyClimbs) {
    // Stands in for the lessons service and counts only forced checks for this lobby's trigger. A
    // check without force, or for another screen, leaves the count alone.
    struct Lessons final : Zidavo::Client::IMenuLessons {
        int forced = 0;
        void CheckFtue(Duvevoze::Common::ScreenTrigger trigger, bool force) override {
            if (trigger == Duvevoze::Common::ScreenTrigger::TreeClimbLobby && force) ++forced;
        }
        bool IsLessonComplete(Duvevoze::Common::ScreenTrigger, bool) const override { return false; }
        Zidavo::Client::INotifyPropertyChanged& Notifier() override { return notifier; }
        Zidavo::Client::PropertyNotifier notifier;
    } lessons;
    // Registered before the lobby is made, so that it is in place whenever the lobby looks for it.
    CommonServiceFactory::Register<Zidavo::Client::IMenuLessons>(lessons);
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    // Climbing is switched on and off through the manager's events alone. ShowHelp is called once
    // in each state and must count only in the second.
    manager->RaiseBeginClimbingEvent();
    lobby.ShowHelp();
    lobby.GoToTimedReward();
    EXPECT_EQ(lessons.forced, 0);
    EXPECT_TRUE(lobby.IsClimbing());
    manager->RaiseEndClimbingEvent();
    lobby.ShowHelp();
    EXPECT_EQ(lessons.forced, 1) << "the lesson again, even when completed";
    // The service is a local of this test and must leave the factory before it goes out of scope.
    // An ASSERT above this line would return early and skip it, so the checks use EXPECT.
    CommonServiceFactory::Unregister<Zidavo::Client::IMenuLessons>(lessons);
}

TEST_F(TreeClimbLobbyTest, TheTimedRewardCountdownPutsEveryHourInTheHoursPlaceAndStopsAtExpiry) {
    auto tree = Tree(4);
    (*tree->TimedRewards)[0]->Expiration = clock.now.AddHours(26).AddMinutes(30);
    StartWith(tree);
    auto& lobby = FirstLobby();
    TreeClimbLobbyStart(lobby.Show(Method::Push, false));
    Step(6);
    // The expiry is 26 hours and 30 minutes ahead. The hours are not split into a day and 2 hours
    // but stay together as 26.
    EXPECT_EQ(lobby.TimedRewardTimeLeft(), "26h 30m 0s left");
    int raised = 0;
    auto onRaise = lobby.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // The name can be absent, so it is tested before it is compared.
        if (name && *name == "TimedRewardTimeLeft") ++raised;
    });
    Seconds(3);
    // Three seconds should give about three notices. Asking for two leaves room for where the
    // ticks fall within the first second.
    EXPECT_GE(raised, 2);
    // 27 hours more is past the expiry at 26 and a half.
    clock.now = clock.now.AddHours(27);
    // The lobby gets two seconds to notice the expiry and may raise a last change meanwhile. The
    // count is reset only after that.
    Seconds(2);
    raised = 0;
    Seconds(3);
    EXPECT_EQ(raised, 0) << "no countdown past the expiry";
}

TEST_F(TreeClimbLobbyTest, AGameStartBlocksInputExceptInLandscapeAndAFailureUnblocksIt) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    // No landscape test has been set yet by this test, so this first notice goes through the
    // ordinary case, which blocks.
    manager->RaisePropertyChanged("TreeClimbGameStartPending");
    EXPECT_TRUE(lobby.IsBlockingInput());
    manager->RaisePropertyChanged("TreeClimbGameStartFailed");
    EXPECT_FALSE(lobby.IsBlockingInput());
    // Set after the failure has unblocked the lobby, so the false below shows that this second
    // start did not block it.
    TreeClimbTests::TreeClimbManager::SetLandscapeTest([] { return true; });
    manager->RaisePropertyChanged("TreeClimbGameStartPending");
    EXPECT_FALSE(lobby.IsBlockingInput());
}

TEST_F(TreeClimbLobbyTest, TheSliderAndTheClimbingScoreAreWhatTheScrollerDrives) {
    StartWith(Tree(7));
    auto& lobby = FirstLobby();
    // The value must reach the slider widget as well as read back from the lobby.
    lobby.SetSliderValue(0.4f);
    EXPECT_FLOAT_EQ(lobby.SliderValue(), 0.4f);
    EXPECT_FLOAT_EQ(lobby._slider->Value(), 0.4f);
    lobby.SetShouldHideScore(false);
    EXPECT_EQ(lobby.CurrentScore(), 7);
    // The score set next counts only while this is on; with it off the lobby answers with the
    // player's real score.
    lobby.SetScrollingScore(true);
    lobby.SetCurrentScore(5);
    EXPECT_EQ(lobby.CurrentScore(), 5) << "the climb's score while it scrolls";
    // Tests that the text starts with "5". What follows the score is left open.
    EXPECT_EQ(lobby.PlayerScore().rfind("5", 0), 0u);
    lobby.SetScrollingScore(false);
    // The 5 given during the climb is not kept: with scrolling off the lobby returns to the
    // player's 7.
    EXPECT_EQ(lobby.CurrentScore(), 7);
    EXPECT_EQ(lobby.PlayerSnowflakes(), 7);
}

TEST_F(TreeClimbLobbyTest, TheLinkOpensTheFirstLobbyOnlyWhileItIsTheOneInForce) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    // Raises the same event a real link would, with the host and the path given apart.
    const auto link = [](const char* host, const char* path) {
        Zidavo::Client::DeepLinkRequestedEvent e;
        e.Host = host;
        e.AbsolutePath = path;
        DomainEvents::Raise(e);
    };
    // Two links that must miss: the right path with a capital in the host, then the right host
    // with another path.
    link("Game", "/treeclimb/lobby/open");
    link("game", "/treeclimb/lobby/close");
    Step(6);
    EXPECT_EQ(stack->Current(), menu) << "the host is compared exactly, the path is another";
    // With this feature on, the exact link that would open the first lobby must leave the menu on
    // top.
    features.on.insert("TreeClimbV2");
    link("game", "/treeclimb/lobby/open");
    Step(6);
    EXPECT_EQ(stack->Current(), menu) << "the second lobby answers the link then";
    features.on.clear();
    // The path matches whatever its letter case, unlike the host.
    link("game", "/TREECLIMB/Lobby/Open");
    Step(6);
    EXPECT_EQ(stack->Current(), &lobby);
    EXPECT_TRUE(requests.empty()) << "no refresh for a link";
}

TEST_F(TreeClimbLobbyTest, TheLobbysClimbPausesAtEachMilestonePassedUntilItsDetailsClose) {
    // The cells are made by the column's binding from this template, so the test runs the lobby,
    // its column and the scroller together instead of placing cells by hand.
    world->RegisterTemplate("TreeClimbLobbyTestCell", [](Engine::GameObject& cell) {
        cell.SetTag("LobbyCell");
        cell.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1080, 240});
        cell.AddComponent<Zidavo::Client::TreeClimbLobbyCellViewModel>();
    });
    auto& detailsObject = world->CreateObject("Details");
    detailsObject.AddComponent<Engine::UI::RectTransform>();
    auto& details = detailsObject.AddComponent<Zidavo::Client::TreeClimbRewardInfosViewModel>();
    // The loaded notice is sent by hand while the object is still active. Only then is the screen
    // switched off, ready to be opened by the climb.
    detailsObject.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    detailsObject.SetActive(false);
    StartWith(Tree(13));
    auto& lobby = FirstLobby();
    // The content object is needed as the parent of both the cells and the scroller, so the test
    // stops if the lobby has none.
    Engine::GameObject* content = lobby.Scrollrect()->content ? &lobby.Scrollrect()->content->GetGameObject() : nullptr;
    ASSERT_NE(content, nullptr);
    auto& cells = content->AddComponent<KivoGUI::CollectionBinding>();
    // The binding finds its list by this name, and the template name must be the one registered
    // above.
    cells.propertyName = "TreeClimbLobbyCellsData";
    cells.itemTemplate = "TreeClimbLobbyTestCell";
    world->CreateObject("Scroller", content).AddComponent<Zidavo::Client::TreeClimbLobbyScroller>();
    // Showing without a refresh brings no acknowledged score, so the start of the climb is given
    // here. With the player at 13 the climb runs from 4 to 13.
    lobby.SetPreviousPlayerSnowflakes(4);
    TreeClimbLobbyStart(lobby.Show(Method::Push, false));
    std::vector<Zidavo::Client::TreeClimbRewardType> pauses;
    // Room is left for a fourth pause, so an unexpected stop at 15 would be recorded and fail the
    // comparison. The frame limit ends the loop when only three come.
    for (int i = 0; i < 2000 && pauses.size() < 4; ++i) {
        Step();
        // The details must be on top and have finished moving in; closing them halfway is not what
        // this test is about.
        if (stack->Current() == &details && !details.IsTransitioning()) {
            pauses.push_back(details.Type());
            // The player closes the details once they are fully on screen,
            // and the climb goes on once they are fully off it.
            stack->Pop(nullptr);
            // The closing notice is raised only after the screen has moved off, or after 40 frames
            // at most.
            for (int j = 0; j < 40 && details.IsTransitioning(); ++j) Step();
            manager->RaiseRewardInfosClosedEvent();
        }
    }
    using Kind = Zidavo::Client::TreeClimbRewardType;
    EXPECT_EQ(pauses, (std::vector<Kind>{Kind::Fixed, Kind::Fixed, Kind::Timed})) << "5, 10 and the timed 12; not 15";
    // After the last pause the climb still has the stretch from 12 to 13 to go.
    for (int i = 0; i < 400 && lobby.IsClimbing(); ++i) Step();
    EXPECT_FALSE(lobby.IsClimbing());
    EXPECT_EQ(lobby.CurrentScore(), 13);
    EXPECT_FALSE(lobby.ShouldHideScore());
}

TEST_F(TreeClimbLobbyTest, TheGrandPrizeOpensTheVanityDiceScreenOverTheRewardDetails) {
    auto& vanityObject = world->CreateObject("Vanity");
    vanityObject.AddComponent<Engine::UI::RectTransform>();
    auto& vanity = vanityObject.AddComponent<Zidavo::Client::TreeClimbVanityDiceRewardInfosViewModel>();
    // Both screens are prepared the same way: told that they are loaded while active, then
    // switched off until something pushes them.
    vanityObject.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    vanityObject.SetActive(false);
    auto& detailsObject = world->CreateObject("Details");
    detailsObject.AddComponent<Engine::UI::RectTransform>();
    auto& details = detailsObject.AddComponent<Zidavo::Client::TreeClimbRewardInfosViewModel>();
    detailsObject.SendMessage("OnLoaded", {}, Engine::SendMessageOptions::DontRequireReceiver);
    detailsObject.SetActive(false);
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    TreeClimbLobbyStart(lobby.Show(Method::Push, false));
    Step(12);
    // The stack is now menu, lobby, details, so the prize is asked for with the details still on
    // top.
    stack->Push(&details, true, true);
    Step(12);
    lobby.ShowMilestonePrize();
    Step(12);
    EXPECT_EQ(stack->Current(), &vanity);
    EXPECT_FALSE(stack->IsViewInStack(&details)) << "the reward details made way";
    EXPECT_EQ(vanity.Type(), Zidavo::Client::TreeClimbRewardType::Grand);
    // Asking again while the prize is already on top must not push it a second time.
    lobby.ShowMilestonePrize();
    Step(4);
    // The details were replaced rather than covered; otherwise the count would be 4.
    EXPECT_EQ(stack->Count(), 3) << "menu, lobby, the prize once";
}

// Each activation of either lobby loads the signed-in player's medium picture
// into the player's picture; without an address, or with one that cannot be
// read, the picture shown stays.
TEST_F(TreeClimbLobbyTest, BothLobbiesShowTheSignedInPlayersMediumPicture) {
    DiceTests::TestFolder contentFolder;
    const auto content = contentFolder.Create("dice-treeclimb-content");
    // The content folder is pointed at a temporary one, so the picture is read from disk and no
    // request is needed.
    Duvevoze::Client::Services::IOUtility::SetPaths(content.string(), content.string());
    const auto file = content / Zidavo::Client::DownloadableContentManager::RootFolderName / "me" / "medium.png";
    std::filesystem::create_directories(file.parent_path());
    {
        // Four pixels by four, a size the width check below can recognise.
        const auto bytes = ContentTests::MakePng(4, 4);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The manager that loads pictures is given a frame before the lobbies are made.
    world->CreateObject("Textures").AddComponent<Zidavo::Client::TextureManager>();
    Step(1);
    StartWith(Tree(4));
    auto& first = FirstLobby();
    auto& container = Container();
    Zidavo::Client::TreeClimbLobbyBase* second = container.Lobby();
    ASSERT_NE(second, nullptr);
    const std::string url = "file://" + file.string();
    // Loading takes some frames, so this steps until the picture is there, 300 times at most. The
    // qualified call asks for the base class's own picture, whatever a derived lobby may declare
    // under that name.
    const auto pictureOf = [this](Zidavo::Client::TreeClimbLobbyBase& lobby) {
        for (int i = 0; i < 300 && !lobby.ScrollableLobbyViewModelBase::PlayerPicture(); ++i) Step(1);
        return lobby.ScrollableLobbyViewModelBase::PlayerPicture();
    };
    struct Case {
        const char* name;
        std::optional<std::string> picture;
        bool shown;
    };
    // The order matters. The first three cases expect no picture at all, which holds only while
    // none has been loaded, so the one that succeeds comes last.
    const std::vector<Case> cases = {
        {"no address: nothing is loaded", std::nullopt, false},
        {"an empty address: nothing is loaded", std::string(), false},
        {"an unreadable picture keeps the one shown", std::string("file:///no/such/folder/medium.png"), false},
        {"the medium picture", url, true},
    };
    // The second lobby lives in its container: the container's object switches it.
    const std::vector<std::pair<Zidavo::Client::TreeClimbLobbyBase*, Engine::GameObject*>> lobbies = {
        {&first, &first.GetGameObject()}, {second, &container.GetGameObject()}};
    for (const Case& c : cases) {
        user.picture = c.picture;
        for (const auto& [lobby, switched] : lobbies) {
            const std::string name = std::string(c.name) + (lobby == &first ? " (first lobby)" : " (second lobby)");
            // Switching off and on again gives each case a fresh activation, which is what starts
            // the loading.
            switched->SetActive(false);
            Step(1);
            // A new list and listener for each lobby and case, so only the notices of this
            // activation are counted.
            std::vector<std::string> raised;
            auto onRaised = lobby->ListenOnPropertyChanged([&raised](KivoGUI::PropertyName n, const Engine::Value&) { if (n) raised.emplace_back(*n); });
            switched->SetActive(true);
            // Where no picture is expected there is nothing to wait for, so 30 frames pass before
            // the picture is read.
            const auto picture = c.shown ? pictureOf(*lobby) : (Step(30), lobby->ScrollableLobbyViewModelBase::PlayerPicture());
            if (!c.shown) {
                EXPECT_FALSE(picture) << name;
                EXPECT_EQ(std::count(raised.begin(), raised.end(), "PlayerPicture"), 0) << name;
                continue;
            }
            ASSERT_TRUE(picture && picture->texture) << name;
            // The texture is named after the address it was loaded from, which shows that it is
            // the player's picture and not some default.
            EXPECT_EQ(picture->texture->name, url) << name;
            EXPECT_EQ(picture->texture->width, 4) << name;
            EXPECT_GE(std::count(raised.begin(), raised.end(), "PlayerPicture"), 1) << name;
        }
    }
    // Signed out: the picture loaded before stays, nothing new is asked for.
    user.id = std::nullopt;
    first.GetGameObject().SetActive(false);
    Step(1);
    first.GetGameObject().SetActive(true);
    Step(4);
    EXPECT_TRUE(first.ScrollableLobbyViewModelBase::PlayerPicture());
    // The paths were set through a static call and would outlast this test, so they are emptied
    // again.
    Duvevoze::Client::Services::IOUtility::SetPaths("", "");
}


// The scroller and the view write these by name: each name takes a value and
// the lobby reads it back (the progress the service computes ignores a write).
TEST_F(TreeClimbLobbyTest, TheNamesTheScrollerAndTheViewWriteTakeTheirValues) {
    StartWith(Tree(4));
    auto& lobby = FirstLobby();
    TreeClimbLobbyStart(lobby.Show(Method::Push, false));
    Step(6);
    // Writes go through the type's property table, as a caller that knows only the name would make
    // them. An ASSERT here leaves only the lambda, so a missing name is reported and the loop
    // still goes on to its check.
    const auto write = [&lobby](const char* name, Engine::Value value) {
        const Engine::PropertyInfo* property = lobby.GetType().FindProperty(name);
        ASSERT_NE(property, nullptr) << name;
        ASSERT_TRUE(property->CanWrite()) << name;
        property->Set(lobby, std::move(value));
    };
    struct Case {
        const char* name;
        Engine::Value value;
        // Reads the lobby through its ordinary methods after the write, so it shows the effect and
        // not just that the setter ran.
        std::function<bool()> took;
    };
    // The cases run in order on one lobby and build on each other. CurrentScore 7 is seen only
    // because ScrollingScore was switched on before it, and switching that off brings back the
    // player's 4. The last write of 0.9 is ignored: the progress stays at 4 / 20 = 0.2.
    const std::vector<Case> cases = {
        {"ShouldHideScore", Engine::Value(true), [&] { return lobby.ShouldHideScore() && lobby.PlayerScore().empty(); }},
        {"ShouldHideScore", Engine::Value(false), [&] { return !lobby.ShouldHideScore() && !lobby.PlayerScore().empty(); }},
        {"ScrollingScore", Engine::Value(true), [&] { return lobby.ScrollingScore(); }},
        {"CurrentScore", Engine::Value(7), [&] { return lobby.CurrentScore() == 7; }},
        {"ScrollingScore", Engine::Value(false), [&] { return lobby.CurrentScore() == 4; }},
        {"SliderValue", Engine::Value(0.25), [&] { return std::abs(lobby.SliderValue() - 0.25f) < 1e-6f; }},
        {"IsBlockingInput", Engine::Value(true), [&] { return lobby.IsBlockingInput(); }},
        {"IsBlockingInput", Engine::Value(false), [&] { return !lobby.IsBlockingInput(); }},
        {"PreviousPlayerSnowflakes", Engine::Value(3), [&] { return lobby.PreviousPlayerSnowflakes() == 3; }},
        {"PlayerProgression", Engine::Value(0.9), [&] { return std::abs(lobby.PlayerProgression() - 0.2f) < 1e-6f; }},
    };
    for (const Case& c : cases) {
        write(c.name, c.value);
        EXPECT_TRUE(c.took()) << c.name;
    }
}

}  // namespace TreeClimbLobbyTests
