// The woken client covers its screens with the busy overlay and shows
// toasts, and the terminal prints both.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include <memory>
#include <sstream>
#include <vector>

#include "app/WakeUpClient.h"
#include "app/terminal/TerminalFeedback.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"
#include "engine/ui/controls/Assets.h"
#include "ui/framework/animations/VertexEffects.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "engine/ui/PointerEvents.h"
#include "ui/widgets/feedback/AchievementToastViewModel.h"
#include "ui/widgets/feedback/FeedbackWidgets.h"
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

// The overlay's panel shows the oldest wait's line under its spinner and
// animates in on the first wait and out after the last, not between.
TEST_F(FeedbackWiring, TheOverlaysPanelShowsTheLineAndComesInAndGoesOutOnce) {
    Engine::World& world = World();
    world.Step(1.0f / 60);
    auto* overlay = world.FindObjectOfType<Zidavo::Client::IndeterminateOperationsViewModel>(true);
    ASSERT_NE(overlay, nullptr);
    const Engine::GameObject* panel = overlay->GetGameObject().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto* animator = panel->GetComponent<Engine::UI::Animator>();
    const auto* line = panel->Find("Text") ? panel->Find("Text")->GetComponent<Engine::UI::Text>() : nullptr;
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(panel->Find("Spinner"), nullptr);
    {
        Zidavo::Client::IndeterminateOperationPopup creating("Creating game");
        Zidavo::Client::IndeterminateOperationPopup buying("Purchasing");
        world.Step(1.0f / 60);
        EXPECT_EQ(line->GetText(), "Creating game") << "the oldest wait's line";
        EXPECT_EQ(animator->Triggers(), (std::vector<std::string>{"In"}));
    }
    world.Step(1.0f / 60);
    EXPECT_EQ(animator->Triggers(), (std::vector<std::string>{"In", "Out"}));
    EXPECT_EQ(line->GetText(), "");
}

// The toast folds in about its middle and folds away again: while it comes
// in and while it goes, each of its graphics carries the fold, which leaves
// once the passage is over. Its parts show the toast.
TEST_F(FeedbackWiring, TheToastShowsItsToastFoldingInAndAway) {
    Engine::World& world = World();
    world.Step(1.0f / 60);
    auto& toaster = CommonServiceFactory::GetService<ToasterManager>();
    toaster.Enqueue({std::make_shared<PrizeToast>()});
    ASSERT_NE(toaster.ActiveToastView(), nullptr);
    const Engine::Ref<Engine::GameObject> view(&toaster.ActiveToastView()->GetGameObject());
    const auto fold = [view]() -> KivoGUI::FoldVertexEffect* {
        const Engine::GameObject* title = view ? view->Find("Title") : nullptr;
        return title ? title->GetComponent<KivoGUI::FoldVertexEffect>() : nullptr;
    };
    struct Row {
        float seconds;  // stepped before the look
        bool folding;
        bool turnsUpperHalf;  // the toast going: its upper half turns away
        const char* what;
    };
    const Row rows[] = {
        {2.0f / 60, true, false, "coming in: its lower half swings into the plane"},
        {Zidavo::Client::ToastFoldSeconds / 2 + 0.2f, false, false, "in: flat, the fold gone"},
        {ToasterManager::_toastTime - Zidavo::Client::ToastFoldSeconds / 2 - 0.1f, true, true, "its time up: folding away"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        for (float t = 0; t < row.seconds; t += 1.0f / 60) world.Step(1.0f / 60);
        ASSERT_TRUE(view);
        ASSERT_EQ(fold() != nullptr, row.folding);
        if (row.folding) {
            EXPECT_EQ(fold()->isFrom, row.turnsUpperHalf);
            EXPECT_GE(fold()->rot, -90.0f);
            EXPECT_LE(fold()->rot, 90.0f);
        } else {
            for (const char* part : {"Title", "Name"})
                EXPECT_EQ(KivoGUI::BoundPartText(*view, part), part == std::string("Title") ? "Event Reward" : "Bonus Rolls");
            EXPECT_EQ(KivoGUI::BoundPartText(*view, "PrizeCount"), "2.5K");
        }
    }
    for (int i = 0; i < 120 && toaster.IsShowing(); ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(toaster.IsShowing()) << "gone once folded away";
}

// A toast as the terminal prints it: its title and name, its count, and its
// longer line after a dash; the scratch-card toast carries its count alone.
namespace toast_lines {

class AnyToast : public Zidavo::Client::Toast {
public:
    explicit AnyToast(Zidavo::Client::ToastType type) : Toast(type) {}
};

TEST(TerminalToastLine, TitleNameCountAndDescription) {
    using Zidavo::Client::ToastType;
    struct Row {
        ToastType type;
        const char* title;
        const char* name;
        const char* description;
        int count;
        const char* line;
        // The prize picture's sprite name, its texture's when the sprite has none.
        const char* spriteName = nullptr;
        const char* textureName = nullptr;
    };
    const Row rows[] = {
        {ToastType::EventReward, "Event Reward", "Bonus Rolls", "", 2500, "* Event Reward Bonus Rolls x2.5K"},
        {ToastType::Achievement, "Achievement Unlocked!", "High Roller", "Score 300 in one game", 0,
         "* Achievement Unlocked! High Roller \u2014 Score 300 in one game"},
        {ToastType::EventReward, "Spring Prize", "2 Bonus Rolls", "You collected 40 Coins", 2,
         "* Spring Prize 2 Bonus Rolls x2 \u2014 You collected 40 Coins"},
        {ToastType::Scratcher, "", "", "", 3, "* +3 scratchers"},
        {ToastType::Safe, "", "", "", 0, "*"},
        // The prize's picture comes last, in words.
        {ToastType::Achievement, "Achievement Unlocked!", "First Turn", "", 100,
         "* Achievement Unlocked! First Turn x100 [picture: Trophy Gold]", "TrophyGold_Reward"},
        {ToastType::VanityItemUnlocked, "Dice Unlocked!", "Stars", "Yours to roll", 0,
         "* Dice Unlocked! Stars \u2014 Yours to roll [picture: star die]", "", "star_die"},
        {ToastType::Achievement, "Achievement Unlocked!", "Quiet", "", 0, "* Achievement Unlocked! Quiet", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        AnyToast toast(row.type);
        toast.Title = row.title;
        toast.Name = row.name;
        toast.Description = row.description;
        toast.PrizeCount = row.count;
        if (row.spriteName) {
            auto sprite = std::make_shared<Engine::UI::Sprite>();
            sprite->name = row.spriteName;
            if (row.textureName) sprite->texture = Engine::UI::Texture2D::Create(4, 4, row.textureName);
            toast.PrizeTexture = Engine::Value::BoxShared(sprite);
        }
        EXPECT_EQ(Zidavo::Client::TerminalFeedback::ToastLine(toast), row.line);
    }
}

}  // namespace toast_lines

// The banner's buttons: every kind of toast has the close button, and the
// kinds with a button of their own show that one only. The close button sends
// the toast out before its five seconds, and the next one comes in.
namespace toast_buttons {

class KindToast : public Zidavo::Client::Toast {
public:
    explicit KindToast(Zidavo::Client::ToastType type) : Toast(type) {}
};

void StepToastSeconds(Engine::World& world, float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
}

bool ToastPartShown(const Engine::GameObject& banner, const char* path) {
    const Engine::GameObject* part = banner.Find(path);
    return part != nullptr && part->ActiveInHierarchy();
}

TEST_F(FeedbackWiring, EachToastKindShowsItsOwnButtonAndTheCloseButtonSendsItOutEarly) {
    using Zidavo::Client::ToastType;
    struct Row {
        ToastType type;
        const char* own;  // the kind's own button, "" for none
    };
    const Row rows[] = {
        {ToastType::Achievement, ""},
        {ToastType::RankedGameOver, "Rematch"},
        {ToastType::Scratcher, "Scratch"},
        {ToastType::EventCurrencyEarned, "EventButtons/EventsPage"},
        {ToastType::EventReward, "EventButtons/EventsPage"},
        {ToastType::PassedBuddy, ""},
    };
    Engine::World& world = World();
    world.Step(1.0f / 60);
    auto& toaster = CommonServiceFactory::GetService<ToasterManager>();
    std::vector<std::shared_ptr<Zidavo::Client::Toast>> toasts;
    for (const Row& row : rows) toasts.push_back(std::make_shared<KindToast>(row.type));
    toaster.Enqueue(toasts);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        StepToastSeconds(world, Zidavo::Client::ToastFoldSeconds);
        const auto* banner = toaster.ActiveToastView();
        ASSERT_NE(banner, nullptr);
        ASSERT_EQ(banner->Type(), row.type);
        ASSERT_FALSE(banner->IsTransitioning());
        const Engine::GameObject& view = banner->GetGameObject();
        for (const char* own : {"Rematch", "Scratch", "EventButtons/EventsPage"})
            EXPECT_EQ(ToastPartShown(view, own), own == std::string(row.own)) << own;
        EXPECT_TRUE(ToastPartShown(view, "OnTapToast"));
        ASSERT_TRUE(ToastPartShown(view, "Dismiss"));
        const std::shared_ptr<Zidavo::Client::Toast> shown = toaster.CurrentToast();
        Engine::UI::PointerEventData press;
        view.Find("Dismiss")->GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(press);
        // Out and the next one in, well before the five seconds of its timer.
        StepToastSeconds(world, Zidavo::Client::ToastFoldSeconds / 2 + 0.3f);
        EXPECT_NE(toaster.CurrentToast(), shown);
    }
    EXPECT_FALSE(toaster.IsShowing());
}

}  // namespace toast_buttons

}  // namespace
