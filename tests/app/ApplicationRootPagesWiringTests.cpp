// The assembled client's page switcher under the application root: a tap on
// each page's button calls the root's command, the page it names is the one
// page object shown, and the page's screen comes up (the lobby button takes
// another page's screen down again; the storefront, which waits for the
// purchases, only asked for here); a second tap on the shown page brings
// its screen back after the player left it. The buttons are a bar of tabs:
// one of them lit through the bar's toggle group, their plates and icons in
// their pressed pictures while the finger is down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationRootPagesWiring.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/controls/Toggle.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "social/buddies/BuddiesStrip.h"
#include "store/screens/StorefrontLegacyViewModel.h"
#include "store/screens/StorefrontViewModel.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::ApplicationRootViewModel;
using RootScreens = ApplicationRootViewModel::RootScreens;

template <class T>
T* RootPagesService() {
    return CommonServiceFactory::FindService<T>();
}

KivoGUI::ViewModel* RootPagesTop() {
    auto* stack = RootPagesService<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

std::string RootPagesTopName() {
    KivoGUI::ViewModel* top = RootPagesTop();
    return top ? top->GetType().Name() : std::string("none");
}

Engine::GameObject* RootPageChild(ApplicationRootViewModel& root, const std::string& name) {
    for (auto* rect : root.GetGameObject().GetComponentsInChildren<Engine::UI::RectTransform>(true))
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

class ApplicationRootPagesWiring : public DiceTests::WokenClient {
protected:
    void SetUp() override {
        WokenClient::SetUp();
        Engine::World& world = World();
        for (int i = 0; i < 120 && !(RootPagesService<Zidavo::Client::MainMenuViewModel>() &&
                                     world.FindObjectOfType<ApplicationRootViewModel>(true));
             ++i)
            world.Step(1.0f / 60);
        ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
        root = world.FindObjectOfType<ApplicationRootViewModel>(true);
        ASSERT_NE(root, nullptr);
        // The page screens' scenes load in the background.
        for (int i = 0; i < 600 && !RootPagesService<Zidavo::Client::AwardsMenuViewModel>(); ++i) world.Step(1.0f / 60);
        DiceTests::StepFrames(World(), 10, 1.0f / 30);
    }

    void Tap(RootScreens page) {
        Engine::GameObject* button = RootPageChild(*root, Zidavo::Client::RootPageButtonName(page));
        ASSERT_NE(button, nullptr);
        auto* click = button->GetComponent<KivoGUI::ClickBinding>();
        ASSERT_NE(click, nullptr);
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
    }

    // Steps until `shown` holds (a screen's scene may still be loading).
    bool StepUntil(const std::function<bool()>& shown) {
        for (int i = 0; i < 600; ++i) {
            KivoGUI::ViewModel* top = RootPagesTop();
            if (shown() && top && !top->IsTransitioningInHierarchy()) return true;
            World().Step(1.0f / 60);
        }
        return false;
    }

    ApplicationRootViewModel* root = nullptr;
};

TEST_F(ApplicationRootPagesWiring, EachButtonShowsItsPageAloneAndBringsItsScreenUp) {
    auto* menu = RootPagesService<Zidavo::Client::MainMenuViewModel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(RootPagesTop(), menu) << RootPagesTopName();
    EXPECT_EQ(root->ActivePage(), RootScreens::MainLobby);

    struct Row {
        RootScreens page;
        const char* shows;
        std::function<bool()> shown;
    };
    const std::vector<Row> rows = {
        {RootScreens::Goals, "the awards screen on its awards list",
         [] {
             auto* awards = RootPagesService<Zidavo::Client::AwardsMenuViewModel>();
             return awards && RootPagesTop() == awards &&
                    awards->MenuState() == Zidavo::Client::AwardsMenuViewModel::AwardMenuState::Awards;
         }},
        {RootScreens::Arenas, "the tournament lobby",
         [] { return dynamic_cast<Zidavo::Client::TournamentLobbyViewModel*>(RootPagesTop()) != nullptr; }},
        // Nothing is pushed: the strip is the page, the screen below stays.
        {RootScreens::Buddies, "the buddies strip over the tournament lobby",
         [] {
             return Zidavo::Client::BuddiesViewModel::Find() &&
                    dynamic_cast<Zidavo::Client::TournamentLobbyViewModel*>(RootPagesTop()) != nullptr;
         }},
        // Without a server the purchases never get ready, and the storefront
        // waits for them off the stack: it has been asked for the header's storefront.
        {RootScreens::Store, "the main storefront asked for",
         [this] {
             auto* legacy = World().FindObjectOfType<Zidavo::Client::StorefrontLegacyViewModel>(true);
             auto* current = World().FindObjectOfType<Zidavo::Client::StorefrontViewModel>(true);
             return (legacy && legacy->Storefront() == "BonusRollStore") || (current && current->Storefront() == "BonusRollStore");
         }},
        {RootScreens::MainLobby, "the lobby again",
         [menu] { return RootPagesTop() == menu; }},
    };
    const std::vector<RootScreens> pages = {RootScreens::MainLobby, RootScreens::Goals, RootScreens::Arenas,
                                            RootScreens::Buddies, RootScreens::Store};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shows);
        Tap(row.page);
        EXPECT_EQ(root->ActivePage(), row.page);
        EXPECT_TRUE(StepUntil(row.shown)) << "on top: " << RootPagesTopName();
        for (RootScreens page : pages) {
            Engine::GameObject* object = RootPageChild(*root, Zidavo::Client::RootPageObjectName(page));
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->ActiveInHierarchy(), page == row.page) << Zidavo::Client::RootPageObjectName(page);
        }
    }
}

TEST_F(ApplicationRootPagesWiring, TheShownPagesButtonBringsItsScreenBackAndTheLobbyButtonClosesNoOtherScreen) {
    auto* menu = RootPagesService<Zidavo::Client::MainMenuViewModel>();
    auto* awards = RootPagesService<Zidavo::Client::AwardsMenuViewModel>();
    auto* stack = RootPagesService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(menu && awards && stack);
    Tap(RootScreens::Goals);
    ASSERT_TRUE(StepUntil([awards] { return RootPagesTop() == awards; })) << RootPagesTopName();
    stack->Pop(menu);  // the player's back, the page still goals
    ASSERT_TRUE(StepUntil([menu] { return RootPagesTop() == menu; })) << RootPagesTopName();
    EXPECT_EQ(root->ActivePage(), RootScreens::Goals);

    Tap(RootScreens::Goals);
    EXPECT_TRUE(StepUntil([awards] { return RootPagesTop() == awards; })) << RootPagesTopName();

    // A screen of no page (here the create-game screen) stays when the lobby's button is tapped.
    stack->Pop(menu);
    ASSERT_TRUE(StepUntil([menu] { return RootPagesTop() == menu; })) << RootPagesTopName();
    menu->CreateGame();
    ASSERT_TRUE(StepUntil([menu] { return RootPagesTop() != menu; })) << RootPagesTopName();
    KivoGUI::ViewModel* create = RootPagesTop();
    Tap(RootScreens::MainLobby);
    DiceTests::StepFrames(World(), 30, 1.0f / 30);
    EXPECT_EQ(root->ActivePage(), RootScreens::MainLobby);
    EXPECT_EQ(RootPagesTop(), create) << RootPagesTopName();
}

std::string RootPageSpriteName(const Engine::UI::Image* image) {
    if (!image) return "no image";
    auto sprite = image->Sprite().TryAs<std::shared_ptr<Engine::UI::Sprite>>();
    return sprite && *sprite ? (*sprite)->name : std::string("no sprite");
}

TEST_F(ApplicationRootPagesWiring, TheBarLightsTheTappedButtonAndEachButtonShowsItsPressedPicturesWhileDown) {
    const std::vector<RootScreens> pages = {RootScreens::MainLobby, RootScreens::Goals, RootScreens::Arenas,
                                            RootScreens::Buddies, RootScreens::Store};
    Engine::GameObject* bar = RootPageChild(*root, Zidavo::Client::RootPageSwitcherName);
    ASSERT_NE(bar, nullptr);
    auto* group = bar->GetComponent<Engine::UI::ToggleGroup>();
    ASSERT_NE(group, nullptr);
    auto toggleOf = [this](RootScreens page) {
        Engine::GameObject* button = RootPageChild(*root, Zidavo::Client::RootPageButtonName(page));
        return button ? button->GetComponent<Engine::UI::Toggle>() : nullptr;
    };
    auto lit = [&] {
        std::string names;
        for (RootScreens page : pages)
            if (auto* toggle = toggleOf(page); toggle && toggle->IsOn()) names += Zidavo::Client::RootPageButtonName(page);
        return names;
    };
    for (RootScreens page : pages) {
        ASSERT_NE(toggleOf(page), nullptr) << Zidavo::Client::RootPageButtonName(page);
        EXPECT_EQ(Engine::UI::ToggleGroup::GroupOf(*toggleOf(page)), group) << Zidavo::Client::RootPageButtonName(page);
    }
    EXPECT_EQ(lit(), "MainLobbyButton");

    // The finger's press as the event system delivers it to the button: down, up, click.
    struct Row {
        RootScreens page;
        const char* litAfter;
    };
    const std::vector<Row> rows = {
        {RootScreens::Goals, "GoalsButton"},
        {RootScreens::Store, "StoreButton"},
        // The lit button tapped again stays lit: the bar always shows one.
        {RootScreens::Store, "StoreButton"},
        {RootScreens::Buddies, "BuddiesButton"},
        {RootScreens::MainLobby, "MainLobbyButton"},
    };
    for (const Row& row : rows) {
        const std::string name = Zidavo::Client::RootPageButtonName(row.page);
        SCOPED_TRACE(name);
        Engine::GameObject* button = RootPageChild(*root, name);
        ASSERT_NE(button, nullptr);
        Engine::GameObject* icon = button->Find(Zidavo::Client::RootPageIconName);
        ASSERT_NE(icon, nullptr);
        auto* plate = button->GetComponent<Engine::UI::Image>();
        auto* picture = icon->GetComponent<Engine::UI::Image>();
        EXPECT_EQ(RootPageSpriteName(plate), name + "Plate");
        EXPECT_EQ(RootPageSpriteName(picture), name + "Icon");

        using Engine::UI::ExecuteEvents;
        Engine::UI::PointerEventData tap;
        ExecuteEvents::Execute(button, tap, &Engine::UI::IPointerDownHandler::OnPointerDown);
        EXPECT_EQ(RootPageSpriteName(plate), name + "PlatePressed");
        EXPECT_EQ(RootPageSpriteName(picture), name + "IconPressed");
        ExecuteEvents::Execute(button, tap, &Engine::UI::IPointerUpHandler::OnPointerUp);
        EXPECT_EQ(RootPageSpriteName(plate), name + "Plate");
        EXPECT_EQ(RootPageSpriteName(picture), name + "Icon");
        ExecuteEvents::Execute(button, tap, &Engine::UI::IPointerClickHandler::OnPointerClick);
        EXPECT_EQ(root->ActivePage(), row.page);
        EXPECT_EQ(lit(), row.litAfter);
        DiceTests::StepFrames(World(), 10, 1.0f / 30);
    }
}

}  // namespace
