/*
 * Checks small scrolling helpers. The fixture owns the world and can build a view with tall
 * content; most tests add one helper to it, move the position or change the children, step frames
 * and read the result. A normalised vertical position of 1 is the top and 0 the bottom. The last
 * two tests need no scroll view and place plain objects instead.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/scroll/ScrollHelpers.h"

namespace Zidavo::Client {
namespace {

class ScrollHelpersTest : public ::testing::Test {
protected:
    ScrollHelpersTest() : world(DiceTests::QuietWorld()) {
        // The application state is static, so it is reset both before a test and after it.
        KivoGUI::KivoApplication::ResetForNewWorld();
        world.GetScreen().SetSize(1000, 2000);
        canvas = &Engine::UI::Canvas::CreateRoot(world, "Canvas");
    }
    ~ScrollHelpersTest() override {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // A 200 x 300 view over a 1000 high content, at its top.
    Engine::UI::ScrollRect& View(Engine::GameObject*& viewObject) {
        Engine::World::BuildScope scope(world);
        viewObject = &world.CreateObject("View", canvas);
        viewObject->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 300});
        auto& scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
        // Without limits no elastic edge pulls the content back, so a position stays where a test
        // puts it.
        scroll.movementType = Engine::UI::MovementType::Unrestricted;
        content = &world.CreateObject("Content", viewObject);
        auto& rect = content->AddComponent<Engine::UI::RectTransform>();
        // Stretched along the top edge with the pivot at the top: the width follows the view, the
        // height is the full 1000, and y = 0 is the top. The content can travel 1000 - 300 = 700
        // units.
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 1000});
        rect.SetAnchoredPosition({0, 0});
        scroll.content = &rect;
        return scroll;
    }
    void Step(int n = 1) {
        DiceTests::StepFrames(world, n);
    }
    Engine::World world;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* content = nullptr;
};

TEST_F(ScrollHelpersTest, ResetScrollOnEnableLeavesNearTopAlone) {
    Engine::GameObject* view = nullptr;
    auto& scroll = View(view);
    auto& reset = view->AddComponent<ResetScrollOnEnable>();
    Step();
    // 0.005 of the 700 units is 3.5 units off the top, near enough to be left alone. From 0.5 the
    // helper has to go back to the top.
    scroll.SetVerticalNormalizedPosition(0.995f);
    reset.HandleViewOpened();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.995f, 1e-4);
    scroll.SetVerticalNormalizedPosition(0.5f);
    reset.SetEnabled(false);
    reset.SetEnabled(true);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4);
}

TEST_F(ScrollHelpersTest, ScrollToNewContentJumpsAFrameAfterChildrenChange) {
    Engine::GameObject* view = nullptr;
    auto& scroll = View(view);
    auto& jump = view->AddComponent<ScrollToNewContentVertical>();
    jump._scrollRect = &scroll;
    // One frame with the starting children comes first, so that the new child counts as a change.
    Step();
    world.CreateObject("New", content);
    Step();  // noticed in the late frame
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4);
    Step();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
    scroll.SetVerticalNormalizedPosition(0.5f);
    // Destroyed at once, so one frame notices the change and the next one jumps.
    world.DestroyImmediate(*content->Child(0));  // removals count too
    Step(2);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
}

TEST_F(ScrollHelpersTest, BoosterDoublesAFastFlingOnlyAfterASingleTouch) {
    Engine::GameObject* view = nullptr;
    auto& scroll = View(view);
    {
        Engine::World::BuildScope scope(world);
        view->AddComponent<ScrollRectBooster>();
    }
    scroll.inertia = false;  // keep the velocity as set
    auto touches = [this](int n) {
        std::vector<Engine::Touch> t(static_cast<std::size_t>(n));
        world.GetInput().SetTouches(t);
    };
    auto fling = [&](float v) {
        scroll.SetVelocity({0, v});
    };
    touches(2);
    Step();
    touches(0);
    // The velocity is set between the release and the step, so the frame that sees the touches end
    // also sees the fling.
    fling(2000);
    Step();
    EXPECT_EQ(scroll.Velocity().y, 0.0f);  // no boost (and inertia off clears it)
    touches(1);
    Step();
    touches(0);
    // Inertia has to be on now, since without it the velocity would be cleared as above. An
    // unboosted fling cannot pass 3000 from 2000, while a doubled one starts at 4000.
    scroll.inertia = true;
    fling(2000);
    Step();
    EXPECT_GT(scroll.Velocity().y, 3000.0f);  // doubled at release (then one frame of decay)
}

TEST_F(ScrollHelpersTest, VisibleEndOfScrollShowsItsViewAtTheBottom) {
    Engine::GameObject* view = nullptr;
    auto& scroll = View(view);
    auto& footer = world.CreateObject("Footer", canvas);
    auto& footerVm = footer.AddComponent<KivoGUI::ViewModel>();
    footer.SetActive(false);
    auto& end = view->AddComponent<VisibleEndOfScroll>();
    end._targetItem = &footerVm;
    Step();
    EXPECT_FALSE(footer.ActiveSelf());
    scroll.SetVerticalNormalizedPosition(0.0f);
    Step(120);  // shown through its segue
    EXPECT_TRUE(footer.ActiveSelf());
    scroll.SetVerticalNormalizedPosition(0.5f);
    Step(120);
    EXPECT_FALSE(footer.ActiveSelf());
}

TEST_F(ScrollHelpersTest, PageSnapFitterSumsPageWidths) {
    auto& strip = world.CreateObject("Strip", canvas);
    auto& rect = strip.AddComponent<Engine::UI::RectTransform>();
    auto& fitter = strip.AddComponent<PageSnapCustomContentSizeFitter>();
    for (float w : {100.0f, 250.0f}) {
        auto& page = world.CreateObject("Page", &strip);
        auto& r = page.AddComponent<Engine::UI::RectTransform>();
        r.SetSizeDelta({w, 10});
        // The fitter sums the rects listed here: 100 + 250 = 350.
        fitter.pages.emplace_back(&r);
    }
    Step();
    EXPECT_FLOAT_EQ(rect.Size().x, 350);
}

TEST_F(ScrollHelpersTest, CloudsSlideBetweenTheirMarkers) {
    auto& g = world.CreateObject("Clouds");
    auto& clouds = g.AddComponent<StickyCloudParallaxEffect>();
    auto& moving = world.CreateObject("Parallax");
    auto& shown = world.CreateObject("Visible");
    auto& hidden = world.CreateObject("Hidden");
    shown.GetTransform().SetLocalPosition({0, 100});
    hidden.GetTransform().SetLocalPosition({0, 300});
    clouds._parallaxTransform = &moving;
    clouds._cloudVisiblePosition = &shown;
    clouds._cloudHiddenPosition = &hidden;
    // The slider range 0.2 to 0.6 maps from hidden, y = 300, to visible, y = 100. At 0.4, halfway,
    // the clouds are at 200, and 0.0 counts as 0.2.
    clouds._minShowCloudsSliderPosition = 0.2f;
    clouds._maxShowCloudsSliderPosition = 0.6f;
    Step();
    clouds.ApplyParallaxEffect(0.6f);
    EXPECT_FLOAT_EQ(moving.GetTransform().LocalPosition().y, 100);
    clouds.ApplyParallaxEffect(0.0f);  // clamped to the minimum
    EXPECT_FLOAT_EQ(moving.GetTransform().LocalPosition().y, 300);
    clouds.ApplyParallaxEffect(0.4f);
    EXPECT_FLOAT_EQ(moving.GetTransform().LocalPosition().y, 200);
}

}  // namespace
}  // namespace Zidavo::Client
