/*
 * Checks which element a sticky scroll view picks as its target and how it travels there: after a
 * throw, at rest, on next and previous, on direct requests, and when elements vanish. A test
 * builds a view, lets it settle on a first element, then releases it at a chosen speed or calls a
 * command and compares the current element and the content's final position. The content moves
 * opposite to the element's offset, so an element at -300 is centred with the content at +300, and
 * a throw to the right aims at elements on the left. Where tracking is on, every reported change
 * is kept as a pair of indices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "StickyFixture.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;
using Engine::UI::MovementType;

// ln(0.135) and the reach of a 1000 u/s throw, worked out by hand:
// 0.95 * (1 - 1000) / ln(0.135) = 0.95 * 999 / 2.0024805 = 473.937.
constexpr double kReach1000 = 473.937;

// Adds a release at a given speed and a log of reached elements to the sticky fixture. Track()
// must be called again for each new view, since the subscription belongs to the view that existed
// at the time.
class StickySelectionTest : public StickyTest {
protected:
    // A view at rest on its first element (at the origin), then a release at `v`.
    void Release(Vec2 v) {
        // The velocity is set just before the drag ends because OnEndDrag chooses the target from
        // it.
        view->SetVelocity(v);
        auto e = Pointer({500, 1000});
        view->OnEndDrag(e);
    }
    // Pairs of previous and new index, in the order reported; -1 stands for no element.
    std::vector<std::pair<int, int>> reached;
    Engine::Subscription tracking;
    void Track() {
        tracking = view->onStickyReached().Connect(
            [this](ScrollStickyElement* was, ScrollStickyElement* now) { reached.push_back({IndexOf(was), IndexOf(now)}); });
    }
};

TEST_F(StickySelectionTest, AThrowIsTakenOnlyStrictlyWithinTheGlideReach) {
    struct Row {
        float distance;
        bool taken;
    };
    // The rows straddle the reach of 473.937: 473.9 is just inside and 473.95 just outside.
    for (const Row& r : {Row{473.5f, true}, Row{473.9f, true}, Row{473.95f, false}, Row{474.0f, false}}) {
        Build({.elements = {{0, 0}, {-r.distance, 0}}});
        Settle();
        ASSERT_EQ(view->CurrentStickyElement(), elements[0]);
        Release({1000, 0});
        if (r.taken) {
            EXPECT_EQ(view->CurrentStickyElement(), elements[1]) << r.distance;
            // Same speed, aimed straight at the target.
            EXPECT_NEAR(view->velocity().x, 1000, 1e-2);
            EXPECT_NEAR(view->velocity().y, 0, 1e-3);
            EXPECT_NEAR(view->StickyAnchoredPosition().x, r.distance, 1e-3);
            EXPECT_FALSE(view->IsSmoothMoving());
        } else {
            // A refused throw falls back to the nearest element, here the one it started from, and
            // uses a smooth move instead of the glide.
            EXPECT_EQ(view->CurrentStickyElement(), elements[0]) << r.distance;
            EXPECT_TRUE(view->IsSmoothMoving());
        }
        Settle();
        const Vec2 expected = r.taken ? Vec2{r.distance, 0} : Vec2{0, 0};
        EXPECT_NEAR(Anchored().x, expected.x, 1e-3) << r.distance;
        viewObject->Destroy();
        Step();
    }
    EXPECT_NEAR(0.95 * 999 / -std::log(0.135), kReach1000, 1e-3);
}

TEST_F(StickySelectionTest, TheAngleWindowDecidesWhetherAnOffAxisElementIsThrownTo) {
    // 300 units away, 40 degrees off the throw's direction.
    const double a = 40.0 * 3.14159265358979 / 180.0;
    // About (-229.8, 192.8), so the content would have to move 40 degrees off the throw. The
    // window counts to each side of the throw: 30 refuses this and 45 accepts it, which a total
    // width of 45 would not.
    const Vec2 off{static_cast<float>(-300 * std::cos(a)), static_cast<float>(300 * std::sin(a))};
    struct Row {
        float window;
        bool taken;
    };
    for (const Row& r : {Row{30, false}, Row{45, true}}) {
        Build({.elements = {{0, 0}, off}});
        view->SetStickyWindow(r.window);
        Settle();
        Release({1000, 0});
        EXPECT_EQ(view->CurrentStickyElement(), elements[r.taken ? 1 : 0]) << r.window;
        viewObject->Destroy();
        Step();
    }
}

TEST_F(StickySelectionTest, WindowAnglesWrapAcrossPi) {
    // Angle: sign(0) is +1, -0 counts as +0.
    EXPECT_FLOAT_EQ(StickyWindow::Angle({-1, 0}), 3.14159265f);
    EXPECT_FLOAT_EQ(StickyWindow::Angle({-0.0f, 1}), 3.14159265f / 2);
    EXPECT_FLOAT_EQ(StickyWindow::Angle({0, -1}), -3.14159265f / 2);
    // A zero vector has no direction. Its angle is NaN, which fails every ordered comparison, and
    // the checks below expect it to lie in no window.
    EXPECT_TRUE(std::isnan(StickyWindow::Angle({0, 0})));
    // The window runs from 150 degrees through 180 to -150. (-1, 0.5) lies at about 153 and (-1,
    // -0.5) at about -153, both inside; (-1, 1) at 135 is outside. A plain test between two bounds
    // would lose one side.
    const StickyWindow w({-1, 0}, 30 * 3.14159265f / 180);  // around pi: wraps
    EXPECT_EQ(w.checkAngle, StickyWindow::Check::Wrapped);
    EXPECT_TRUE(w.VectorInWindow({-1, 0.5f}));
    EXPECT_TRUE(w.VectorInWindow({-1, -0.5f}));
    EXPECT_FALSE(w.VectorInWindow({-1, 1}));
    EXPECT_FALSE(w.VectorInWindow({0, 0}));
    const StickyWindow still({0, 0}, 1.0f);  // a zero velocity holds nothing
    EXPECT_FALSE(still.VectorInWindow({1, 0}));
    EXPECT_FALSE(still.VectorInWindow({-1, 0}));
}

TEST_F(StickySelectionTest, AtRestTheNearestWinsAndTiesGoToTheEarlierElement) {
    // Elements 0 and 1 both start 100 from the centre, so only the order in the list can decide
    // between them.
    Build({.elements = {{100, 0}, {-100, 0}, {250, 0}}});
    Track();
    Settle();
    EXPECT_EQ(view->CurrentStickyElement(), elements[0]);
    EXPECT_NEAR(Anchored().x, -100, 1e-3);
    // A release with zero velocity finds nothing in the window: the nearest.
    contentRect->SetAnchoredPosition({-220, 0});  // element 2 now 30 away
    Release({});
    Settle();
    EXPECT_EQ(view->CurrentStickyElement(), elements[2]);
    EXPECT_NEAR(Anchored().x, -250, 1e-3);
}

TEST_F(StickySelectionTest, WithoutStickToOnePointAFastThrowPassesSeveralTargets) {
    std::vector<Vec2> row;
    for (int i = 0; i < 10; ++i) row.push_back({-100.0f * i, 0});
    std::vector<int> finals;  // where each throw comes to rest
    for (bool oneStop : {true, false}) {
        Build({.elements = row, .configure = [&](StickyScrollRect& v) { v.m_StickToOnePoint = oneStop; }});
        Settle();
        ASSERT_EQ(view->CurrentStickyElement(), elements[0]);
        Track();
        // By the same formula 2000 units a second reaches 0.95 * 1999 / 2.0025, about 948, far
        // past the first targets spaced 100 apart. With one stop the throw still ends at index 1;
        // without it, beyond index 2.
        Release({2000, 0});
        Settle();
        finals.push_back(IndexOf(view->CurrentStickyElement()));
        EXPECT_NEAR(Anchored().x, 100.0f * finals.back(), 1e-3);
        if (!oneStop) {
            EXPECT_GE(reached.size(), 3u);
        }
        reached.clear();
        // Cancelled before the view is destroyed, so that a change reported during the teardown
        // cannot end up in the next round's log.
        tracking.Cancel();
        viewObject->Destroy();
        Step();
    }
    EXPECT_EQ(finals[0], 1);
    EXPECT_GT(finals[1], 2);
}

TEST_F(StickySelectionTest, NextAndPreviousWrapAndAnEmptyListRefuses) {
    Build({.elements = {{0, 0}, {200, 0}, {400, 0}}});
    Settle();
    struct Step_ {
        bool next;
        int expected;
    };
    // Starting at index 0, going back wraps to 2 and going forward wraps to 0 again; then 1, 2 and
    // a second wrap.
    for (const Step_& s : {Step_{false, 2}, Step_{true, 0}, Step_{true, 1}, Step_{true, 2}, Step_{true, 0}}) {
        EXPECT_TRUE(s.next ? view->GotoNextStickyElement() : view->GotoPreviousStickyElement());
        // The target changes as soon as the call returns, before the content has moved.
        EXPECT_EQ(IndexOf(view->CurrentStickyElement()), s.expected);
        Settle();
        EXPECT_NEAR(Anchored().x, -200.0f * s.expected, 1e-3);
    }
    viewObject->Destroy();
    Step();
    Build({});
    Settle();
    EXPECT_FALSE(view->GotoNextStickyElement());
    EXPECT_FALSE(view->GotoPreviousStickyElement());
    EXPECT_FALSE(view->StickinessIsEffectivelyOn());
}

TEST_F(StickySelectionTest, GoingToTheCurrentElementMovesNothingButEnablingReportsItAgain) {
    Build({.elements = {{0, 0}, {200, 0}}});
    Settle();
    Track();
    EXPECT_TRUE(view->GotoStickyElement(elements[0]));
    EXPECT_FALSE(view->IsSmoothMoving());
    EXPECT_EQ(view->velocity(), Vec2{});
    EXPECT_TRUE(reached.empty());
    // Enabling on the element already current reports it as a change from 0 to 0, where going to
    // it stayed silent.
    EXPECT_TRUE(view->EnableStickiness(elements[0]));
    EXPECT_EQ(reached, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_FALSE(view->GotoStickyElement(nullptr));
    // Refused when stickiness is not in force.
    view->DisableStickiness();
    EXPECT_EQ(reached.back(), (std::pair<int, int>{0, -1}));
    EXPECT_FALSE(view->GotoStickyElement(elements[1]));
}

TEST_F(StickySelectionTest, AnAxisThatCannotMoveDisqualifiesElementsOffItByMoreThan3) {
    // With vertical movement off, an offset of 2.5 is within the tolerance of 3 and 50 is not.
    Build({.elements = {{0, 0}, {200, 2.5f}, {400, 50}}});
    view->m_Vertical = false;
    Settle();
    EXPECT_TRUE(view->GotoStickyElement(elements[1]));
    Settle();
    // Both axes follow the target while moving onto it.
    EXPECT_NEAR(Anchored().y, -2.5f, 1e-3);
    EXPECT_FALSE(view->GotoStickyElement(elements[2]));
}

TEST_F(StickySelectionTest, ADecelerationRateOutsideZeroToOneMakesEveryThrowFail) {
    // The reach divides by the logarithm of the rate. At 1 that is zero and the reach infinite, at
    // 0 it is minus infinity, and at 1.5 it is positive, which turns the reach negative.
    for (float rate : {1.0f, 0.0f, 1.5f}) {
        Build({.elements = {{0, 0}, {-50, 0}, {300, 0}}, .configure = [rate](StickyScrollRect& v) {
                   v.m_DecelerationRate = rate;
               }});
        Settle();
        Release({5, 0});  // slow: with an infinite reach it would "reach" the element at -50
        EXPECT_EQ(view->CurrentStickyElement(), elements[0]) << rate;
        // The release must not leave an infinite or NaN velocity behind, whatever the rate.
        EXPECT_TRUE(std::isfinite(view->velocity().x)) << rate;
        viewObject->Destroy();
        Step();
    }
}

TEST_F(StickySelectionTest, RemovingTheCurrentElementChoosesAgain) {
    Build({.elements = {{0, 0}, {200, 0}, {-300, 0}}});
    Settle();
    Track();
    elements[0]->GetGameObject().SetActive(false);
    EXPECT_EQ(view->StickyElements().size(), 2u);
    // The replacement is chosen and reported during the deactivation, with no frame run. Index 1
    // wins, being 200 away against 300 for index 2.
    EXPECT_EQ(reached, (std::vector<std::pair<int, int>>{{0, 1}}));
    Settle();
    EXPECT_NEAR(Anchored().x, -200, 1e-3);
    // Every element gone: stickiness stops being in force.
    elements[1]->GetGameObject().SetActive(false);
    elements[2]->GetGameObject().SetActive(false);
    EXPECT_EQ(view->CurrentStickyElement(), nullptr);
    EXPECT_FALSE(view->StickinessIsEffectivelyOn());
    // A new element brings it back.
    AddElement(*contentObject, {100, 0});
    EXPECT_TRUE(view->StickinessIsEffectivelyOn());
}

TEST_F(StickySelectionTest, AfterEnablingWithTheResetOptionTheFirstPassGoesToTheFirstElement) {
    // Index 1 sits at the centre and would win as the nearest, so ending on index 0 can only come
    // from the option.
    Build({.elements = {{-400, 0}, {0, 0}, {400, 0}},
           .configure = [](StickyScrollRect& v) { v.m_ResetToFirstStickyElementOnEnable = true; }});
    Settle();
    EXPECT_EQ(view->CurrentStickyElement(), elements[0]);
    EXPECT_NEAR(Anchored().x, 400, 1e-3);
    // Later passes take the nearest again.
    contentRect->SetAnchoredPosition({-390, 0});
    view->SetViewport(nullptr);  // asks for a pass
    Settle();
    // With the content at -390 this element is 10 from the centre. A reset that applied to every
    // pass would have gone back to index 0.
    EXPECT_EQ(view->CurrentStickyElement(), elements[2]);
}

}  // namespace
}  // namespace Zidavo::Client
