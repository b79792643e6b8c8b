// The press feedback on the assembled client's store screens: a held scroll
// arrow takes its button's pressed tint, a held card lights its name and
// price, a held legacy row lights its price, and a held promotion banner
// dims once the press has lasted a tenth of a second; each lets go to the
// colour it had before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/StoreScreens.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "store/screens/StoreScreensScene.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/feedback/PressFeedback.h"

namespace {

using namespace Zidavo::Client;
using Engine::Color;
using Engine::UI::ExecuteEvents;

class StorePressFeedback : public DiceTests::WokenClient {
protected:
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) World().Step(1.0f / 60);
    }
};

TEST_F(StorePressFeedback, EachHeldElementShowsItsPressAndLetsGoToItsOwnColour) {
    Engine::World& world = World();
    world.LoadScene(StoreScreensSceneName, Engine::LoadSceneMode::Additive);
    Step(0.1f);
    Engine::GameObject* screens = world.FindObject("StoreScreens");
    ASSERT_NE(screens, nullptr);
    Engine::GameObject& shelf = world.CreateObject("Shelf");
    const Color highlight{230, 245, 255, 255};
    const Color pressedTint = Engine::UI::ColorBlock{}.pressedColor;

    struct Row {
        const char* what;
        std::function<Engine::GameObject*()> element;  // what the player holds
        const char* label;                            // the graphic that shows it ("" the element's own)
        Color held;
        float settle;  // seconds before the held colour shows
    };
    const Row rows[] = {
        {"scroll arrow", [&] { screens->Find("Storefront")->SetActive(true); return screens->Find("Storefront/ScrollUp"); }, "", pressedTint, 0.0f},
        {"card's name", [&] { return world.Instantiate(StorefrontEntryTemplateName, &shelf); }, "ListingName", highlight, 0.0f},
        {"card's price", [&] { return world.Instantiate(StorefrontEntryTemplateName, &shelf); }, "LocalizedPrice", highlight, 0.0f},
        {"legacy row's price", [&] { return world.Instantiate(StorefrontEntryLegacyTemplateName, &shelf); }, "LocalizedPrice",
         highlight, 0.0f},
        {"promotion banner", [&] { return world.Instantiate(StorePromoBannerTemplateName, &shelf); }, "", pressedTint, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Engine::GameObject* element = row.element();
        ASSERT_NE(element, nullptr);
        element->SetActive(true);
        Step(0.05f);
        Engine::GameObject* shown = *row.label ? element->Find(row.label) : element;
        ASSERT_NE(shown, nullptr);
        auto* graphic = shown->GetComponent<Engine::UI::Graphic>();
        ASSERT_NE(graphic, nullptr);
        const Color before = graphic->GetColor();
        ASSERT_NE(before, row.held);

        Engine::UI::PointerEventData press;
        ExecuteEvents::Execute(element, press, &Engine::UI::IPointerDownHandler::OnPointerDown);
        if (row.settle > 0) {
            Step(row.settle / 2);
            EXPECT_EQ(graphic->GetColor(), before) << "not at the very start of a press";
            Step(row.settle);
        }
        EXPECT_EQ(graphic->GetColor(), row.held);
        ExecuteEvents::Execute(element, press, &Engine::UI::IPointerUpHandler::OnPointerUp);
        Step(0.02f);
        EXPECT_EQ(graphic->GetColor(), before);
    }
}

}  // namespace
