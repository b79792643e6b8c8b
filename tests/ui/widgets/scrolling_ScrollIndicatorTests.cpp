// Scroll arrows beside a vertical list: fade band, clickability at full
// alpha, arrow-driven scrolling a step per frame.
#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Canvas.h"
#include "ui/widgets/scrolling/ScrollIndicator.h"

namespace Zidavo::Client {
namespace {

// Builds a 200 tall vertical list with a top and a bottom arrow, and compares their alpha and
// clickability with the scroll position, where 1 is the top of the list and 0 the bottom. Build
// has to come before Start, which applies the stored position and runs the first frames.
class ScrollIndicatorTest : public WidgetsTest {
protected:
    void Build(float contentHeight, float p = 0.5f) {
        world.GetScreen().SetSize(1000, 2000);
        Engine::GameObject& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        Engine::World::BuildScope scope(world);
        Engine::GameObject& viewObject = world.CreateObject("List", &canvas);
        viewObject.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 200});
        view = &viewObject.AddComponent<Engine::UI::ScrollRect>();
        view->horizontal = false;
        Engine::GameObject& contentObject = world.CreateObject("Content", &viewObject);
        content = &contentObject.AddComponent<Engine::UI::RectTransform>();
        content->SetSizeDelta({400, contentHeight});
        view->content = content;
        top = &Arrow(canvas, "Top", topGroup);
        bottom = &Arrow(canvas, "Bottom", bottomGroup);
        indicator = &viewObject.AddComponent<ScrollIndicator>();
        indicator->_scrollRect = view;
        indicator->_topScrollIndicatorButton = top;
        indicator->_bottomScrollIndicatorButton = bottom;
        // Only stored here; Start hands it to the view once the scope has closed.
        position = p;
    }
    // Returns the button and passes its CanvasGroup back through the reference, since the tests
    // read clickability from one and alpha from the other.
    Engine::UI::Button& Arrow(Engine::GameObject& parent, const char* name, Engine::UI::CanvasGroup*& group) {
        Engine::GameObject& g = world.CreateObject(name, &parent);
        g.AddComponent<Engine::UI::RectTransform>();
        group = &g.AddComponent<Engine::UI::CanvasGroup>();
        return g.AddComponent<Engine::UI::Button>();
    }
    void Start() {
        view->SetVerticalNormalizedPosition(position);
        Step(1.0f / 60, 2);  // the delayed toggle has run
    }

    float position = 0.5f;
    Engine::UI::ScrollRect* view = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    Engine::UI::Button* top = nullptr;
    Engine::UI::Button* bottom = nullptr;
    Engine::UI::CanvasGroup* topGroup = nullptr;
    Engine::UI::CanvasGroup* bottomGroup = nullptr;
    ScrollIndicator* indicator = nullptr;
};

TEST_F(ScrollIndicatorTest, ArrowsFadeWithinTheBandAndAreClickableOnlyWhenFull) {
    struct Row {
        float p, topAlpha, bottomAlpha;
    };
    // Hidden within 0.08 of its end, full from 0.28 away (fade 0.2).
    const Row rows[] = {{1.0f, 0.0f, 1.0f}, {0.92f, 0.0f, 1.0f}, {0.85f, 0.35f, 1.0f},
                        {0.72f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f},  {0.0f, 1.0f, 0.0f}};
    Build(1000);
    Start();
    // The alpha is (distance to the arrow's end - 0.08) / 0.2, held between 0 and 1. At p = 0.85
    // the top is 0.15 away, which gives 0.07 / 0.2 = 0.35: visible, but not clickable. The bottom
    // is 0.85 away, so its arrow is full.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p);
        view->SetVerticalNormalizedPosition(r.p);
        Step();
        EXPECT_NEAR(topGroup->Alpha(), r.topAlpha, 1e-4);
        EXPECT_NEAR(bottomGroup->Alpha(), r.bottomAlpha, 1e-4);
        EXPECT_EQ(top->Interactable(), r.topAlpha == 1.0f);
        EXPECT_EQ(bottom->Interactable(), r.bottomAlpha == 1.0f);
    }
}

TEST_F(ScrollIndicatorTest, AlphaFormulaHandlesAZeroFade) {
    EXPECT_FLOAT_EQ(ScrollIndicator::ArrowAlpha(0.15f, 0.2f), 0.35f);
    // A zero fade cannot go through the division, so it is a plain switch. The 0.08 band does not
    // count then either: 0.01 lies inside it and still gives 1.
    EXPECT_EQ(ScrollIndicator::ArrowAlpha(0.0f, 0.0f), 0.0f);   // no fade, at its end
    EXPECT_EQ(ScrollIndicator::ArrowAlpha(0.01f, 0.0f), 1.0f);  // no fade, anywhere else
}

TEST_F(ScrollIndicatorTest, ScrollDownStepsATenthPerFrameAndStopsAtTheEnd) {
    Build(1000);
    Start();
    // A negative direction moves toward the bottom. Five frames lead from 0.5 to 0, and the last
    // three show that the position stays there and the scrolling has ended by itself.
    indicator->Scroll(-1);
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.push_back(view->VerticalNormalizedPosition());
    }
    const float expected[] = {0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3) << i;
    EXPECT_FALSE(indicator->IsScrolling());
}

TEST_F(ScrollIndicatorTest, AListThatFitsShowsNoArrowsAndAShrinkingListHidesOnlyTheBottom) {
    // Content of 150 fits the 200 tall view, so both arrows are hidden even though the position
    // asked for is 0.5.
    Build(150);
    Start();
    EXPECT_EQ(topGroup->Alpha(), 0.0f);
    EXPECT_EQ(bottomGroup->Alpha(), 0.0f);
    EXPECT_FALSE(top->Interactable());

    content->SetSizeDelta({400, 1000});  // grows past the view: arrows follow
    // There are now 800 units to scroll. In the middle both ends are 0.5 away, beyond the 0.28
    // needed for full alpha.
    view->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_EQ(topGroup->Alpha(), 1.0f);
    EXPECT_EQ(bottomGroup->Alpha(), 1.0f);

    content->SetSizeDelta({400, 150});  // shrinks again
    Step();
    EXPECT_EQ(bottomGroup->Alpha(), 0.0f);
    EXPECT_FALSE(bottom->Interactable());
    EXPECT_EQ(topGroup->Alpha(), 1.0f);  // until the next toggle
    EXPECT_TRUE(top->Interactable());
    // The refresh is delayed like the toggle at the start, so the top arrow is checked two frames
    // later.
    indicator->RefreshScrollIndicatorVisual();
    Step(1.0f / 60, 2);
    EXPECT_EQ(topGroup->Alpha(), 0.0f);
}

}  // namespace
}  // namespace Zidavo::Client
