// The climb scrollers over the fixture's column (goal 20, fixed 5/10/15,
// timed 12, padding 0) on the fake clock: placing the column at the old
// score, climbing to the new one while pausing at each milestone passed
// until its popup closes, the goal's prize without a pause, the scores not
// climbed, a climb cut short, and where each version finds its lobby and
// how it orders the cells.
#include "tests/events/TreeClimbClimbFixture.h"

namespace TreeClimbTests {
namespace {

using Zidavo::Client::TreeClimbLobbyScroller;
using Zidavo::Client::TreeClimbLobbyScrollerCommon;
using Zidavo::Client::TreeClimbLobbyScrollerV2;

// Slider positions over the ascending scores 0, 5, 10, 12, 15, 20.
float TreeClimbColumnPosition(int score) {
    // The expected positions come from the same path type the client code uses, so the tests can
    // compare floats exactly. They check where the scroller puts the column, not the mapping
    // itself.
    Zidavo::Client::TreeClimbClimbPath path;
    path.scores = {0, 5, 10, 12, 15, 20};
    path.topScore = 20;
    return path.ToSliderPosition(score);
}

// Drives a scroller by raising the lobby's list callback by hand and stepping frames. Most tests
// go FirstLobby, Climb, then NextPause for each milestone they expect.
class TreeClimbLobbyScrollersTest : public TreeClimbClimbTest {
protected:
    // One entry per ready notice, holding its flag. Tests that count or read the front entry
    // depend on nothing older being left in it.
    std::vector<bool> ready;
    Engine::Subscription onReady;

    void TearDown() override {
        // The listener is dropped first, before the base teardown reaches the scroller it was
        // connected to.
        onReady = {};
        TreeClimbClimbTest::TearDown();
    }
    template <class Scroller>
    Scroller& Place(Scroller& scroller) {
        // Connected before the first frame, so a notice raised as early as that frame would still
        // be recorded.
        onReady = scroller.OnLobbyReadyForDisplay.Connect([this](bool advanced) { ready.push_back(advanced); });
        Step();  // its first frame finds the lobby
        return scroller;
    }
    // The first lobby, its column and its scroller, the manager's score `score`.
    TreeClimbLobbyScroller& FirstLobby(int score) {
        // The tree comes first, then the lobby, then its cells, so all of them exist when Place
        // gives the scroller its first frame.
        StartWith(Tree(score));
        MakeLobby();
        AddTreeColumn();
        return Place(AddScroller<TreeClimbLobbyScroller>());
    }
    // The two scores are free of the manager's own score; only the goal is read from its current
    // tree. Climb(4, 13) on the fixture's tree invokes the callback with 4, 13 and 20.
    void Climb(int from, int to) { lobby->OnListUpdatedCallback.Invoke(from, to, manager->CurrentTreeClimb()->Goal); }
    // Steps until the climb pauses on the popup; the popup's quantity text tells the milestone.
    std::string NextPause(const TreeClimbLobbyScrollerCommon& scroller) {
        // Both conditions are needed: a popup on screen alone would not prove that the scroller is
        // waiting for it. The odd text makes a climb that never pauses fail the caller's
        // comparison readably.
        if (!StepUntil([&] { return PopupShowing() && scroller.ShouldPauseClimb(); })) return "(no pause)";
        // Paused: the slider holds still however long the popup stays.
        const float held = lobby->slider;
        Step(40);
        EXPECT_EQ(lobby->slider, held);
        EXPECT_TRUE(scroller.IsTreeClimbing());
        return popup->QuantityText();
    }
};

TEST_F(TreeClimbLobbyScrollersTest, AClimbPausesAtEachMilestonePassedInTurn) {
    // The manager already has the score the climb ends on, as it would after a finished game.
    TreeClimbLobbyScroller& scroller = FirstLobby(13);
    Climb(4, 13);
    // Two frames are enough to place the column and too few for the climb to move the list, so the
    // position of 4 can be compared exactly.
    Step(2);
    EXPECT_EQ(ready, (std::vector<bool>{true}));
    EXPECT_EQ(list->VerticalNormalizedPosition(), TreeClimbColumnPosition(4)) << "the column placed at the old score";
    EXPECT_FALSE(lobby->VerticalScrolling()) << "the player cannot scroll during the climb";
    EXPECT_TRUE(lobby->scrollingScore);
    EXPECT_FALSE(lobby->hideScore);
    EXPECT_EQ(Count("TreeClimbBeginClimbing"), 1);

    // From 4 to 13 the milestones passed are 5, 10 and 12. Each popup has to be hidden before the
    // next call, or the climb stays where it is.
    EXPECT_EQ(NextPause(scroller), "5");
    popup->HidePopup();
    EXPECT_EQ(NextPause(scroller), "10");
    popup->HidePopup();
    EXPECT_EQ(NextPause(scroller), "2") << "the timed reward at 12 (2 ZizizevEdud)";
    EXPECT_EQ(popup->Type(), Zidavo::Client::TreeClimbRewardType::Timed);
    EXPECT_TRUE(manager->IsTimedRewardClaimed(*manager->GetTimedRewardByScore(12))) << "reached in the climb: seen";
    popup->HidePopup();

    // The checks below describe the finished state, so the test stops here if the climb never
    // ends.
    ASSERT_TRUE(StepUntil([&] { return !scroller.IsTreeClimbing(); }));
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13));
    EXPECT_EQ(lobby->shown.back(), 13);
    // Repeated scores are allowed by this check; a drop from one frame to a later one is not.
    EXPECT_TRUE(std::is_sorted(lobby->shown.begin(), lobby->shown.end())) << "the score only climbs";
    EXPECT_FALSE(lobby->scrollingScore);
    EXPECT_TRUE(lobby->VerticalScrolling());
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);
    // 13 is below the goal of 20, so no prize is due.
    EXPECT_EQ(lobby->prizesShown, 0);
    EXPECT_FALSE(PopupShowing());
}

TEST_F(TreeClimbLobbyScrollersTest, ReachingTheGoalShowsThePrizeWithoutAPause) {
    TreeClimbLobbyScroller& scroller = FirstLobby(20);
    // No milestone lies between 16 and 20, since 15 is below the start. Only the goal is reached.
    Climb(16, 20);
    // The scroller is also not climbing before the climb starts, so the wait needs the ready
    // notice as well or it would end at once.
    ASSERT_TRUE(StepUntil([&] { return !scroller.IsTreeClimbing() && !ready.empty(); }));
    EXPECT_EQ(lobby->prizesShown, 1);
    EXPECT_FALSE(PopupShowing());
    EXPECT_EQ(lobby->slider, 1.0f);
    EXPECT_EQ(lobby->shown.back(), 20);
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);

    // From 14 the climb stops at 15 first, then reaches the prize.
    Climb(14, 20);
    EXPECT_EQ(NextPause(scroller), "15");
    EXPECT_EQ(lobby->prizesShown, 1) << "not before the pause ends";
    popup->HidePopup();
    ASSERT_TRUE(StepUntil([&] { return !scroller.IsTreeClimbing(); }));
    // The count runs on from the first climb: 1 before, 2 now.
    EXPECT_EQ(lobby->prizesShown, 2);
}

TEST_F(TreeClimbLobbyScrollersTest, ScoresNotClimbedPlaceTheColumnAtTheOldScore) {
    struct Case {
        int from, to;
        // The expected flag compares the raw scores: 5 to 25 counts as advanced although 25 is
        // above the goal, and 4 to -1 does not. Neither is climbed.
        bool advanced;
    };
    // The same score, a score down, and bad scores (below 0, above the goal of 20).
    const Case cases[] = {{10, 10, false}, {12, 5, false}, {-3, 5, true}, {5, 25, true}, {25, 30, true}, {4, -1, false}};
    TreeClimbLobbyScroller& scroller = FirstLobby(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ready.clear();
        // Both values are disturbed first, so the checks below show that the scroller wrote them
        // in this case.
        lobby->hideScore = true;
        lobby->slider = 0.5f;
        Climb(c.from, c.to);
        ASSERT_TRUE(StepUntil([&] { return !ready.empty(); }));
        EXPECT_EQ(ready.front(), c.advanced);
        EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(c.from));
        EXPECT_EQ(list->VerticalNormalizedPosition(), TreeClimbColumnPosition(c.from));
        EXPECT_FALSE(lobby->hideScore) << "the score is shown";
        EXPECT_TRUE(lobby->VerticalScrolling());
        // Further frames give a climb that starts late the chance to show itself.
        Step(20);
        EXPECT_FALSE(scroller.IsTreeClimbing());
    }
    // Counted over all the cases together, so none of them began a climb.
    EXPECT_EQ(Count("TreeClimbBeginClimbing"), 0);
}

TEST_F(TreeClimbLobbyScrollersTest, WithoutAPopupToCloseTheClimbDoesNotWait) {
    TreeClimbLobbyScroller& scroller = FirstLobby(13);
    // With nothing stored under the popup's name the scroller has no popup to open, and so none
    // whose closing could end a pause.
    views->SetNamed(Zidavo::Client::TreeClimbRewardInfosViewModel::ViewName, nullptr);
    Climb(4, 13);
    // Waits for the end event, because "not climbing" is already true before the climb begins.
    ASSERT_TRUE(StepUntil([&] { return Count("TreeClimbEndClimbing") == 1; }));
    EXPECT_FALSE(scroller.IsTreeClimbing());
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13));
}

TEST_F(TreeClimbLobbyScrollersTest, APopupTakenOffTheStackWithoutItsNoticeEndsThePauseToo) {
    TreeClimbLobbyScroller& scroller = FirstLobby(13);
    Climb(4, 13);
    EXPECT_EQ(NextPause(scroller), "5");
    stack->Pop(nullptr);  // as the back key does: no "TcRewardInfosClosed"
    EXPECT_EQ(NextPause(scroller), "10");
    popup->HidePopup();
    EXPECT_EQ(NextPause(scroller), "2");
    stack->Pop(nullptr);
    ASSERT_TRUE(StepUntil([&] { return !scroller.IsTreeClimbing(); }));
    EXPECT_EQ(lobby->shown.back(), 13);
    // Of the three popups only the one at 10 was closed through HidePopup. Those at 5 and 12 were
    // popped and sent no notice.
    EXPECT_EQ(Count("TcRewardInfosClosed"), 1);
}

TEST_F(TreeClimbLobbyScrollersTest, LeavingMidClimbRestoresTheSliderAndTheScrolling) {
    TreeClimbLobbyScroller& scroller = FirstLobby(13);
    Climb(4, 13);
    EXPECT_EQ(NextPause(scroller), "5");
    // Switched off while paused at 5, with 10 and 12 still ahead.
    scroller.GetGameObject().SetActive(false);
    EXPECT_FALSE(scroller.IsTreeClimbing());
    EXPECT_FALSE(scroller.ShouldPauseClimb());
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13)) << "the score the player has";
    EXPECT_FALSE(lobby->scrollingScore);
    EXPECT_TRUE(lobby->VerticalScrolling());
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);
    // Closing the popup would let a live climb go on; here it must have no effect.
    popup->HidePopup();
    Step(40);
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13)) << "nothing moves it afterwards";
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);
}

TEST_F(TreeClimbLobbyScrollersTest, ANewListDuringAClimbReplacesIt) {
    TreeClimbLobbyScroller& scroller = FirstLobby(13);
    Climb(4, 13);
    EXPECT_EQ(NextPause(scroller), "5");
    // Equal scores, so the second list only places the column and starts no climb of its own.
    Climb(13, 13);
    // One ready notice came from the climb and one from the list that replaced it.
    ASSERT_TRUE(StepUntil([&] { return ready.size() == 2; }));
    EXPECT_FALSE(scroller.IsTreeClimbing());
    EXPECT_FALSE(scroller.ShouldPauseClimb());
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13));
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);
    popup->HidePopup();
    Step(60);
    EXPECT_FALSE(PopupShowing()) << "the replaced climb pauses nowhere else";
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(13));
    EXPECT_EQ(Count("TreeClimbEndClimbing"), 1);
}

TEST_F(TreeClimbLobbyScrollersTest, TheColumnIsPlacedOnceTwoCellsExist) {
    StartWith(Tree(5));
    MakeLobby();
    // Only the goal's cell exists, although the tree has milestones too: the scroller works from
    // the cells it finds.
    AddCell(CellModel(CellType::EndGoal, 20));
    TreeClimbLobbyScroller& scroller = Place(AddScroller<TreeClimbLobbyScroller>());
    Climb(0, 5);
    Step(30);
    EXPECT_TRUE(ready.empty()) << "one cell alone has no gap to climb along";
    EXPECT_TRUE(lobby->hideScore);
    // Added while the scroller is still waiting. The second cell alone must set the climb going,
    // with no new callback.
    AddCell(CellModel(CellType::Padding, 0));
    ASSERT_TRUE(StepUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(scroller.ScoreList(), (std::vector<int>{0, 20}));
    ASSERT_TRUE(StepUntil([&] { return !scroller.IsTreeClimbing(); }));
    EXPECT_EQ(lobby->shown.back(), 5);
}

TEST_F(TreeClimbLobbyScrollersTest, EachVersionFindsItsLobbyAndOrdersTheCells) {
    StartWith(Tree(10));
    // The second lobby inside its container, cells found in any order.
    auto& containerObject = world->CreateObject("Container");
    auto& container = containerObject.AddComponent<KivoGUI::ViewModel>();
    MakeLobby(&containerObject);
    // The first cell added has score 5 and the goal's comes second, so the order of finding cannot
    // pass for the order of scores.
    for (int score : {5, 20, 0, 12, 10, 15}) AddCell(CellModel(score == 20 ? CellType::EndGoal : CellType::FixedMilestone, score));
    TreeClimbLobbyScrollerV2& second = Place(AddScroller<TreeClimbLobbyScrollerV2>());
    EXPECT_EQ(second.Lobby(), nullptr) << "no container stored yet";
    views->SetNamed(TreeClimbManager::V2LobbyContainerViewName, &container);
    Step();
    ASSERT_EQ(second.Lobby(), lobby) << "looked for until the container is stored";
    Climb(10, 10);
    ASSERT_TRUE(StepUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(second.ScoreList(), (std::vector<int>{0, 5, 10, 12, 15, 20}));
    EXPECT_EQ(lobby->slider, TreeClimbColumnPosition(10));
    EXPECT_EQ(second.ConvertSnowflakeValueToNonLinearSliderPosition(5), TreeClimbColumnPosition(5))
        << "the cell found first is not the top";
    EXPECT_EQ(second.ConvertSnowflakeValueToNonLinearSliderPosition(20), 1.0f);

    // The first lobby's cells come top first: their scores reversed.
    TreeClimbTestLobby& secondLobby = *lobby;
    // The fixture's lobby is now the new one, which is why the second lobby was kept by reference
    // just above.
    MakeLobby();
    // The second lobby's cells are switched off before the new column is added, so that the six
    // scores expected below come from the new cells alone.
    for (auto* cell : cells) cell->GetGameObject().SetActive(false);
    AddTreeColumn();
    TreeClimbLobbyScroller& first = Place(AddScroller<TreeClimbLobbyScroller>());
    ASSERT_EQ(first.Lobby(), lobby);
    EXPECT_NE(first.Lobby(), &secondLobby);
    // The second version left an entry here, which would end the next wait at once.
    ready.clear();
    Climb(10, 10);
    ASSERT_TRUE(StepUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(first.ScoreList(), (std::vector<int>{0, 5, 10, 12, 15, 20}));
}

}  // namespace
}  // namespace TreeClimbTests
