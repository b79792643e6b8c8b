// Page dots of a sticky scroll view: one per active page with a sticky
// element, the current one marked a frame after the view reaches it.
#include <gtest/gtest.h>

#include "StickyFixture.h"
#include "ui/widgets/scrolling/HorizontalPageIndicator.h"
#include "ui/widgets/scrolling/StickyScrollRectPageController.h"

namespace Zidavo::Client {
namespace {

// Adds a page controller and its dots to the sticky fixture. Marks() reads the dots as one flag
// per page, so a test can compare the whole row at once.
class StickyPageDotsTest : public StickyTest {
protected:
    void BuildDots(std::vector<Engine::Vec2> pages, bool resetOnEnable = false) {
        world.RegisterTemplate("Dot", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<HorizontalPageIndicator>();
        });
        // The controller gets its parent and template name inside the configure callback, while
        // Build is still running. The template is registered before that, so the name can be
        // resolved whenever the controller first makes dots.
        Build({.elements = std::move(pages), .configure = [&](StickyScrollRect& v) {
                   v.m_ResetToFirstStickyElementOnEnable = resetOnEnable;
                   dots = &v.GetGameObject().AddComponent<StickyScrollRectPageController>();
                   Engine::GameObject& row = world.CreateObject("Row", canvas);
                   dots->_pageIndicatorParent = &row.AddComponent<Engine::UI::RectTransform>();
                   dots->_pageIndicatorTemplate = "Dot";
               }});
        Step(0.1f, 2);
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        for (HorizontalPageIndicator* d : dots->Indicators()) out.push_back(d->IsPageActive());
        return out;
    }
    // Raises the view's event by hand with no previous element. Nothing scrolls and the view's own
    // current element is not set, which isolates the controller's reaction.
    void Reach(ScrollStickyElement* e) { view->onStickyReached().Invoke(nullptr, e); }

    StickyScrollRectPageController* dots = nullptr;
};

TEST_F(StickyPageDotsTest, OnePageShowsNoDots) {
    BuildDots({{0, 0}});
    EXPECT_TRUE(dots->Indicators().empty());
    Step(0.1f, 3);  // nothing rebuilt over and over either
    EXPECT_TRUE(dots->Indicators().empty());
}

TEST_F(StickyPageDotsTest, MarksFollowTheReachedPageOneFrameLater) {
    BuildDots({{0, 0}, {400, 0}, {800, 0}});
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    Reach(elements[2]);
    // Still the old marks: the event itself must not repaint the dots, the following frame does.
    // Page numbers count from zero, so the third page is 2.
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    Step();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dots->CurrentPageNumber(), 2);
}

TEST_F(StickyPageDotsTest, InactiveAndElementlessChildrenGetNoDotAndNoPageNumber) {
    BuildDots({{0, 0}, {400, 0}, {800, 0}});
    elements[1]->GetGameObject().SetActive(false);
    // The spacer is an active child without a sticky element. Together with the inactive middle
    // page it leaves two dots for four children, and elements[2] becomes page 1.
    world.CreateObject("Spacer", contentObject).AddComponent<Engine::UI::RectTransform>();
    Step(0.1f, 2);
    ASSERT_EQ(dots->Indicators().size(), 2u);
    Reach(elements[2]);  // now the second active page
    Step();
    EXPECT_EQ(dots->CurrentPageNumber(), 1);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
    Reach(elements[1]);  // inactive: not a page
    Step();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
}

TEST_F(StickyPageDotsTest, AnUnlistedElementReachedLeavesTheMarks) {
    BuildDots({{0, 0}, {400, 0}});
    // The second dot is marked first, so that a wrong fall back to page 0 would show up as a
    // change.
    Reach(elements[1]);
    Step();
    ScrollStickyElement& stranger = AddElement(*canvas, {0, 0});
    Reach(&stranger);
    Step();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
}

TEST_F(StickyPageDotsTest, EnablingWithResetMarksTheFirstDot) {
    BuildDots({{0, 0}, {400, 0}, {800, 0}}, /*resetOnEnable=*/true);
    // This test scrolls for real instead of calling Reach(), since the reset on enabling belongs
    // to the view and must arrive at the dots through it.
    view->GotoStickyElement(elements[2]);
    Settle();
    Step();
    ASSERT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    viewObject->SetActive(false);
    Step();
    viewObject->SetActive(true);
    Step(0.1f, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
}

TEST_F(StickyPageDotsTest, ADestroyedControllerIsNotCalledBack) {
    BuildDots({{0, 0}, {400, 0}});
    dots->Destroy();
    // The frame after Destroy() lets the removal finish before the event is raised.
    Step();
    Reach(elements[1]);  // would touch freed memory if still subscribed
    Step();
    SUCCEED();
}

}  // namespace
}  // namespace Zidavo::Client
