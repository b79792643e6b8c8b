// The marquee carousel on the fake clock: flings, glides, infinite shuffles,
// the automatic advance, first focus, removal and the page dots.
#include <gtest/gtest.h>

#include "MarqueeFixture.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"

namespace Zidavo::Client {
namespace {

// Puts a marquee through drags, focus requests, timed advances and removals, and checks which item
// ends up focused and how far it lies from the target. A request changes the focus at once but
// moves the content over later frames, so tests settle before they read final positions, and
// FocusComplete tells whether that run is over. Focused() names an item by the order it was
// created in, while FocusedItemIndex gives its place in the present row; shuffles and removals
// make the two differ. The last tests attach page dots, which follow the marquee's focus.
TEST_F(MarqueeTest, InitialisationFocusesTheNearestItemOnTarget) {
    Build({.items = 3});
    EXPECT_EQ(Focused(), 0);
    EXPECT_TRUE(marquee->FocusComplete());
    EXPECT_NEAR(OffTarget(items[0]), 0.0f, 0.01f);
    marquee->FocusNextItem(1);
    Settle();
    EXPECT_EQ(Focused(), 1);
    EXPECT_NEAR(OffTarget(items[1]), 0.0f, 0.01f);
}

TEST_F(MarqueeTest, AReleaseFromTwoHundredUnitsPerSecondIsAFling) {
    struct Row {
        float speed;
        int focused;
    };
    // The limit itself counts: -200 moves on and -199.9 falls back to item 0. A release to the
    // right at +200 is a fling too, but there is no item before the first.
    const Row rows[] = {{-200.0f, 1}, {-199.9f, 0}, {200.0f, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        Build({.items = 3});
        Fling(r.speed);
        EXPECT_EQ(Focused(), r.focused);
        EXPECT_NEAR(OffTarget(items[static_cast<std::size_t>(r.focused)]), 0.0f, 0.01f);
        // Each row builds a new marquee, so the old one is destroyed and a frame run first.
        marqueeObject->Destroy();
        Step();
    }
}

TEST_F(MarqueeTest, AGlideMovesOneItemPerStepOfSpeedClampedAtTheEnd) {
    struct Row {
        bool infinite;
        int startAt;
        int focused;
    };
    // glide 300, release 650 to the left: 650 / 300 = 2, plus 1 = three items.
    const Row rows[] = {{false, 0, 3}, {false, 2, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.startAt);
        Build({.items = 5, .infinite = r.infinite, .glide = 300});
        marquee->FocusItem(items[static_cast<std::size_t>(r.startAt)]);
        Settle();
        Fling(-650.0f);
        EXPECT_EQ(Focused(), r.focused);
        marqueeObject->Destroy();
        Step();
    }
}

TEST_F(MarqueeTest, InfiniteWithTwoItemsGoesOnForever) {
    Build({.items = 2, .infinite = true});
    ASSERT_EQ(Focused(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        marquee->FocusNextItem(1);
        Settle();
        seen.push_back(Focused());
        EXPECT_NEAR(OffTarget(marquee->FocusedItem()), 0.0f, 0.01f);
    }
    // With only two items the step past the last one has to bring the first round again, and it
    // must land on the target each time.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(MarqueeTest, InfiniteWithFourItemsFocusesTheNearest) {
    Build({.items = 4, .infinite = true});
    // Four items start at item 0, unlike the row of five in the next test, which starts in its
    // middle.
    EXPECT_EQ(Focused(), 0);
}

TEST_F(MarqueeTest, InfiniteWithFiveItemsKeepsTheFocusAtIndexTwo) {
    Build({.items = 5, .infinite = true});
    ASSERT_EQ(Focused(), 2);
    EXPECT_EQ(marquee->FocusedItemIndex(), 2);
    // These moves cross the join of the row both ways: the items focused are 3, 4, 0, 4, 3, 2, 1,
    // 0, 1.
    const int moves[] = {+1, +1, +1, -1, -1, -1, -1, -1, +1};
    int expected = 2;
    for (int move : moves) {
        if (move > 0)
            marquee->FocusNextItem(1);
        else
            marquee->FocusPreviousItem(1);
        // Adding 5 keeps the sum from going negative before the remainder: from 0 back by one, (0
        // - 1 + 5) % 5 = 4.
        expected = (expected + move + 5) % 5;
        Settle();
        EXPECT_EQ(Focused(), expected);
        // The row is shuffled around the focus, so the focused item changes while its place in the
        // list stays 2.
        EXPECT_EQ(marquee->FocusedItemIndex(), 2);
        EXPECT_NEAR(OffTarget(marquee->FocusedItem()), 0.0f, 0.01f);
        for (int i = 0; i < 5; ++i)  // list order is sibling order
            EXPECT_EQ(marquee->MarqueeItems()[static_cast<std::size_t>(i)]->GetGameObject().SiblingIndex(),
                      static_cast<std::size_t>(i));
    }
}

TEST_F(MarqueeTest, AShuffleRelaysTheRowInTheSameFrame) {
    Build({.items = 5, .infinite = true});
    const float before = OffTarget(items[2]);
    marquee->FocusNextItem(1);  // item 0 moves to the back, the content one cell right
    // No frame has run since the request. Moving item 0 away shifts the others one cell left, and
    // the content moves one cell right to cancel it, so item 2 must not appear to jump.
    EXPECT_NEAR(OffTarget(items[2]), before, 0.01f);
    // Item 0 now lies one cell of 100 units beyond item 4, the former last item.
    EXPECT_NEAR(OffTarget(items[0]) - OffTarget(items[4]), 100.0f, 0.01f);
}

TEST_F(MarqueeTest, AutoAdvanceWrapsToTheFirstAndADragRestartsIt) {
    Build({.items = 3, .autoAdvance = 1.0f});
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        StepSeconds(1.0, Dt);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    StepSeconds(0.5, Dt);
    // Without the restart the next advance would come 0.5 s from here. The check after 0.75 s
    // therefore still finds item 0, and the one after 1.25 s finds item 1.
    marquee->HandleDrag(nullptr, {1, 0});  // countdown back to 1 s
    StepSeconds(0.75, Dt);
    EXPECT_EQ(Focused(), 0);
    StepSeconds(0.5, Dt);
    EXPECT_EQ(Focused(), 1);
}

TEST_F(MarqueeTest, TheFirstFocusJumpsAndCompletesOneFrameLater) {
    int focusedEvents = 0;
    Engine::Subscription sub;
    Engine::GameObject* content = nullptr;
    {
        // The settings and the event subscription are all made inside this scope, before any frame
        // runs, so the first focus can't happen unseen.
        Engine::World::BuildScope scope(world);
        marqueeObject = &world.CreateObject("Marquee", canvas);  // built by hand to watch the first run
        marqueeObject->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
        auto& target = world.CreateObject("Target", marqueeObject).AddComponent<Engine::UI::RectTransform>();
        content = &world.CreateObject("Content", marqueeObject);
        contentRect = &content->AddComponent<Engine::UI::RectTransform>();
        // With the pivot at the left edge, the anchored x is where the row begins: -250 puts the
        // centres of the 100 wide cells at -200, -100 and 0.
        contentRect->SetPivot({0, 0.5f});
        contentRect->SetSizeDelta({300, 100});
        contentRect->SetAnchoredPosition({-250, 0});  // item 2 nearest the target, 0 further
        grid = &content->AddComponent<Engine::UI::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        items.clear();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& g = world.CreateObject("Item", content);
            g.AddComponent<Engine::UI::RectTransform>();
            items.push_back(&g.AddComponent<MarqueeItem>());
        }
        marquee = &marqueeObject->AddComponent<Marquee>();
        marquee->_contentRoot = grid;
        marquee->_focusTarget = &target;
        marquee->_obeyGridSizing = true;
        sub = marquee->OnItemFocused().Connect([&] { ++focusedEvents; });
    }
    int frames = 0;
    // The number of frames before the first focus isn't fixed here; the cap of 20 makes a focus
    // that never comes fail the assertion below instead of looping.
    while (focusedEvents == 0 && frames < 20) {
        Step(Dt);
        ++frames;
    }
    ASSERT_GE(focusedEvents, 1);
    // The event arrives while the run still counts as open, so a listener can't take it as the
    // sign that the focus is complete.
    EXPECT_FALSE(marquee->FocusComplete());
    Step(Dt);
    EXPECT_TRUE(marquee->FocusComplete());
    EXPECT_EQ(OffTarget(marquee->FocusedItem()), 0.0f);  // placed exactly, no animation
}

TEST_F(MarqueeTest, LaterFocusRunsAnimateWithCriticalDamping) {
    Build({.items = 3});
    marquee->FocusNextItem(1);  // item 1 is 100 units right of the target
    // One critically damped step (smoothing 0.1 s, a frame of 1/8 s, from
    // rest): w = 20, x = 2.5, e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3); the
    // distance left is (d + w d dt) e = 350 e.
    const double x = 2.5;
    // w is 2 / 0.1 = 20 and x is 20 x 0.125 = 2.5. The cubic approximates e^x and comes to about
    // 10.17 here, so e is about 0.0983.
    const double e = 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    Step(Dt);
    EXPECT_NEAR(OffTarget(items[1]), 350.0 * e, 1e-3);  // 34.41
    EXPECT_FALSE(marquee->FocusComplete());
    Settle();
    EXPECT_TRUE(marquee->FocusComplete());
    EXPECT_NEAR(OffTarget(items[1]), 0.0f, 0.01f);
}

TEST_F(MarqueeTest, AZeroLengthFrameKeepsTheLastDragSpeed) {
    Build({.items = 3});
    // Drag speed is the delta over the frame time, so a frame of known length comes first: -50 /
    // 0.125 = -400.
    Step(Dt);
    marquee->HandleDrag(nullptr, {-50, 0});
    EXPECT_FLOAT_EQ(marquee->DragSpeed(), -400.0f);
    // With a frame time of 0 the division has no useful result, so the speed from the last real
    // frame is kept and the delta of -5 doesn't change it.
    Step(0.0f);
    marquee->HandleDrag(nullptr, {-5, 0});
    EXPECT_FLOAT_EQ(marquee->DragSpeed(), -400.0f);
}

TEST_F(MarqueeTest, DragDeltasAreConvertedToCanvasUnits) {
    // Added before the marquee is built. With the match value at 0 the width alone sets the scale,
    // 1080 / 1000 = 1.08, so a drag of -50 pixels moves the content by -54 units and the speed is
    // -54 / 0.125 = -432.
    auto& info = canvas->AddComponent<KivoGUI::RootCanvasInfoService>();  // 1080 wide over 1000 pixels
    info.matchWidthOrHeight = 0.0f;
    Build({.items = 3});
    Step(Dt);
    const float before = contentRect->AnchoredPosition().x;
    marquee->HandleDrag(nullptr, {-50, 0});
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().x - before, -54.0f);
    EXPECT_FLOAT_EQ(marquee->DragSpeed(), -432.0f);
}

TEST_F(MarqueeTest, ClickBindingsAreOffDuringAnItemsDrag) {
    Build({.items = 3});
    Engine::GameObject& g = world.CreateObject("Item3", &grid->GetGameObject());
    g.AddComponent<Engine::UI::RectTransform>();
    // The click binding sits on the same object as the item, which switches it off when a drag
    // begins and on again when it ends.
    auto& click = g.AddComponent<KivoGUI::ClickBinding>();
    auto& item = g.AddComponent<MarqueeItem>();
    // The item was added to a finished marquee, so frames have to pass before it is counted as the
    // fourth.
    Settle();
    ASSERT_EQ(marquee->NumberOfItems(), 4);
    Engine::UI::PointerEventData e;
    item.OnBeginDrag(e);
    EXPECT_FALSE(click.IsEnabled());
    e.delta = {-1, 0};
    item.OnDrag(e);
    EXPECT_FALSE(click.IsEnabled());
    item.OnEndDrag(e);
    EXPECT_TRUE(click.IsEnabled());
}

class MarqueeRemovalTest : public MarqueeTest {};

TEST_F(MarqueeRemovalTest, AFocusedItemRemovedHandsTheFocusOnAndTheRestAreRenumbered) {
    Build({.items = 3});
    marquee->FocusItem(items[1]);
    Settle();
    // items[1] dangles once the object is gone, so the rest of the test uses only items[0] and
    // items[2].
    items[1]->GetGameObject().Destroy();
    Settle();
    ASSERT_EQ(marquee->NumberOfItems(), 2);
    EXPECT_EQ(items[2]->MarqueeIndex, 1);
    EXPECT_EQ(Focused(), 2);
    EXPECT_NEAR(OffTarget(items[2]), 0.0f, 0.01f);
    // Item 2 now has index 1, so one step back reaches item 0. Counting from the old 2 would lead
    // to index 1, the same item again.
    marquee->FocusPreviousItem(1);  // from the renumbered place, not the stale 2
    Settle();
    EXPECT_EQ(Focused(), 0);
}

TEST_F(MarqueeRemovalTest, TheFocusedItemDestroyedDuringARunReleasesFocusComplete) {
    Build({.items = 2});
    marquee->FocusNextItem(1);
    Step(Dt, 2);
    ASSERT_FALSE(marquee->FocusComplete());
    // Both items go while the run is under way, leaving nothing to arrive at. The run must still
    // end, or anything waiting for FocusComplete would wait for good.
    items[1]->GetGameObject().Destroy();
    items[0]->GetGameObject().Destroy();
    Step(Dt, 3);
    EXPECT_TRUE(marquee->FocusComplete());
    EXPECT_EQ(marquee->FocusedItem(), nullptr);
    EXPECT_EQ(marquee->FocusedItemIndex(), std::nullopt);
}

class MarqueeDotsTest : public MarqueeTest {
protected:
    // Needs a marquee built beforehand, since the controller is pointed at the current one. The
    // two frames give the controller time to make its dots before a test reads them.
    MarqueePageIndicatorController& AddDots() {
        world.RegisterTemplate("Dot", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<HorizontalPageIndicator>();
        });
        Engine::GameObject& row = world.CreateObject("Dots", canvas);
        row.AddComponent<Engine::UI::RectTransform>();
        auto& dots = row.AddComponent<MarqueePageIndicatorController>();
        dots._indicatorTemplate = "Dot";
        dots._marquee = marquee;
        Step(Dt, 2);
        return dots;
    }
    static std::vector<bool> Marks(const MarqueePageIndicatorController& c) {
        std::vector<bool> out;
        for (HorizontalPageIndicator* d : c.Indicators()) out.push_back(d->IsPageActive());
        return out;
    }
};

TEST_F(MarqueeDotsTest, OneItemHasNoDotsTwoHaveTwoWithTheFocusedMarked) {
    Build({.items = 1});
    EXPECT_TRUE(AddDots().Indicators().empty());
    marqueeObject->Destroy();
    Step();
    Build({.items = 2});
    auto& dots = AddDots();
    EXPECT_EQ(Marks(dots), (std::vector<bool>{true, false}));
    marquee->FocusNextItem(1);
    // The marks change within the call that moves the focus, before the content has begun to
    // travel.
    EXPECT_EQ(Marks(dots), (std::vector<bool>{false, true}));
}

TEST_F(MarqueeDotsTest, ADestroyedControllerStopsListening) {
    Build({.items = 3});
    auto& dots = AddDots();
    // `dots` must not be used after the next frame. The focus reaching item 1 at the end shows
    // that the marquee works on without its controller.
    dots.GetGameObject().Destroy();
    Step();
    marquee->FocusNextItem(1);  // would call into the freed controller
    Settle();
    marquee->RefreshItems();    // so would a re-scan
    Settle();
    EXPECT_EQ(Focused(), 1);
}

}  // namespace
}  // namespace Zidavo::Client
