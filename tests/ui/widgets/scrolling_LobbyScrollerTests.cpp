// The lobby climb over a test lobby of tagged "LobbyCell" cells, 100 world
// units apart (cell i at height -100 i), on the fake clock.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;

struct TestCell : ScrollableLobbyCellModel {};

class TestLobbyViewModel : public ScrollableLobbyViewModel<TestCell> {
    ENGINE_CLASS(TestLobbyViewModel, ScrollableLobbyViewModelBase)
};

// Index and IsMe answer from plain fields, so AddCells can decide which cell belongs to the
// player.
class TestCellViewModel : public ScrollableLobbyCellViewModel {
    ENGINE_CLASS(TestCellViewModel, ScrollableLobbyCellViewModel)
public:
    int index = 0;
    bool me = false;
    int Index() const override { return index; }
    bool IsMe() const override { return me; }
};

using TestScrollerBase = LobbyScroller<TestLobbyViewModel, TestCellViewModel, TestCell>;
class TestScroller : public TestScrollerBase {
    ENGINE_CLASS(TestScroller, TestScrollerBase)
public:
    // The lobby has to be set before Setup runs. Calling both here lets the fixture connect the
    // scroller to its own lobby.
    void Use(TestLobbyViewModel& lobby) {
        _lobby = &lobby;
        Setup();
    }
};

class LobbyScrollerTest : public WidgetsTest {
protected:
    // The list is 400 high over content 2000 high, so there is room to scroll. Sideways movement
    // and inertia are off, which leaves the vertical position to the scroller. The lobby gets its
    // scroll rect before the scroller is given the lobby.
    LobbyScrollerTest() {
        world.GetScreen().SetSize(1000, 2000);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        Engine::GameObject& listObject = world.CreateObject("List", &canvas);
        listObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        list = &listObject.AddComponent<Engine::UI::ScrollRect>();
        list->horizontal = false;
        list->inertia = false;
        content = &world.CreateObject("Content", &listObject);
        list->content = &content->AddComponent<Engine::UI::RectTransform>();
        list->content->SetSizeDelta({400, 2000});
        lobby = &canvas.AddComponent<TestLobbyViewModel>();
        lobby->_scrollrect = list;
        Engine::GameObject& marker = world.CreateObject("Marker", &canvas);
        scroller = &marker.AddComponent<TestScroller>();
        scroller->Use(*lobby);
        readyHandle = scroller->OnLobbyReadyForDisplay.Connect([this](bool a) { ready.push_back(a); });
        events = DomainEvents::Subscribe<LobbyScrollingEvent>(
            [this](const LobbyScrollingEvent& e) { climbing.push_back(e.IsClimbing); });
    }
    // The player sources are shared by the whole process, so a source set by one test would
    // otherwise still answer in the next.
    ~LobbyScrollerTest() override { LobbyPlayerSources::Reset(); }

    // Adds cells for the half-open range from `from` up to but not including `to`. The cell whose
    // index equals `me` is the player's; if none does, no cell is. The glue must stay the first
    // child, because Glue() looks it up there.
    void AddCells(int from, int to, int me) {
        for (int i = from; i < to; ++i) {
            Engine::GameObject& g = world.CreateObject("Cell", &world.CreateObject("Holder"));
            g.SetTag("LobbyCell");
            g.GetTransform().SetPosition({0, -100.0f * static_cast<float>(i)});
            auto& vm = g.AddComponent<TestCellViewModel>();
            vm.index = i;
            vm.me = i == me;
            cells.push_back(&vm);
            Engine::GameObject& glue = world.CreateObject("GlueBelowClouds", &g);
            glue.AddComponent<LobbyGlueElement>();
        }
    }
    float MarkerY() const { return scroller->GetTransform().Position().y; }
    // Gives null for an index that was never added, so a test that uses the result directly has to
    // add that cell first.
    LobbyGlueElement* Glue(int i) const {
        for (TestCellViewModel* c : cells)
            if (c->index == i) return c->GetGameObject().Child(0)->GetComponent<LobbyGlueElement>();
        return nullptr;
    }
    // Frames of 1/60 s until the climb has ended (at most `limit`).
    int ClimbFrames(int limit = 5000) {
        // The limit keeps a climb that never ends from hanging the test; 5000 frames are about 83
        // s of fake time.
        int n = 0;
        while (scroller->IsClimbing() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    Engine::UI::ScrollRect* list = nullptr;
    Engine::GameObject* content = nullptr;
    TestLobbyViewModel* lobby = nullptr;
    TestScroller* scroller = nullptr;
    std::vector<TestCellViewModel*> cells;
    std::vector<bool> ready;
    std::vector<bool> climbing;
    // Both handles are declared after the vectors, so C++ destroys them before the vectors their
    // callbacks write into.
    Engine::Subscription readyHandle;
    Duvevoze::Client::Services::DomainEventSubscription events;
};

TEST_F(LobbyScrollerTest, AnAdvanceShowsTheOldPlaceThenClimbsToTheNewCell) {
    AddCells(0, 20, 3);
    Step();
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    StepSeconds(0.1, 1.0f / 60);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.6f, 1e-4);  // 1 - 8/20
    EXPECT_FALSE(list->vertical);
    EXPECT_EQ(MarkerY(), -700.0f);
    EXPECT_EQ(climbing, (std::vector<bool>{true}));
    EXPECT_EQ(ready, (std::vector<bool>{true}));
    // The glue of the cell being climbed to is off during the climb and on again once it ends.
    EXPECT_FALSE(Glue(3)->IsEnabled());
    StepSeconds(0.95, 1.0f / 60);
    EXPECT_EQ(MarkerY(), -700.0f);  // still waiting out the delay
    ClimbFrames();
    // Near the goal each frame covers two thirds of what is left, so the marker closes in without
    // landing exactly, hence the tolerance.
    EXPECT_NEAR(MarkerY(), -300.0f, 0.06f);
    EXPECT_EQ(climbing, (std::vector<bool>{true, false}));
    EXPECT_TRUE(list->vertical);
    EXPECT_TRUE(Glue(3)->IsEnabled());
}

TEST_F(LobbyScrollerTest, NoClimbWhenThePlayerFellBackOrHadNoPlace) {
    struct Row {
        int oldIndex, newIndex;
        float position;
        bool advanced;
    };
    // The positions fit 1 - (larger index + 1) / 20, held at 0 or above: 3 to 7 gives 1 - 8/20 =
    // 0.6, and an index of 25 would give -0.3 and becomes 0. An old index of -1 means no earlier
    // place. The last row is an advance, so ready reports true, but there is no cell 25 to start
    // from and so no climb.
    const Row rows[] = {{3, 7, 0.6f, false}, {-1, 3, 0.8f, false}, {-1, 25, 0.0f, false}, {7, 20, 0.0f, false},
                        {25, 3, 0.0f, true}};
    AddCells(0, 20, 3);
    Step();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.oldIndex << " -> " << r.newIndex);
        ready.clear();
        // Switched off by hand, so the check below proves that the scroller turns it on again.
        list->vertical = false;
        lobby->OnListUpdatedCallback.Invoke(r.oldIndex, r.newIndex, 20);
        StepSeconds(0.2, 1.0f / 60);
        EXPECT_NEAR(list->VerticalNormalizedPosition(), r.position, 1e-4);
        EXPECT_TRUE(list->vertical);
        EXPECT_FALSE(scroller->IsClimbing());
        EXPECT_EQ(ready, (std::vector<bool>{r.advanced}));
    }
    EXPECT_TRUE(climbing.empty());
}

TEST_F(LobbyScrollerTest, TheClimbSpeedIsPerFrame) {
    const LobbyClimb c;
    struct Row {
        float d, velocity, limit, expected;
    };
    // Speed grows by 0.35 a frame up to 0.3 times the limit: 2.8 + 0.35 = 3.15 is cut to 3.0 when
    // the limit is 10. Close to the goal, distance / 1.5 takes over: 0.3 / 1.5 = 0.2.
    const Row rows[] = {
        {1000, 0.0f, 1, 0.3f},    // +0.35, limited to 0.3
        {1000, 0.3f, 10, 0.65f},  // the list at its end: ten times the limit
        {1000, 2.8f, 10, 3.0f},
        {100, 0.3f, 1, 0.3f},     // 100 / 1.5 within 150, still limited
        {0.3f, 0.3f, 1, 0.2f},    // two thirds of what is left
        {-5, 0.3f, 1, 0.0f},      // never down
    };
    for (const Row& r : rows) EXPECT_NEAR(c.Step(r.d, r.velocity, r.limit), r.expected, 1e-6) << r.d;
    // The limit is passed in and changed by ScrollList: it stays 1 while the list can still move
    // and becomes 10 once the list is at its top, and that value is the one Step takes as its
    // third argument.
    float limit = 1.0f;
    EXPECT_NEAR(c.ScrollList(0.5f, 0.3f, limit), 0.5018f, 1e-6);
    EXPECT_EQ(limit, 1.0f);
    EXPECT_EQ(c.ScrollList(1.0f, 0.3f, limit), 1.0f);
    EXPECT_EQ(limit, 10.0f);
    EXPECT_FLOAT_EQ(LobbyClimb::StartPosition(7, 3, 20), 0.6f);
    EXPECT_EQ(LobbyClimb::StartPosition(-1, 25, 20), 0.0f);  // not below the list's bottom
}

TEST_F(LobbyScrollerTest, AGoalBelowTheMarkerEndsTheClimbAfterTheDelayWithoutMoving) {
    AddCells(0, 20, 3);
    Step();
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    StepSeconds(0.1, 1.0f / 60);
    ASSERT_TRUE(scroller->IsClimbing());
    // The marker is moved during the delay, so the distance is negative when the climb would
    // start, and a negative distance gives a step of 0.
    scroller->GetTransform().SetPosition({0, 0});  // above cell 3
    StepSeconds(1.0, 1.0f / 60);
    Step(1.0f / 60, 2);
    EXPECT_FALSE(scroller->IsClimbing());
    EXPECT_EQ(MarkerY(), 0.0f);
    EXPECT_EQ(climbing, (std::vector<bool>{true, false}));
}

TEST_F(LobbyScrollerTest, TwoRebuildsInQuickSuccessionRunOneClimb) {
    AddCells(0, 20, 3);
    Step();
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    StepSeconds(0.1, 1.0f / 60);
    EXPECT_EQ(climbing, (std::vector<bool>{true}));
    StepSeconds(1.5, 1.0f / 60);  // climbing
    ASSERT_TRUE(scroller->IsClimbing());
    lobby->OnListUpdatedCallback.Invoke(9, 3, 20);  // a rebuild mid-climb stops it first
    StepSeconds(0.1, 1.0f / 60);
    EXPECT_EQ(MarkerY(), -900.0f);
    ClimbFrames();
    EXPECT_NEAR(MarkerY(), -300.0f, 0.06f);
    // The climb that was cut short sends no closing false; the second true comes from its
    // replacement, and the single false from that one's end.
    EXPECT_EQ(climbing, (std::vector<bool>{true, true, false}));
}

TEST_F(LobbyScrollerTest, MissingCellsPositionOnlyAndLateCellsAreWaitedFor) {
    const float start = MarkerY();
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    StepSeconds(0.5, 1.0f / 60);  // no cells yet: looked for every 0.1 s
    EXPECT_TRUE(ready.empty());
    AddCells(0, 5, 3);  // the start cell 7 is not among them
    StepSeconds(0.2, 1.0f / 60);
    // Ready is announced as soon as cells exist, even though the start cell is missing and only
    // the list can be placed.
    EXPECT_EQ(ready, (std::vector<bool>{true}));
    EXPECT_FALSE(scroller->IsClimbing());
    EXPECT_TRUE(list->vertical);
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.6f, 1e-4);
    EXPECT_EQ(MarkerY(), start);
    EXPECT_TRUE(Glue(3)->IsEnabled());
    lobby->OnListUpdatedCallback.Invoke(4, 12, 20);  // the player's cell missing
    StepSeconds(0.2, 1.0f / 60);
    EXPECT_FALSE(scroller->IsClimbing());
    EXPECT_TRUE(climbing.empty());
}

TEST_F(LobbyScrollerTest, DisablingTheScrollerStopsTheClimbAndRestoresTheGlue) {
    AddCells(0, 20, 3);
    Step();
    lobby->OnListUpdatedCallback.Invoke(7, 3, 20);
    StepSeconds(1.5, 1.0f / 60);
    ASSERT_TRUE(scroller->IsClimbing());
    scroller->SetEnabled(false);
    // No frame is stepped after disabling, so the climb must stop and the glue return within the
    // call. No closing event is sent.
    EXPECT_FALSE(scroller->IsClimbing());
    EXPECT_TRUE(Glue(3)->IsEnabled());
    EXPECT_EQ(climbing, (std::vector<bool>{true}));
}

TEST_F(LobbyScrollerTest, WithoutSourcesThereIsNoNameNoPictureAndNoFrame) {
    lobby->GetBaseServices();
    EXPECT_EQ(lobby->PlayerName(), "");
    EXPECT_EQ(lobby->PlayerPicture(), nullptr);
    EXPECT_EQ(lobby->PlayerVanityFrame(), nullptr);
    // The source is set after GetBaseServices and still counts, so the name is asked for when it
    // is needed.
    LobbyPlayerSources::Player() = [] { return LobbyPlayer{42, "Ada"}; };
    EXPECT_EQ(lobby->PlayerName(), "Ada");
}

}  // namespace
}  // namespace Zidavo::Client
