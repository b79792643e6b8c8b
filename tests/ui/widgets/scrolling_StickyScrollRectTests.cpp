#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StickyFixture.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Scrollbar.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;
using Engine::UI::MovementType;
using Visibility = StickyScrollRect::ScrollbarVisibility;

// The published critically damped step, one axis, from rest.
float DampFromRest(float current, float target, float smoothTime, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = omega * change * dt;
    return target + (change + temp) * decay;
}

TEST_F(StickyTest, NewComponentDefaults) {
    auto& v = world.CreateObject("Plain").AddComponent<StickyScrollRect>();
    EXPECT_TRUE(v.m_Horizontal);
    EXPECT_TRUE(v.m_Vertical);
    EXPECT_EQ(v.m_MovementType, MovementType::Elastic);
    EXPECT_FLOAT_EQ(v.m_Elasticity, 0.1f);
    EXPECT_TRUE(v.m_Inertia);
    EXPECT_FLOAT_EQ(v.m_DragSensitivity, 0.5f);
    EXPECT_FLOAT_EQ(v.m_DecelerationRate, 0.135f);
    EXPECT_FLOAT_EQ(v.m_ScrollSensitivity, 1.0f);
    EXPECT_FALSE(v.m_EnableMarqueeAutoScroll);
    EXPECT_FLOAT_EQ(v.m_MarqueeAutoScrollInterval, 10.0f);
    EXPECT_EQ(v.horizontalScrollbarVisibility(), Visibility::Permanent);
    EXPECT_EQ(v.verticalScrollbarVisibility(), Visibility::Permanent);
    EXPECT_FALSE(v.m_Stickiness);
    EXPECT_TRUE(v.m_StickToOnePoint);
    EXPECT_FALSE(v.m_RouteScrollEventUpwards);
    EXPECT_FLOAT_EQ(v.m_StickyWindow, 30.0f);
    EXPECT_FALSE(v.m_ResetToFirstStickyElementOnEnable);
    EXPECT_EQ(v.velocity(), Vec2{});
    // No viewport set: its own rectangle (none here) is used; the sticky
    // object falls back to the viewport.
    EXPECT_EQ(v.stickyObject(), v.viewport());
    // As a layout element it has no opinion.
    EXPECT_EQ(v.MinWidth(), -1);
    EXPECT_EQ(v.PreferredHeight(), -1);
    EXPECT_EQ(v.FlexibleWidth(), -1);
    EXPECT_EQ(v.LayoutPriority(), -1);
}

TEST_F(StickyTest, StickyWindowIsClampedWhenWrittenAndReadInRadians) {
    auto& v = world.CreateObject("Plain").AddComponent<StickyScrollRect>();
    struct Row {
        float written, stored;
    };
    for (const Row& r : {Row{5, 10}, Row{120, 90}, Row{45, 45}}) {
        v.SetStickyWindow(r.written);
        EXPECT_FLOAT_EQ(v.stickyWindow(), r.stored * 3.14159265f / 180.0f) << r.written;
    }
    v.m_StickyWindow = 5;  // an editor value is used as it stands
    EXPECT_FLOAT_EQ(v.stickyWindow(), 5 * 3.14159265f / 180.0f);
}

TEST_F(StickyTest, ElasticDragPastTheEdgeShowsARubberBand) {
    Build({.movement = MovementType::Elastic, .stickiness = false});
    view->m_Vertical = false;
    Step();
    // Content left edge on the viewport's left edge.
    contentRect->SetAnchoredPosition({800, 0});
    Step();
    const Vec2 start{500, 1000};
    auto press = Pointer(start);
    view->OnInitializePotentialDrag(press);
    view->OnBeginDrag(press);
    for (float pulled : {300.0f, 3000.0f, 300000.0f}) {
        auto move = Pointer(start + Vec2{pulled, 0});
        view->OnDrag(move);
        // 0.55 v o / (0.55 v + o) with v = 400
        EXPECT_NEAR(Anchored().x - 800, 220.0 * pulled / (220.0 + pulled), 1e-2) << pulled;
        EXPECT_LT(Anchored().x - 800, 220.0f);
    }
    // Released: it springs back with smooth time m_Elasticity.
    auto release = Pointer(start + Vec2{300, 0});
    view->OnDrag(release);
    view->OnEndDrag(release);
    const float before = Anchored().x;
    view->SetVelocity({});
    Step(0.02f);
    EXPECT_NEAR(Anchored().x, DampFromRest(before, 800, 0.1f, 0.02f), 1e-2);
    Settle();
    // The last snap may land a little inside the edge, where nothing pulls.
    EXPECT_NEAR(Anchored().x, 800, 3);
    EXPECT_LE(Anchored().x, 800);
}

TEST_F(StickyTest, ElasticSnapLandsOnTheSmoothedPositionPlusTheOffset) {
    Build({.movement = MovementType::Elastic, .stickiness = false});
    Step();
    contentRect->SetAnchoredPosition({802.5f, 0});  // 2.5 past the left edge: offset -2.5
    view->SetVelocity({});
    Step(0.02f);
    const float smoothed = DampFromRest(802.5f, 800, 0.1f, 0.02f);
    EXPECT_NEAR(Anchored().x, smoothed - 2.5f, 1e-4);
    EXPECT_EQ(view->velocity(), Vec2{});
    // Beyond 3 units no snap: only the smoothed position.
    contentRect->SetAnchoredPosition({850, 0});
    view->SetVelocity({});
    Step(0.02f);
    EXPECT_NEAR(Anchored().x, DampFromRest(850, 800, 0.1f, 0.02f), 1e-3);
}

TEST_F(StickyTest, AGlideAt1000UnitsASecondCoversAbout500AndStopsBelowOne) {
    Build({.movement = MovementType::Unrestricted, .stickiness = false, .contentSize = {100000, 200}});
    Step();
    const float dt = 1.0f / 60;
    view->SetVelocity({1000, 0});
    const float x0 = Anchored().x;
    int frames = 0;
    float lastSpeed = 0;
    while (view->velocity() != Vec2{} && frames < 2000) {
        lastSpeed = view->velocity().x;
        Step(dt);
        ++frames;
    }
    // Closed form of the stepped glide: v0 dt (q + q^2 + ... + q^K), q = 0.135^dt,
    // K the last frame whose speed is still at least 1.
    const double q = std::pow(0.135, dt);
    double speed = 1000, expected = 0;
    for (;;) {
        speed *= q;
        if (speed < 1) break;
        expected += speed * dt;
    }
    EXPECT_NEAR(Anchored().x - x0, expected, 0.05);
    EXPECT_NEAR(Anchored().x - x0, 495, 10);  // "about 500"
    EXPECT_LT(lastSpeed * q, 1.0);
    EXPECT_GE(lastSpeed, 1.0f);
}

TEST_F(StickyTest, WheelNeverMovesAnEffectivelyStickyViewButStillRoutes) {
    // An outer engine scroll view catches what is routed upwards.
    Engine::GameObject& outer = world.CreateObject("Outer", canvas);
    outer.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({1000, 1000});
    auto& outerScroll = outer.AddComponent<Engine::UI::ScrollRect>();
    outerScroll.movementType = MovementType::Unrestricted;
    Engine::GameObject& outerContent = world.CreateObject("OuterContent", &outer);
    auto& outerRect = outerContent.AddComponent<Engine::UI::RectTransform>();
    outerRect.SetSizeDelta({1000, 4000});
    outerScroll.content = &outerRect;
    canvas = &outerContent;
    Build({.movement = MovementType::Unrestricted, .elements = {{0, 0}, {200, 0}}});
    view->m_RouteScrollEventUpwards = true;
    Settle();
    ASSERT_TRUE(view->StickinessIsEffectivelyOn());
    auto wheel = Pointer({500, 1000});
    wheel.scrollDelta = {3, 0};
    const Vec2 before = Anchored();
    view->OnScroll(wheel);
    EXPECT_EQ(Anchored(), before);
    EXPECT_EQ(outerRect.AnchoredPosition(), (Vec2{3, 0}));

    view->SetStickiness(false);
    view->OnScroll(wheel);
    EXPECT_EQ(Anchored(), (before + Vec2{3, 0}));
    wheel.scrollDelta = {0, 2};  // y is reversed
    view->OnScroll(wheel);
    EXPECT_EQ(Anchored(), (before + Vec2{3, -2}));
}

TEST_F(StickyTest, ATouchKeepsAStickyGlideButADragCancelsASmoothMove) {
    Build({.elements = {{0, 0}, {-300, 0}}});
    Settle();
    ASSERT_EQ(view->CurrentStickyElement(), elements[0]);
    view->SetVelocity({1500, 0});
    auto up = Pointer({500, 1000});
    view->OnEndDrag(up);  // throw toward the element at -300
    ASSERT_EQ(view->CurrentStickyElement(), elements[1]);
    Step();
    const Vec2 gliding = view->velocity();
    ASSERT_NE(gliding, Vec2{});
    view->OnInitializePotentialDrag(up);
    EXPECT_EQ(view->velocity(), gliding);

    ASSERT_TRUE(view->GotoStickyElement(elements[0]));
    ASSERT_TRUE(view->IsSmoothMoving());
    view->OnBeginDrag(up);
    EXPECT_FALSE(view->IsSmoothMoving());
    EXPECT_TRUE(view->IsDragging());

    // Without stickiness in force a touch stops the glide.
    view->OnEndDrag(up);
    view->SetStickiness(false);
    view->SetVelocity({500, 0});
    view->OnInitializePotentialDrag(up);
    EXPECT_EQ(view->velocity(), Vec2{});
}

TEST_F(StickyTest, DragVelocityFollowsTheFrameAndAZeroFrameKeepsIt) {
    Build({.stickiness = false});
    view->m_Vertical = false;
    Step();
    const Vec2 start{500, 1000};
    auto e = Pointer(start);
    view->OnBeginDrag(e);
    e.position = start + Vec2{30, 0};
    view->OnDrag(e);
    Step(0.1f);
    EXPECT_NEAR(view->velocity().x, 30 / 0.1f * 0.5f, 1e-3);  // m_DragSensitivity 0.5
    e.position = start + Vec2{50, 0};
    view->OnDrag(e);
    Step(0.0f);
    EXPECT_NEAR(view->velocity().x, 150, 1e-3);
    EXPECT_TRUE(std::isfinite(view->velocity().x));
}

TEST_F(StickyTest, ValueChangedOnlyInFramesThatMoved) {
    Build({.stickiness = false});
    Step();
    int calls = 0;
    Vec2 last;
    Engine::Subscription sub = view->onValueChanged().Connect([&](Vec2 p) {
        ++calls;
        last = p;
    });
    Step(1.0f / 60, 5);
    EXPECT_EQ(calls, 0);
    contentRect->SetAnchoredPosition({-400, 0});  // a quarter of the hidden 1600, from the left
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(last.x, (-200.0f - (-1000.0f - 400.0f)) / 1600.0f, 1e-5);
    Step(1.0f / 60, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(StickyTest, ScrollbarsSizeFollowAndAutoHide) {
    Build({.movement = MovementType::Elastic, .stickiness = false});
    Engine::GameObject& hb = world.CreateObject("HBar", viewObject);
    hb.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 20});
    auto& hbar = hb.AddComponent<Engine::UI::Scrollbar>();
    Engine::GameObject& vb = world.CreateObject("VBar", viewObject);
    vb.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({20, 200});
    auto& vbar = vb.AddComponent<Engine::UI::Scrollbar>();
    view->SetHorizontalScrollbar(&hbar);
    view->SetVerticalScrollbar(&vbar);
    view->SetVerticalScrollbarVisibility(Visibility::AutoHide);
    contentRect->SetAnchoredPosition({200, 0});
    Step();
    EXPECT_FLOAT_EQ(hbar.Size(), 400.0f / 2000.0f);
    EXPECT_NEAR(hbar.Value(), (-200.0f + 800.0f) / 1600.0f, 1e-5);
    EXPECT_FALSE(vb.ActiveSelf());  // content as high as the view: no vertical scrolling
    EXPECT_TRUE(hb.ActiveSelf());   // permanent
    // Past the edge the bar shrinks by the overstretch.
    contentRect->SetAnchoredPosition({900, 0});
    auto e = Pointer({500, 1000});
    view->OnBeginDrag(e);  // hold it there
    Step();
    EXPECT_FLOAT_EQ(hbar.Size(), (400.0f - 100.0f) / 2000.0f);
    view->OnEndDrag(e);
    // The player moves a bar: the content follows.
    hbar.SetValue(1.0f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 1e-4);
}

TEST_F(StickyTest, ScrollbarListenersFollowTheViewsEnablingAndTheBarsSwap) {
    Build({.movement = MovementType::Unrestricted, .stickiness = false});
    auto& first = world.CreateObject("First", viewObject).AddComponent<Engine::UI::Scrollbar>();
    auto& second = world.CreateObject("Second", viewObject).AddComponent<Engine::UI::Scrollbar>();
    view->SetHorizontalScrollbar(&first);
    Step();
    first.SetValue(1.0f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 1e-4);
    view->SetEnabled(false);  // released while disabled
    first.SetValue(0.0f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 1e-4);
    view->SetEnabled(true);
    first.SetValue(0.5f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4);
    view->SetHorizontalScrollbar(&second);  // the listener moves to the new bar
    first.SetValue(0.0f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4);
    second.SetValue(0.25f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(StickyTest, ExpandModeGivesTheHiddenBarsRoomToTheViewport) {
    // The view is a 400 x 200 frame; its viewport is a child stretched by the view.
    Build({.movement = MovementType::Clamped, .stickiness = false, .contentSize = {2000, 600}});
    Engine::GameObject& vp = world.CreateObject("Viewport", viewObject);
    auto& vpRect = vp.AddComponent<Engine::UI::RectTransform>();
    vpRect.SetSizeDelta({10, 10});
    contentObject->SetParent(&vp, false);
    view->SetViewport(&vpRect);
    Engine::GameObject& vb = world.CreateObject("VBar", viewObject);
    vb.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({20, 200});
    auto& vbar = vb.AddComponent<Engine::UI::Scrollbar>();
    Engine::GameObject& hb = world.CreateObject("HBar", viewObject);
    auto& hbRect = hb.AddComponent<Engine::UI::RectTransform>();
    hbRect.SetSizeDelta({100, 30});
    auto& hbar = hb.AddComponent<Engine::UI::Scrollbar>();
    view->SetVerticalScrollbar(&vbar);
    view->SetHorizontalScrollbar(&hbar);
    view->SetVerticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->SetHorizontalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);
    view->SetVerticalScrollbarSpacing(5);
    Step();
    // Both directions scroll: the viewport loses the bar widths and spacing.
    EXPECT_EQ(vpRect.Size(), (Vec2{400 - 25, 200 - 30}));
    EXPECT_EQ(vpRect.AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(vpRect.AnchorMax(), (Vec2{1, 1}));
    // The horizontal bar spans the width less the vertical bar and spacing.
    EXPECT_FLOAT_EQ(hbRect.Size().x, 400 - 25);
    EXPECT_NE(view->DrivenProperties().Driven(vpRect), Engine::UI::DrivenProperties::None);
    EXPECT_TRUE(vb.ActiveSelf());

    // Content no higher than the view: the vertical bar hides and its room returns.
    contentRect->SetSizeDelta({2000, 100});
    view->SetVerticalScrollbarVisibility(Visibility::AutoHideAndExpandViewport);  // asks for a layout pass
    Step();
    Step();
    EXPECT_FALSE(vb.ActiveSelf());
    EXPECT_FLOAT_EQ(vpRect.Size().x, 400);
    EXPECT_FLOAT_EQ(hbRect.Size().x, 400);
    // A new spacing alone asks for the pass that applies it.
    view->SetHorizontalScrollbarSpacing(10);
    Step();
    EXPECT_FLOAT_EQ(vpRect.Size().y, 200 - 40);
    // Disabled: the view no longer drives anything.
    view->SetEnabled(false);
    EXPECT_EQ(view->DrivenProperties().Driven(vpRect), Engine::UI::DrivenProperties::None);
}

TEST_F(StickyTest, MarqueeStepsToTheNextElementEveryIntervalUnlessDragging) {
    Build({.elements = {{0, 0}, {200, 0}, {400, 0}}, .configure = [](StickyScrollRect& v) {
               v.m_EnableMarqueeAutoScroll = true;
               v.m_MarqueeAutoScrollInterval = 2;
           }});
    std::vector<int> reached;
    Engine::Subscription sub = view->onStickyReached().Connect(
        [&](ScrollStickyElement*, ScrollStickyElement* now) { reached.push_back(IndexOf(now)); });
    StepSeconds(1.9);
    EXPECT_TRUE(reached.empty());
    StepSeconds(0.3);
    EXPECT_EQ(reached, (std::vector<int>{1}));
    StepSeconds(4.0);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 0}));  // wraps after the last
    auto e = Pointer({500, 1000});
    view->OnBeginDrag(e);
    StepSeconds(2.0);
    EXPECT_EQ(reached.size(), 3u);  // not while dragging
}

}  // namespace
}  // namespace Zidavo::Client
