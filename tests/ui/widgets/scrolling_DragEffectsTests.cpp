// Swipe-reveal cells in a vertical list, the drag-distance fade and the
// carousel tilt.
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/scrolling/DragEffects.h"

namespace Zidavo::Client {
namespace {

using Mode = HorizontalElementDrag::ScrollMode;

// Sets the inherited lock flag, so a test can hold a cell open while its list moves.
class LockedCell : public HorizontalElementDrag {
    ENGINE_CLASS(LockedCell, HorizontalElementDrag)
public:
    void Lock(bool on) { _lockScroll = on; }
};

// Nests a canvas, a list, its content, a cell and the front part that slides. Tests call the
// cell's drag handlers directly, in the order Begin, DragStep, End; the settling afterwards needs
// stepped time.
class SwipeCellTest : public WidgetsTest {
protected:
    template <class Cell = HorizontalElementDrag>
    Cell& Build() {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
        Engine::GameObject& listObject = world.CreateObject("List", canvas);
        listObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        list = &listObject.AddComponent<Engine::UI::ScrollRect>();
        // The list moves only up and down, without inertia or limits, so its content's y is
        // exactly the sum of the steps passed on to it.
        list->horizontal = false;
        list->inertia = false;
        list->movementType = Engine::UI::MovementType::Unrestricted;
        Engine::GameObject& content = world.CreateObject("Content", &listObject);
        list->content = &content.AddComponent<Engine::UI::RectTransform>();
        list->content->SetSizeDelta({400, 2000});
        Engine::GameObject& cellObject = world.CreateObject("Cell", &content);
        cellObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 100});
        Engine::GameObject& front = world.CreateObject("Front", &cellObject);
        part = &front.AddComponent<Engine::UI::RectTransform>();
        auto& cell = cellObject.AddComponent<Cell>();
        cell.toScroll = part;
        // The open end lies to the left at -200 and the closed end at 0, so the part travels
        // between these two.
        cell.slideX = -200;
        cell.defaultX = 0;
        this->cell = &cell;
        Step();
        return cell;
    }
    void DragStep(Engine::Vec2 d) {
        Engine::UI::PointerEventData e;
        e.delta = d;
        cell->OnDrag(e);
    }
    void Begin() {
        Engine::UI::PointerEventData e;
        cell->OnBeginDrag(e);
    }
    void End() {
        Engine::UI::PointerEventData e;
        cell->OnEndDrag(e);
    }
    float X() const { return part->AnchoredPosition().x; }
    void Reset() {
        // Takes the whole tree with it. The list, part and cell pointers are stale until the next
        // Build.
        canvas->Destroy();
        Step();
    }
    void Open() {
        Begin();
        DragStep({-200, 0});
        End();
        // 0.3 seconds is longer than the quarter-second settle. A failed ASSERT returns from this
        // helper only, and the calling test goes on.
        StepSeconds(0.3, 1.0f / 60);
        ASSERT_EQ(X(), -200.0f);
    }

    Engine::GameObject* canvas = nullptr;
    Engine::UI::ScrollRect* list = nullptr;
    Engine::UI::RectTransform* part = nullptr;
    HorizontalElementDrag* cell = nullptr;
};

TEST_F(SwipeCellTest, TheFirstStepDecidesBetweenScrollingAndSwiping) {
    struct Row {
        std::vector<Engine::Vec2> steps;
        Mode mode;
        float cellX;
        float listY;
    };
    // The cut lies between the two directions tested, 3/5 and 4/5 of the step's length across. The
    // last two columns are the part's x and the content's y after all the steps, read before the
    // release.
    const Row rows[] = {
        {{{3, 4}}, Mode::Vertical, 0, 4},        // |n.x| 0.6: the list scrolls
        {{{4, 3}}, Mode::Hor, 0, 0},             // 0.8: the cell swipes (closed is its right end)
        {{{-4, 3}}, Mode::Hor, -4, 0},
        {{{0, 0}, {-4, 3}}, Mode::Hor, -4, 0},   // a zero step decides nothing
        {{{0, 0}}, Mode::None, 0, 0},
        {{{-4, 3}, {0, 50}}, Mode::Hor, -4, 0},  // once decided, the drag stays a swipe
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.steps));
        Build();
        Begin();
        for (Engine::Vec2 s : r.steps) DragStep(s);
        EXPECT_EQ(cell->Mode(), r.mode);
        // A zero step has no direction, and normalising it would divide 0 by 0 and spread NaN into
        // the position.
        EXPECT_FALSE(std::isnan(X()));
        EXPECT_EQ(X(), r.cellX);
        EXPECT_EQ(list->content->AnchoredPosition().y, r.listY);
        End();
        EXPECT_EQ(cell->Mode(), Mode::None);
        Reset();
    }
}

// A cell outside any list: its vertical drags reach nothing and move nothing,
// and it still swipes open and settles.
TEST_F(SwipeCellTest, WithoutAListACellStillSwipes) {
    canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::GameObject& cellObject = world.CreateObject("Cell", canvas);
    cellObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 100});
    part = &world.CreateObject("Front", &cellObject).AddComponent<Engine::UI::RectTransform>();
    cell = &cellObject.AddComponent<HorizontalElementDrag>();
    cell->toScroll = part;
    cell->slideX = -200;
    cell->defaultX = 0;
    Step();
    Begin();
    DragStep({3, 4});
    DragStep({0, 40});
    EXPECT_EQ(cell->Mode(), Mode::Vertical);
    EXPECT_EQ(X(), 0.0f);
    End();
    // A new drag decides afresh, so the vertical choice of the last one does not carry over.
    Begin();
    DragStep({-150, 0});
    EXPECT_EQ(cell->Mode(), Mode::Hor);
    EXPECT_EQ(X(), -150.0f);
    End();
    StepSeconds(0.3, 1.0f / 60);
    EXPECT_EQ(X(), -200.0f) << "released nearer the open end";
    EXPECT_FALSE(cell->ListensToTheList()) << "no list to listen to";
}

TEST_F(SwipeCellTest, AReleaseSettlesAtTheNearerEndInAQuarterSecond) {
    struct Row {
        float releasedAt, settlesAt;
    };
    // The halfway point is -100. A release at -120 opens, at -80 closes, and exactly at -100
    // closes as well. A drag to -250 stops at -200, so that cell is already open.
    const Row rows[] = {{-120, -200}, {-100, 0}, {-80, 0}, {-250, -200}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.releasedAt);
        Build();
        Begin();
        DragStep({r.releasedAt, 0});
        End();
        const float from = std::max(r.releasedAt, -200.0f);
        // Eight frames of 1/64 make exactly 0.125 seconds, with no rounding, so the motion can be
        // checked at its midpoint: from -120 toward -200 it has to be at -160.
        StepSeconds(0.125, 1.0f / 64);
        EXPECT_NEAR(X(), from + (r.settlesAt - from) * 0.5f, 1e-3);
        StepSeconds(0.125, 1.0f / 64);
        EXPECT_NEAR(X(), r.settlesAt, 1e-3);
        EXPECT_EQ(cell->IsDragged(), r.settlesAt != 0);
        Reset();
    }
}

TEST_F(SwipeCellTest, AnOpenCellClosesWhenTheListScrollsAClosedOneDoesNotListen) {
    Build();
    EXPECT_FALSE(cell->ListensToTheList());
    Open();
    EXPECT_TRUE(cell->ListensToTheList());
    list->SetVerticalNormalizedPosition(0.2f);  // the list moves
    StepSeconds(0.25, 1.0f / 64);
    EXPECT_NEAR(X(), 0.0f, 1e-3);
    // One more frame passes before the closed cell has to have stopped listening.
    Step();
    EXPECT_FALSE(cell->ListensToTheList());
}

TEST_F(SwipeCellTest, ALockedCellStaysOpenWhileTheListScrolls) {
    auto& locked = Build<LockedCell>();
    locked.Lock(true);
    Open();
    list->SetVerticalNormalizedPosition(0.2f);  // the list moves
    StepSeconds(0.5, 1.0f / 64);
    EXPECT_EQ(X(), -200.0f);
    // The lock holds against the list, not against this call from code, which still closes the
    // cell.
    locked.SetDragged(true);  // closed from code
    StepSeconds(0.3, 1.0f / 64);
    EXPECT_EQ(X(), 0.0f);
}

class CarouselTiltTest : public WidgetsTest {};

TEST_F(CarouselTiltTest, TheTiltFollowsTheDistanceFromTheLensCentreUpTo88Degrees) {
    world.GetScreen().SetSize(1000, 2000);
    Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
    Engine::GameObject& lens = world.CreateObject("Lens", &canvas);
    lens.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 100});
    // The row has the size and centre of the lens, so an item's x is its distance from the lens
    // centre.
    Engine::GameObject& row = world.CreateObject("Row", &lens);
    row.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 100});
    // The tilt is half a degree per unit: 100 gives 50 and 30 gives 15. At -200 it would be -100,
    // so it is held at -88.
    const float offsets[] = {0, 100, -200, 30};
    const float angles[] = {0, 50, -88, 15};
    std::vector<Engine::GameObject*> objects;
    for (float x : offsets) {
        Engine::GameObject& item = world.CreateObject("Item", &row);
        auto& r = item.AddComponent<Engine::UI::RectTransform>();
        r.SetSizeDelta({50, 50});
        r.SetAnchoredPosition({x, 0});
        item.AddComponent<CarouselItem>();
        objects.push_back(&item);
    }
    Step();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Engine::EulerAngles a = objects[i]->GetTransform().LocalEulerAngles();
        EXPECT_FLOAT_EQ(a.y, angles[i]) << offsets[i];
        EXPECT_EQ(a.x, 0.0f);
        EXPECT_EQ(a.z, 0.0f);
    }
}

// Places the faded object at a given point with one target at x = 100 and one at x = -100, and
// records each announced target in order.
class DragFadeTest : public WidgetsTest {
protected:
    ChangeAlphaWithDragDistance& Build(Engine::Vec2 at) {
        world.GetScreen().SetSize(1000, 2000);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        faded = &world.CreateObject("Faded", &canvas);
        faded->AddComponent<Engine::UI::RectTransform>();
        faded->GetTransform().SetPosition(at);
        group = &faded->AddComponent<Engine::UI::CanvasGroup>();
        auto& f = faded->AddComponent<ChangeAlphaWithDragDistance>();
        f.ChangeAlphaWhenNotDragging = true;
        for (Engine::Vec2 p : {Engine::Vec2{100, 0}, Engine::Vec2{-100, 0}}) {
            Engine::GameObject& t = world.CreateObject("Target", &canvas);
            t.GetTransform().SetPosition(p);
            targets.push_back(&t);
        }
        sub = f.OnClosestTargetDidChange.Connect([this](Engine::GameObject* t) { announced.push_back(t); });
        return f;
    }
    Engine::GameObject* faded = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    std::vector<Engine::GameObject*> targets;
    std::vector<Engine::GameObject*> announced;
    Engine::Subscription sub;
};

TEST_F(DragFadeTest, TheAlphaGrowsTowardTheNearestTargetWhichIsAnnouncedOnChange) {
    auto& f = Build({60, 0});
    // The fade runs from 0 at this point to 1 at the target. At x = 60 the nearer target is 40
    // away out of 100, so the alpha is 1 - 0.4 = 0.6; at -75 the other is 25 away, which gives
    // 0.75.
    f.MaxDistance = {0, 0};
    f.Targets = {targets[0], targets[1]};
    Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.6f);  // 40 of 100 left to go
    faded->GetTransform().SetPosition({-75, 0});
    Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
    // A frame without movement must not announce the same target again.
    Step();
    EXPECT_EQ(announced, (std::vector<Engine::GameObject*>{targets[0], targets[1]}));
}

TEST_F(DragFadeTest, AStartPointOnTheTargetAndEmptyEntriesAreHarmless) {
    auto& f = Build({50, 0});
    f.MaxDistance = {100, 0};  // on the target: the fade would divide by zero
    // The empty entry comes first, so the search has to skip it to find the real target.
    f.Targets = {nullptr, targets[0]};
    Step();
    EXPECT_EQ(f.ClosestTarget(), targets[0]);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(std::isnan(f.CurrentAlpha()));
}

TEST_F(DragFadeTest, WithoutADragOrTheNotDraggingSwitchTheAlphaDropsToZero) {
    auto& f = Build({60, 0});
    f.Targets = {targets[0]};
    Step();
    // Without a visible alpha first, the drop to zero would prove nothing.
    ASSERT_GT(group->Alpha(), 0.0f);
    f.ChangeAlphaWhenNotDragging = false;
    Step(1.0f / 60, 3);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(f.CurrentAlpha(), 0.0f);
}

}  // namespace
}  // namespace Zidavo::Client
