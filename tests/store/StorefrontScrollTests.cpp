// The current storefront's cards in the scene's scroll view: the arrows
// beside it follow the list (none while the cards fit, the bottom one at the
// top of a longer list, the top one once a click on the bottom arrow has
// scrolled to the end, the bottom one gone with the rows of a shorter list
// and the top one at the next refresh), and the bottom arrow sits where the
// screen says.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "store/screens/StoreScreensScene.h"
#include "store/screens/StorefrontViewModel.h"
#include "tests/store/StoreScreensFixture.h"
#include "ui/widgets/scrolling/ScrollIndicator.h"

namespace {

using namespace Zidavo::Client;
using namespace StoreTests;

class StorefrontScrollTest : public StoreScreensFixture {
protected:
    StorefrontViewModel* screen = nullptr;
    ScrollIndicator* indicator = nullptr;

    void BuildScene() {
        RegisterStorefrontEntryTemplate(*world);
        {
            Engine::World::BuildScope scope(*world);
            auto& screens = world->CreateObject("StoreScreens");
            BuildStorefrontScreens(*world, screens);
            screens.AddComponent<StoreScreensRoot>();
        }
        for (auto* found : world->FindObjectsOfType<StorefrontViewModel>(true))
            if (!found->IsPopup()) screen = found;
        ASSERT_TRUE(screen);
        indicator = screen->GetGameObject().GetComponentInChildren<ScrollIndicator>();
        ASSERT_TRUE(indicator) << "the current storefront's cards scroll";
    }

    // Shows the bonus-roll storefront with `count` regular cards.
    void ShowCards(int count) {
        std::vector<ListingPtr> listings;
        for (int i = 0; i < count; ++i) listings.push_back(RollsListing("R" + std::to_string(i), 100 + i, 100));
        Storefront("BonusRollStore", listings);
        Fill();
        Step();
        screen->Show("BonusRollStore");
        Step(10);
        ASSERT_EQ(screen->ListingRecords().size(), static_cast<std::size_t>(count));
    }

    Engine::UI::Button& Arrow(bool top) {
        return *(top ? indicator->_topScrollIndicatorButton : indicator->_bottomScrollIndicatorButton).Get();
    }
    float Alpha(bool top) { return Arrow(top).GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }
    float Position() { return indicator->_scrollRect.Get()->VerticalNormalizedPosition(); }
};

TEST_F(StorefrontScrollTest, TheArrowsFollowTheCardsAndTheBottomOneScrollsToTheEnd) {
    BuildScene();
    // Two cards side by side, one row of 100: within the view of 250.
    ShowCards(2);
    EXPECT_FALSE(indicator->ShouldShowScrollIndicator());
    for (const bool top : {true, false}) {
        EXPECT_EQ(Alpha(top), 0.0f) << top;
        EXPECT_FALSE(Arrow(top).Interactable()) << top;
    }

    // Five cards, three rows: the list starts at its top, more below.
    ShowCards(5);
    EXPECT_TRUE(indicator->ShouldShowScrollIndicator());
    EXPECT_FLOAT_EQ(indicator->_scrollRect.Get()->content.Get()->SizeDelta().y, 300.0f);
    EXPECT_NEAR(Position(), 1.0f, 1e-4);
    EXPECT_EQ(Alpha(true), 0.0f);
    EXPECT_FALSE(Arrow(true).Interactable());
    EXPECT_EQ(Alpha(false), 1.0f);
    EXPECT_TRUE(Arrow(false).Interactable());

    // A click on the bottom arrow scrolls a step a frame to the end.
    Engine::UI::PointerEventData tap;
    Arrow(false).OnPointerClick(tap);
    EXPECT_TRUE(indicator->IsScrolling());
    Step(12);
    EXPECT_FALSE(indicator->IsScrolling());
    EXPECT_LE(Position(), ScrollIndicator::MinScrollingValue);
    EXPECT_TRUE(Arrow(true).Interactable());
    EXPECT_FALSE(Arrow(false).Interactable());
    EXPECT_EQ(Alpha(false), 0.0f);

    // Back to two cards: the bottom arrow goes with the rows; the top one
    // waits for a toggle, which the next show's refresh brings once the
    // rows have settled.
    ShowCards(2);
    EXPECT_FALSE(indicator->ShouldShowScrollIndicator());
    EXPECT_FALSE(Arrow(false).Interactable());
    screen->Show("BonusRollStore");
    Step(10);
    for (const bool top : {true, false}) {
        EXPECT_EQ(Alpha(top), 0.0f) << top;
        EXPECT_FALSE(Arrow(top).Interactable()) << top;
    }
}

TEST_F(StorefrontScrollTest, TheBottomArrowSitsWhereTheScreenSays) {
    BuildScene();
    ShowCards(1);
    const Engine::Vec2 expected = screen->ScrollIndicatorBottomPosition();
    EXPECT_EQ(Arrow(false).GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), expected);
    EXPECT_EQ(expected, (Engine::Vec2{0, 10})) << "no earning button is offered here";
}

}  // namespace
