// The scroll views driven as the player drives them: mouse input through the
// EventSystem on the fake clock.
#include <gtest/gtest.h>

#include "StickyFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/scrolling/HorizontalPageSnapScrollRect.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;

class PointerDrivenTest : public StickyTest {
protected:
    PointerDrivenTest() { world.CreateObject("Events").AddComponent<Engine::UI::EventSystem>(); }
    void Mouse(Vec2 at, bool down, float dt = 1.0f / 60, Vec2 wheel = {}) {
        Engine::Input& in = world.GetInput();
        in.SetMousePresent(true);
        in.SetMousePosition(at);
        in.SetMouseButton(0, down);
        if (wheel != Vec2{}) in.SetMouseScrollDelta(wheel);
        world.Step(dt);
    }
    // Presses at `from`, moves by `by` in `frames` equal frames, releases there.
    void Swipe(Vec2 from, Vec2 by, int frames) {
        Mouse(from, true);
        for (int i = 1; i <= frames; ++i) Mouse(from + by * (static_cast<float>(i) / frames), true);
        Mouse(from + by, false);
    }
};

TEST_F(PointerDrivenTest, AFlickThrowsTheStickyViewToTheNextElement) {
    Build({.movement = Engine::UI::MovementType::Elastic,
           .elements = {{-600, 0}, {-400, 0}, {-200, 0}, {0, 0}, {200, 0}, {400, 0}, {600, 0}}});
    viewObject->AddComponent<Engine::UI::Image>();  // takes the pointer
    view->m_Vertical = false;
    Settle();
    ASSERT_EQ(view->CurrentStickyElement(), elements[3]);
    // A quick 60 px flick to the left: the throw goes to the element on the right.
    Swipe({500, 1000}, {-60, 0}, 3);
    EXPECT_EQ(view->CurrentStickyElement(), elements[4]);
    Settle();
    EXPECT_NEAR(Anchored().x, -200, 1e-3);
    // A slow drag of 120 px to the right, held still before the release: the nearest.
    Mouse({500, 1000}, true);
    for (int i = 1; i <= 12; ++i) Mouse({500.0f + 10.0f * i, 1000}, true);
    for (int i = 0; i < 5; ++i) Mouse({620, 1000}, true);
    Mouse({620, 1000}, false);
    Settle();
    EXPECT_EQ(view->CurrentStickyElement(), elements[3]);
    EXPECT_NEAR(Anchored().x, 0, 1e-3);
    // The wheel over it moves nothing while it holds an element.
    Mouse({500, 1000}, false, 1.0f / 60, {0, 5});
    EXPECT_NEAR(Anchored().x, 0, 1e-3);
}

TEST_F(PointerDrivenTest, ASlowSwipeMovesThePageSnapViewOnePage) {
    HorizontalPageSnapScrollRect* pages = nullptr;
    Engine::UI::RectTransform* row = nullptr;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& v = world.CreateObject("Pages", canvas);
        v.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({500, 300});
        v.AddComponent<Engine::UI::Image>();
        pages = &v.AddComponent<HorizontalPageSnapScrollRect>();
        pages->vertical = false;
        pages->pageWidth = 500;
        pages->minSpeed = 50;
        pages->snapTransitionDuration = 0.25f;
        Engine::GameObject& r = world.CreateObject("Row", &v);
        row = &r.AddComponent<Engine::UI::RectTransform>();
        row->SetPivot({0, 0.5f});
        row->SetSizeDelta({1500, 300});
        row->SetAnchoredPosition({-250, 0});
        pages->content = row;
        for (int i = 0; i < 3; ++i) world.CreateObject("Page", &r).AddComponent<Engine::UI::RectTransform>();
    }
    for (int i = 0; i < 30; ++i) Mouse({900, 100}, false);
    ASSERT_EQ(pages->CurrentPage(), -1);
    // 300 px to the left over a second, then held: it snaps to the second page.
    Mouse({700, 1000}, true);
    for (int i = 1; i <= 30; ++i) Mouse({700.0f - 10.0f * i, 1000}, true, 1.0f / 30);
    for (int i = 0; i < 5; ++i) Mouse({400, 1000}, true);
    Mouse({400, 1000}, false);
    for (int i = 0; i < 60; ++i) Mouse({400, 1000}, false);
    EXPECT_EQ(pages->CurrentPage(), -2);
    EXPECT_FLOAT_EQ(row->AnchoredPosition().x, -750);
}

}  // namespace
}  // namespace Zidavo::Client
