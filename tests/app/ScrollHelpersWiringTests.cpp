// The small scroll behaviours in the client's own scenes: the storefront's
// card list opens at its top and carries a fast fling further; the player
// statistics header's row takes a swapped-in element as its first child.
#include <gtest/gtest.h>

#include <string>

#include "app/StatsWiring.h"
#include "app/StoreScreens.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "store/screens/StoreScreensScene.h"
#include "store/screens/StorefrontViewModel.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/scroll/ScrollHelpers.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"

namespace {

using namespace Zidavo::Client;

class ScrollHelpersWiring : public DiceTests::WokenClient {
protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 60);
    }
    void Load(const char* scene) {
        if (World().FindScene(scene) == nullptr)
            ASSERT_NE(World().LoadScene(scene, Engine::LoadSceneMode::Additive), nullptr);
    }
    // The current storefront's card list, shown, with more cards than fit.
    Engine::UI::ScrollRect* ShowStorefrontCards() {
        StorefrontViewModel* front = nullptr;
        for (auto* screen : World().FindObjectsOfType<StorefrontViewModel>(true))
            if (screen->GetGameObject().Name() == "Storefront") front = screen;
        if (front == nullptr) return nullptr;
        Engine::GameObject* view = front->GetGameObject().Find("ListingsView");
        auto* scroll = view ? view->GetComponent<Engine::UI::ScrollRect>() : nullptr;
        if (scroll == nullptr) return nullptr;
        front->GetGameObject().SetActive(true);
        Engine::GameObject* column = scroll->content->GetGameObject().Find("FirstColumn");
        for (int i = 0; i < 6; ++i) World().Instantiate(StorefrontEntryTemplateName, column);
        Step(3);
        return scroll;
    }
};

TEST_F(ScrollHelpersWiring, TheStorefrontsCardsOpenAtTheirTopAndAFastFlingIsBoosted) {
    Load(StoreScreensSceneName);
    Engine::UI::ScrollRect* cards = ShowStorefrontCards();
    ASSERT_NE(cards, nullptr);
    Engine::GameObject& view = cards->GetGameObject();
    ASSERT_NE(view.GetComponent<ResetScrollOnEnable>(), nullptr);
    ASSERT_NE(view.GetComponent<ScrollRectBooster>(), nullptr);
    ASSERT_GT(cards->content->GetRect().height, view.GetComponent<Engine::UI::RectTransform>()->GetRect().height)
        << "the cards overflow the list";

    // Scrolled halfway down, closed and opened again: back at the top.
    cards->SetVerticalNormalizedPosition(0.5f);
    ASSERT_NEAR(cards->VerticalNormalizedPosition(), 0.5f, 0.01f);
    view.SetActive(false);
    view.SetActive(true);
    EXPECT_NEAR(cards->VerticalNormalizedPosition(), 1.0f, 0.01f);

    // One finger down, then released while the list flies at 2000 units a
    // second: the release frame doubles what is left of the speed, where
    // inertia alone only slows it.
    Engine::Input& input = World().GetInput();
    input.SetTouches({Engine::Touch{}});
    Step();
    cards->SetVelocity({0, 2000});
    input.ClearTouches();
    Step();
    EXPECT_GT(cards->Velocity().y, 2000.0f) << "boosted at the release";
    const float boosted = cards->Velocity().y;
    Step();
    EXPECT_LT(cards->Velocity().y, boosted) << "once: the next frames only slow it";
}

TEST_F(ScrollHelpersWiring, TheStatsHeaderRowTakesASwappedInElementFirst) {
    Load(StatsSceneName);
    auto* swapper = World().FindObjectOfType<StickyElementSwapper>(true);
    ASSERT_NE(swapper, nullptr);
    Engine::GameObject& row = swapper->GetGameObject();
    ASSERT_NE(row.Parent(), nullptr);
    auto* sticky = row.Parent()->GetComponent<StickyScrollRect>();
    ASSERT_NE(sticky, nullptr);
    EXPECT_EQ(sticky->content.Get(), row.GetComponent<Engine::UI::RectTransform>()) << "on the sticky row's content";
    World().RegisterTemplate("SwappedStickyCell", [](Engine::GameObject& cell) {
        cell.AddComponent<Engine::UI::RectTransform>();
        cell.AddComponent<ScrollStickyElement>();
    });
    for (Engine::GameObject* o = &row; o != nullptr; o = o->Parent()) o->SetActive(true);
    Step(2);
    const std::size_t before = row.ChildCount();

    SwapStickyElementEvent swap;
    swap.ObjectToMakeSticky = "SwappedStickyCell";
    Duvevoze::Client::Services::DomainEvents::Raise(swap);
    ASSERT_EQ(row.ChildCount(), before + 1);
    EXPECT_EQ(row.Child(0)->Name(), "SwappedStickyCell");
}

}  // namespace
