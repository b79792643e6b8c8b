/*
 * Checks the sticky elements of a scroll view one at a time: when an element enters or leaves the
 * view's list, how its sticky point follows scaling, and which elements can be brought to the
 * sticky object. Most tests build a view through the shared fixture, change the hierarchy or
 * scale, then compare the element's own answers with the view's list. An element's reference to
 * its view and its place in that list are separate facts, and they can disagree. The last test
 * covers the swapper, which reacts to a domain event by adding a templated child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StickyFixture.h"
#include "core/events/DomainEvents.h"

namespace Zidavo::Client {
namespace {

using Engine::Vec2;
using Engine::UI::MovementType;

TEST_F(StickyTest, ElementsOutsideTheContentOrWithAListedSiblingIndexAreRefused) {
    Build({.elements = {{0, 0}}});
    // Outside the content (a sibling of it): never registered, no references.
    ScrollStickyElement& outside = AddElement(*viewObject, {0, 0});
    EXPECT_EQ(outside.ParentScrollRect(), nullptr);
    EXPECT_EQ(outside.ParentCanvas(), nullptr);
    // Under another parent at the same sibling index as a listed element.
    Engine::GameObject& group = world.CreateObject("Group", contentObject);  // index 1
    group.AddComponent<Engine::UI::RectTransform>();
    ScrollStickyElement& twin = AddElement(group, {0, 0});  // index 0, like elements[0]
    // A refused element under the content still knows its view, unlike the one outside it. A
    // non-null ParentScrollRect() is therefore no proof of being listed.
    EXPECT_EQ(twin.ParentScrollRect(), view);              // the references stay
    EXPECT_EQ(view->StickyElements(), (std::vector<ScrollStickyElement*>{elements[0]}));
    EXPECT_FALSE(view->AddStickyElement(elements[0]));  // already listed
    EXPECT_FALSE(view->AddStickyElement(nullptr));
    // The list stays in sibling order whatever the registration order.
    ScrollStickyElement& third = AddElement(*contentObject, {300, 0});  // index 2
    // Switching elements[0] off and on makes it register after the third element. It must still
    // come first, because its sibling index 0 is below 2.
    elements[0]->GetGameObject().SetActive(false);
    elements[0]->GetGameObject().SetActive(true);
    EXPECT_EQ(view->StickyElements(), (std::vector<ScrollStickyElement*>{elements[0], &third}));
    // The result is the difference of the sibling indices, 2 - 0 = 2, not just a sign. A null
    // argument compares as equal.
    EXPECT_EQ(ScrollStickyElementSiblingIndexComparer().Compare(&third, elements[0]), 2);
    EXPECT_EQ(ScrollStickyElementSiblingIndexComparer().Compare(nullptr, elements[0]), 0);
}

TEST_F(StickyTest, AnElementMovedOutOfTheContentIsRefusedButNoLongerListed) {
    Build({.elements = {{0, 0}, {200, 0}}});
    Settle();
    ScrollStickyElement* moved = elements[1];
    moved->GetGameObject().SetParent(viewObject, false);
    // The call returns false, yet afterwards the element is gone from the list. The list is read
    // only after the call, so this pins the end state and not which of the two steps removed it.
    EXPECT_FALSE(view->DelStickyElement(moved));
    EXPECT_EQ(view->StickyElements(), (std::vector<ScrollStickyElement*>{elements[0]}));
}

TEST_F(StickyTest, AnElementEnabledBeforeItsViewRegistersOneFrameLater) {
    Engine::GameObject* holder = nullptr;
    ScrollStickyElement* early = nullptr;
    {
        // The scope closes before the holder has a scroll view, so the element comes up with
        // nothing to register with. The view is added afterwards, and the next frame has to make
        // the link.
        Engine::World::BuildScope scope(world);
        holder = &world.CreateObject("Holder", canvas);
        holder->AddComponent<Engine::UI::RectTransform>().SetSizeDelta({400, 200});
        Engine::GameObject& content = world.CreateObject("Content", holder);
        content.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({2000, 200});
        early = &AddElement(content, {0, 0});
    }
    EXPECT_EQ(early->ParentScrollRect(), nullptr);
    auto& v = holder->AddComponent<StickyScrollRect>();
    v.content = holder->Child(0)->GetComponent<Engine::UI::RectTransform>();
    Step();
    EXPECT_EQ(early->ParentScrollRect(), &v);
    EXPECT_EQ(v.StickyElements().size(), 1u);
}

// The scales change with no frame run before the next reading, so StickyPoint() has to work from
// the current transforms. A value cached per frame would fail here.
TEST_F(StickyTest, StickyPointUsesTheCanvasScaleWhenTheContentParentIsExactlyOne) {
    Build({.stickiness = false, .elements = {{150, 0}}});  // the content stays put
    Step();
    EXPECT_EQ(elements[0]->StickyPoint(), (Vec2{150, 0}));
    // Canvas scaled 2, the view 0.5: the content's parent is exactly 1 in the
    // world, so the canvas's 2 divides: 150 world units read as 75.
    canvas->GetTransform().SetLocalScale({2, 2});
    viewObject->GetTransform().SetLocalScale({0.5f, 0.5f});
    EXPECT_EQ(elements[0]->StickyPoint(), (Vec2{75, 0}));
    // With the view at 1 the parent is 2 in the world: 300 world units / 2.
    viewObject->GetTransform().SetLocalScale({1, 1});
    EXPECT_EQ(elements[0]->StickyPoint(), (Vec2{150, 0}));
}

TEST_F(StickyTest, FirstAndLastAreUnreachableUnderACentredStickyObject) {
    std::vector<Vec2> row;
    // The row runs from -900 to 900 on content 2000 wide in a view 400 wide, so the content may
    // shift by (2000 - 400) / 2 = 800 at most. Centring index 0 needs 900 and is refused; index 1
    // needs 700 and fits.
    for (int i = 0; i < 10; ++i) row.push_back({-900.0f + 200.0f * i, 0});
    for (MovementType m : {MovementType::Elastic, MovementType::Clamped, MovementType::Unrestricted}) {
        Build({.movement = m, .elements = row});
        Settle();
        for (int i = 0; i < 10; ++i) {
            // Unrestricted movement has no edges, so there even the two end elements count as
            // reachable.
            const bool expected = m == MovementType::Unrestricted || (i != 0 && i != 9);
            EXPECT_EQ(elements[i]->Reachable(), expected) << static_cast<int>(m) << " element " << i;
        }
        if (m != MovementType::Unrestricted) {
            // Never chosen: stepping past the ends wraps over them.
            view->GotoStickyElement(elements[8]);
            EXPECT_FALSE(view->GotoNextStickyElement());  // index 9 is the target and refuses
            EXPECT_FALSE(view->GotoStickyElement(elements[0]));
        }
        viewObject->Destroy();
        Step();
    }
}

TEST_F(StickyTest, AContentParentScaledToNothingGivesAZeroUnreachablePoint) {
    // The content sits under a holder scaled 0 horizontally.
    Build({.elements = {{150, 0}}});
    Engine::GameObject& holder = world.CreateObject("Holder", viewObject);
    holder.AddComponent<Engine::UI::RectTransform>();
    contentObject->SetParent(&holder, false);
    holder.GetTransform().SetLocalScale({0, 1});
    // Unrestricted is included because it otherwise accepts every element of a row: a parent
    // without width must make the point unreachable whatever the movement type.
    for (MovementType m : {MovementType::Unrestricted, MovementType::Elastic}) {
        view->m_MovementType = m;
        EXPECT_EQ(elements[0]->StickyPoint(), Vec2{});
        EXPECT_FALSE(elements[0]->Reachable());
    }
    Step(1.0f / 60, 3);  // the view copes: nothing qualifies
    EXPECT_FALSE(view->StickinessIsEffectivelyOn());
}

TEST_F(StickyTest, ElementsUnregisterWhenDisabledAndAGoneViewIsForgotten) {
    Build({.elements = {{0, 0}, {200, 0}}});
    Settle();
    // Disabling the component is enough, the object stays active. Both the list and the back
    // reference change at once, without a frame in between.
    elements[1]->SetEnabled(false);
    EXPECT_EQ(view->StickyElements().size(), 1u);
    EXPECT_EQ(elements[1]->ParentScrollRect(), nullptr);
    // Only the view component goes; its object and the elements live on. They must then report no
    // view, a zero point and unreachable.
    world.DestroyImmediate(*view);
    EXPECT_EQ(elements[0]->ParentScrollRect(), nullptr);
    EXPECT_EQ(elements[0]->StickyPoint(), Vec2{});
    EXPECT_FALSE(elements[0]->Reachable());
}

TEST_F(StickyTest, SwapperCopiesTheTemplateFirstAndStopsListeningWhenDestroyed) {
    world.RegisterTemplate("Badge", [](Engine::GameObject& root) { root.GetTransform().SetLocalPosition({7, 8}); });
    Engine::GameObject& host = world.CreateObject("Host");
    // An existing child is needed to show the order: without it, index 0 would be the copy's place
    // in any case.
    world.CreateObject("Existing", &host);
    auto& swapper = host.AddComponent<StickyElementSwapper>();
    Step();
    SwapStickyElementEvent e;
    e.ObjectToMakeSticky = "Badge";
    Duvevoze::Client::Services::DomainEvents::Raise(e);
    ASSERT_EQ(host.ChildCount(), 2u);
    EXPECT_EQ(host.Child(0)->Name(), "Badge");
    EXPECT_EQ(host.Child(0)->GetTransform().LocalPosition(), (Vec2{7, 8}));
    world.DestroyImmediate(swapper);
    // With the swapper gone the same event must add nothing, so the count stays at the two
    // children from before.
    Duvevoze::Client::Services::DomainEvents::Raise(e);
    EXPECT_EQ(host.ChildCount(), 2u);
}

}  // namespace
}  // namespace Zidavo::Client
