// Scroll views that route their drags upward, block them by direction, or
// report them as plain callbacks.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Sets up views whose content moves by exactly the delta of the events passed to them, so each
// test can tell from the content's position which view received a drag. The handlers are called
// directly, without an event system.
class ScrollRectDragTest : public WidgetsTest {
protected:
    ScrollRectDragTest() {
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }
    template <class View>
    View& AddView(Engine::GameObject& parent, bool horizontal, bool vertical, Engine::UI::RectTransform*& content) {
        Engine::GameObject& g = world.CreateObject("View", &parent);
        g.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 400});
        auto& v = g.AddComponent<View>();
        v.horizontal = horizontal;
        v.vertical = vertical;
        // Without edges or inertia the content goes just as far as it is dragged and stays there;
        // otherwise the exact positions in the tests would not hold.
        v.movementType = Engine::UI::MovementType::Unrestricted;
        v.inertia = false;
        Engine::GameObject& c = world.CreateObject("Content", &g);
        content = &c.AddComponent<Engine::UI::RectTransform>();
        content->SetSizeDelta({2000, 2000});
        v.content = content;
        return v;
    }
    static Engine::UI::PointerEventData Delta(Engine::Vec2 d) {
        Engine::UI::PointerEventData e;
        e.delta = d;
        return e;
    }
    // One event serves for all three phases, but its delta counts once: {30, 40} moves a free view
    // by 30 and 40, not by a multiple.
    void DragBy(Engine::UI::ScrollRect& v, Engine::Vec2 d) {
        auto e = Delta(d);
        v.OnBeginDrag(e);
        v.OnDrag(e);
        v.OnEndDrag(e);
    }
    Engine::GameObject* canvas = nullptr;
};

TEST_F(ScrollRectDragTest, ANestedRoutingViewMovesWithItsEnclosingView) {
    Engine::UI::RectTransform* outerContent = nullptr;
    Engine::UI::RectTransform* innerContent = nullptr;
    auto& outer = AddView<Engine::UI::ScrollRect>(*canvas, true, false, outerContent);
    auto& inner = AddView<ParentRoutingScrollRect>(outerContent->GetGameObject(), false, true, innerContent);
    // The enclosing view is looked up only after a frame has run.
    Step();
    ASSERT_EQ(inner.ParentRect(), &outer);
    // The outer view scrolls only sideways and the inner one only up and down, so the single drag
    // splits: 30 goes to the outer content and 40 to the inner.
    DragBy(inner, {30, 40});
    EXPECT_EQ(outerContent->AnchoredPosition(), (Engine::Vec2{30, 0}));
    EXPECT_EQ(innerContent->AnchoredPosition(), (Engine::Vec2{0, 40}));
}

TEST_F(ScrollRectDragTest, ARoutingViewWithoutAnEnclosingViewIsAPlainView) {
    Engine::UI::RectTransform* content = nullptr;
    auto& v = AddView<ParentRoutingScrollRect>(*canvas, true, true, content);
    Step();
    EXPECT_EQ(v.ParentRect(), nullptr);
    DragBy(v, {10, 20});
    EXPECT_EQ(content->AnchoredPosition(), (Engine::Vec2{10, 20}));
}

TEST_F(ScrollRectDragTest, ABlockerIgnoresDragsUntilADirectionItScrollsIsAllowed) {
    Engine::UI::RectTransform* content = nullptr;
    auto& v = AddView<ScrollRectDragBlocker>(*canvas, true, false, content);
    Step();
    // Nothing has been allowed yet, and a blocker starts with its directions forbidden.
    DragBy(v, {30, 0});
    EXPECT_EQ(content->AnchoredPosition(), (Engine::Vec2{}));
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Vertical, true));  // not its axis
    DragBy(v, {30, 0});
    EXPECT_EQ(content->AnchoredPosition(), (Engine::Vec2{}));
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Horizontal, true));
    DragBy(v, {30, 0});
    EXPECT_EQ(content->AnchoredPosition(), (Engine::Vec2{30, 0}));
}

TEST_F(ScrollRectDragTest, ADirectionForbiddenMidDragKeepsTheEndFromTheView) {
    Engine::UI::RectTransform* content = nullptr;
    auto& v = AddView<ScrollRectDragBlocker>(*canvas, true, false, content);
    // Set directly instead of by an event, so the drag begins allowed.
    v._allowHorizontalDrag = true;
    Step();
    auto e = Delta({20, 0});
    v.OnBeginDrag(e);
    v.OnDrag(e);
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Horizontal, false));
    // This second 20 is dropped, so the content stays at 20 instead of reaching 40.
    v.OnDrag(e);
    v.OnEndDrag(e);
    EXPECT_EQ(content->AnchoredPosition(), (Engine::Vec2{20, 0}));
    EXPECT_TRUE(v.IsDragging());  // the end never reached the base view
}

TEST_F(ScrollRectDragTest, ADisabledBlockerMissesEventsAndKeepsItsDirections) {
    Engine::UI::RectTransform* content = nullptr;
    auto& v = AddView<ScrollRectDragBlocker>(*canvas, true, true, content);
    v._allowVerticalDrag = true;
    Step();
    // While disabled the view hears neither event. Both ask for the opposite of its present state,
    // so hearing either one would flip a flag checked below.
    v.SetEnabled(false);
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Vertical, false));
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Horizontal, true));
    v.SetEnabled(true);
    EXPECT_TRUE(v._allowVerticalDrag);
    EXPECT_FALSE(v._allowHorizontalDrag);
    // The raise after this has no assertion: the test passes if the event finds no handler that
    // still refers to the destroyed view.
    v.GetGameObject().Destroy();
    Step();
    DomainEvents::Raise(ScrollRectEnableDragEvent(ScrollDirection::Vertical, true));  // no handler left
}

TEST_F(ScrollRectDragTest, TheNotifierCallsEachListOnItsEvent) {
    // The notifier sits on the canvas without a scroll view, as it only passes drag events on to
    // its lists.
    auto& n = canvas->AddComponent<ScrollRectDragNotifier>();
    int begin = 0, drag = 0, end = 0;
    Engine::Subscription a = n.BeginDrag.Connect([&] { ++begin; });
    Engine::Subscription b = n.Drag.Connect([&] { ++drag; });
    Engine::Subscription c = n.EndDrag.Connect([&] { ++end; });
    auto e = Delta({1, 1});
    n.OnBeginDrag(e);
    n.OnDrag(e);
    n.OnDrag(e);
    n.OnEndDrag(e);
    // Two drags between one begin and one end give 1, 2, 1, so a handler wired to the wrong list
    // would change the counts.
    EXPECT_EQ((std::vector<int>{begin, drag, end}), (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace Zidavo::Client
