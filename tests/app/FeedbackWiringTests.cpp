// The woken client covers its screens with the busy overlay and shows
// toasts, and the terminal prints both.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include <memory>
#include <sstream>

#include "app/WakeUpClient.h"
#include "app/terminal/TerminalFeedback.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"
#include "ui/widgets/feedback/IndeterminateOperationsViewModel.h"
#include "ui/widgets/feedback/ToasterManager.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::ToasterManager;

class PrizeToast : public Zidavo::Client::Toast {
public:
    PrizeToast() : Toast(Zidavo::Client::ToastType::EventReward) {
        Title = "Event Reward";
        Name = "Bonus Rolls";
        PrizeCount = 2500;
    }
};

using FeedbackWiring = DiceTests::WokenClient;

TEST_F(FeedbackWiring, TheOverlayAndTheToastsReachTheTerminal) {
    Engine::World& world = World();
    world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ToasterManager>());
    auto& toaster = CommonServiceFactory::GetService<ToasterManager>();
    auto* overlay = world.FindObjectOfType<Zidavo::Client::IndeterminateOperationsViewModel>(true);
    ASSERT_NE(overlay, nullptr);

    std::ostringstream out;
    Zidavo::Client::TerminalFeedback feedback(world, out);
    {
        Zidavo::Client::IndeterminateOperationPopup busy("Creating game");
        EXPECT_TRUE(overlay->IsIn());
    }
    EXPECT_FALSE(overlay->IsIn());
    toaster.Enqueue({std::make_shared<PrizeToast>()});
    ASSERT_NE(toaster.ActiveToastView(), nullptr);
    EXPECT_EQ(toaster.ActiveToastView()->GetGameObject().Parent(), toaster.ToastObject());
    EXPECT_EQ(toaster.ToastObject()->Tag(), ToasterManager::HostTag);
    // The first toast's shine fades, then goes, while the toast still shows.
    const Engine::GameObject* shineObject = toaster.ActiveToastView()->GetGameObject().Find("Shine");
    ASSERT_NE(shineObject, nullptr);
    const auto* shine = shineObject->GetComponent<Engine::UI::Image>();
    EXPECT_FLOAT_EQ(shine->RenderedAlpha(), 1.0f);
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(shine->RenderedAlpha(), 0.5f, 0.06f) << "half faded two seconds in";
    for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(toaster.IsShowing());
    EXPECT_EQ(toaster.ActiveToastView()->GetGameObject().Find("Shine"), nullptr) << "gone after three seconds";
    for (int i = 0; i < 60 * 8 && toaster.IsShowing(); ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(toaster.IsShowing());
    EXPECT_EQ(out.str(), "(busy) Creating game\n* Event Reward Bonus Rolls x2.5K\n");
}

}  // namespace
