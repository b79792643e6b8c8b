/*
 * Checks which handlers hear of pointer input, layout requests and scrolling, and in what order.
 * The fixture sets up a screen, a root canvas and an event system, and the pointer test feeds it
 * one mouse state for each stepped frame. Small components write their calls as words into a log,
 * so both order and repeats can be compared. Layout requests are queued for a world and run when
 * that world steps, while the scroll controls are called directly and need no step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/controls/LayoutPasses.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"
#include "tests/support/QuietWorld.h"

namespace Engine::UI {
namespace {

class InputHandlersTest : public ::testing::Test {
protected:
    InputHandlersTest() : world(DiceTests::QuietWorld()) {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Canvas::CreateRoot(world, "Canvas");
        world.CreateObject("Events").AddComponent<EventSystem>();
    }
    // Sets the mouse state and steps one frame, so each call is one frame of input. The button is
    // given as a state, not an event: a press is a call with it down that follows a call with it
    // up. The wheel is left alone when it is zero, so such a call adds no scrolling.
    void Mouse(Vec2 at, bool down, Vec2 wheel = {}) {
        Input& in = world.GetInput();
        in.SetMousePresent(true);
        in.SetMousePosition(at);
        in.SetMouseButton(0, down);
        if (wheel.x != 0 || wheel.y != 0) in.SetMouseScrollDelta(wheel);
        world.Step(1.0f / 60);
    }
    World world;
    GameObject* canvas = nullptr;
};

// Notes the handlers in the order they are called. Setting the flag makes it switch off the drag
// threshold when a possible drag is announced, before any movement is judged.
struct DragRecorder : Component, IInitializePotentialDragHandler, IDragHandler, IBeginDragHandler, IScrollHandler {
    ENGINE_CLASS(DragRecorder, Component)
public:
    std::vector<std::string> log;
    bool noThreshold = false;
    Vec2 lastWheel;
    void OnInitializePotentialDrag(PointerEventData& e) override {
        log.push_back("potential");
        if (noThreshold) e.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnScroll(PointerEventData& e) override {
        log.push_back("scroll");
        lastWheel = e.scrollDelta;
    }
};

// The pointer is over the child's image, but only the panel has handlers, so everything logged has
// travelled up from child to parent. A move of 3 units stays under the threshold and gives no
// drag. With the threshold off, the same move gives both "begin" and "drag" in one frame.
TEST_F(InputHandlersTest, PressGivesPotentialDragAndWheelGoesUpToAScrollHandler) {
    GameObject& panel = world.CreateObject("Panel", canvas);
    panel.AddComponent<RectTransform>().SetSizeDelta({400, 400});
    auto& rec = panel.AddComponent<DragRecorder>();
    GameObject& child = world.CreateObject("Hit", &panel);
    child.AddComponent<RectTransform>().SetSizeDelta({100, 100});
    child.AddComponent<Image>();
    const Vec2 centre{500, 1000};
    Mouse(centre, false, {0, 2});  // hovering wheel
    Mouse(centre, true);
    Mouse(centre + Vec2{3, 0}, true);  // under the threshold: no drag
    Mouse(centre, false);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"scroll", "potential"}));
    EXPECT_EQ(rec.lastWheel, (Vec2{0, 2}));
    Mouse(centre, false);  // the wheel delta is reported once only
    EXPECT_EQ(rec.log.size(), 2u);

    rec.log.clear();
    rec.noThreshold = true;
    Mouse(centre, true);
    Mouse(centre + Vec2{3, 0}, true);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"potential", "begin", "drag"}));
}

// The rectangle's centre lies at 500 + 100 = 600 across and 1000 up, so the screen point (650,
// 1010) is (50, 10) locally. A horizontal scale of zero can't be inverted: the call then returns
// false and leaves the output untouched, which is why it is filled with 7s again first.
TEST_F(InputHandlersTest, ScreenPointToLocalPointFailsOnAFlatRectangle) {
    GameObject& panel = world.CreateObject("Panel", canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchoredPosition({100, 0});
    Vec2 local{7, 7};
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {650, 1010}, nullptr, local));
    EXPECT_EQ(local, (Vec2{50, 10}));
    panel.GetTransform().SetLocalScale({0, 1});
    local = {7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {650, 1010}, nullptr, local));
    EXPECT_EQ(local, (Vec2{7, 7}));
}

// Five calls give two notifications. The repeated 0.25 is no change, 7 is clamped to 1 before it
// is announced, and the quiet setter stores 0.5 without telling anyone. The size is clamped as
// well, from -1 to 0.
TEST_F(InputHandlersTest, ScrollbarClampsAndNotifiesChangesOnly) {
    auto& bar = world.CreateObject("Bar").AddComponent<Scrollbar>();
    std::vector<float> seen;
    bar.OnValueChanged().Subscribe([&](float v) { seen.push_back(v); });
    bar.SetValue(0.25f);
    bar.SetValue(0.25f);
    bar.SetValue(7);
    bar.SetValueWithoutNotify(0.5f);
    bar.SetSize(-1);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(bar.Value(), 0.5f);
    EXPECT_EQ(bar.Size(), 0.0f);
}

// Logs each step of a layout pass under its name. The log pointer is used unchecked, so it has to
// be set before the first pass that includes this element.
struct PassClient : Component, ICanvasElement, ILayoutController {
    ENGINE_CLASS(PassClient, Component)
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool reRegister = false;
    void Rebuild(CanvasUpdate step) override {
        log->push_back(name + (step == CanvasUpdate::Prelayout ? " pre" : " post"));
        // Asks again from within the running pass, in its post-layout step, to show that the new
        // request is kept for the following pass and doesn't extend this one.
        if (reRegister && step == CanvasUpdate::PostLayout)
            CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(GetWorld(), *this);
    }
    void SetLayoutHorizontal() override { log->push_back(name + " h"); }
    void SetLayoutVertical() override { log->push_back(name + " v"); }
    void LayoutComplete() override { log->push_back(name + " done"); }
    void OnDeactivated() override {
        Component::OnDeactivated();
        // Withdraws any request still queued, so that the registry doesn't call an element that is
        // no longer active.
        CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
    }
};

// The pass goes step by step over all elements and not element by element, except that each one
// does its horizontal and vertical layout together. Asking twice for the same element still runs
// it once, in the place of its first request.
TEST_F(InputHandlersTest, LayoutPassRunsRegisteredStepsInOrderOncePerRequest) {
    std::vector<std::string> log;
    auto& a = world.CreateObject("A").AddComponent<PassClient>();
    auto& b = world.CreateObject("B").AddComponent<PassClient>();
    a.log = b.log = &log;
    a.name = "a";
    b.name = "b";
    world.Step(0.1f);
    EXPECT_TRUE(log.empty());  // nobody asked
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(world, a);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(world, b);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(world, a);
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a pre", "b pre", "a h", "a v", "b h", "b v", "a post", "b post",
                                             "a done", "b done"}));
    log.clear();
    world.Step(0.1f);
    EXPECT_TRUE(log.empty());

    // A request made during a pass waits for the next one; one that goes
    // away is dropped.
    a.reRegister = true;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(world, a);
    world.Step(0.1f);
    // Five entries are one full pass for a single element: pre, horizontal, vertical, post and
    // done. A request served within the same pass would have made more.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_TRUE(CanvasUpdateRegistry::HasPending(world));
    a.GetGameObject().SetActive(false);
    EXPECT_FALSE(CanvasUpdateRegistry::HasPending(world));
}

TEST_F(InputHandlersTest, AWorldThatGoesAwayTakesItsRequestsWithIt) {
    struct Bare : ICanvasElement {
        void Rebuild(CanvasUpdate) override {}
    } bare;  // an element that never unregisters itself
    {
        World other(DiceTests::QuietWorld());
        CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(other, bare);
        EXPECT_TRUE(CanvasUpdateRegistry::HasPending(other));
    }
    // This world may get the same stack address as the one just destroyed. Requests looked up by
    // address and not dropped with their world would then turn up here as pending.
    World again(DiceTests::QuietWorld());
    EXPECT_FALSE(CanvasUpdateRegistry::HasPending(again));  // even at the same address
}

// Two wheel units at a sensitivity of 10 move the content by -20. In the second call the sideways
// -3 outweighs the vertical 1, so it alone moves the content, by another -30, to -50. The signs
// differ: a positive vertical wheel lowers y, while a sideways value is added with its own sign.
// Unrestricted movement keeps limits out of the numbers.
TEST_F(InputHandlersTest, ScrollRectWheelMovesContentOnItsAxis) {
    GameObject& view = world.CreateObject("View", canvas);
    view.AddComponent<RectTransform>().SetSizeDelta({200, 300});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.movementType = MovementType::Unrestricted;
    scroll.horizontal = false;
    GameObject& content = world.CreateObject("Content", &view);
    auto& rect = content.AddComponent<RectTransform>();
    rect.SetSizeDelta({200, 1000});
    scroll.content = &rect;
    scroll.scrollSensitivity = 10;
    scroll.Scroll({0, 2});
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, -20}));
    scroll.Scroll({-3, 1});  // the larger sideways movement scrolls the vertical axis
    EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, -50}));
}

}  // namespace
}  // namespace Engine::UI
