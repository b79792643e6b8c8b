// The assembled client's application root and tablet layout: their scene
// loads with the main scenes; on a phone screen the tablet root never starts
// (no push filter, the menus push full-screen); on a tablet portrait screen
// it installs its filter, opens the games menu once the player is ready,
// shows the create-game screen through the lobby's port in its panel, and
// hands the filter back when its scene goes.
#include <gtest/gtest.h>

#include "accounts/AuthenticationManager.h"
#include "app/TabletLayoutWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "games/create/CreateGameViewModel.h"
#include "games/lobby/ApplicationRootViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/lobby/MenuOverlayViewModel.h"
#include "games/lobby/PortraitTabletViewModel.h"
#include "platform/ScreenManager.h"
#include "ui/framework/navigation/RootCanvasInfo.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/TutorialEntrySkip.h"
#include "tests/app/WokenClient.h"
#include "tests/support/QuietWorld.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::ApplicationRootViewModel;
using Zidavo::Client::PortraitTabletViewModel;

void TabletLayoutWiringStepFrames(Engine::World& world, int frames) {
    DiceTests::StepFrames(world, frames, 1.0f / 30);
}

// Steps until the lobby, the new-game screens and the layout's scene have loaded and started.
void TabletLayoutWiringStepUntilLoaded(Engine::World& world) {
    for (int i = 0; i < 90 && !(CommonServiceFactory::ServiceExists<Zidavo::Client::CreateGameViewModel>() &&
                                CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>() &&
                                world.FindObjectOfType<ApplicationRootViewModel>(true));
         ++i)
        world.Step(1.0f / 60);
    TabletLayoutWiringStepFrames(world, 5);
}

void SignIn() {
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    user->Name = "tablet";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);
    CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
}

using TabletLayoutOnAPhone = DiceTests::WokenClient;

class TabletLayoutOnATablet : public DiceTests::WokenClient {
protected:
    void SetUp() override {
        Zidavo::Client::ScreenManager::SetForceLandscape(true);
        WokenClient::SetUp();
    }
    void TearDown() override {
        Duvevoze::Client::Services::UserService::Instance().Logout();
        WokenClient::TearDown();
        Zidavo::Client::ScreenManager::SetForceLandscape(false);
    }
};

TEST_F(TabletLayoutOnAPhone, TheApplicationRootStartsOnTheLobbyAndTheTabletRootStaysOff) {
    Engine::World& world = World();
    TabletLayoutWiringStepUntilLoaded(world);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    auto* root = world.FindObjectOfType<ApplicationRootViewModel>(true);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(root->ActivePage(), ApplicationRootViewModel::RootScreens::MainLobby);
    auto* tablet = world.FindObjectOfType<PortraitTabletViewModel>(true);
    ASSERT_NE(tablet, nullptr) << "placed in the scene";
    EXPECT_FALSE(tablet->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().PrepareToPush);
    EXPECT_TRUE(Zidavo::Client::TabletPushFilterInstalled()) << "nothing to install on a phone";

    CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().CreateGame();
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(),
              &CommonServiceFactory::GetService<Zidavo::Client::CreateGameViewModel>())
        << "pushed full-screen";
}

TEST_F(TabletLayoutOnATablet, TheTabletRootOpensItsMenusInThePanelAndHandsTheFilterBackWhenItGoes) {
    Engine::World& world = World();
    TabletLayoutWiringStepUntilLoaded(world);
    auto* tablet = world.FindObjectOfType<PortraitTabletViewModel>(true);
    ASSERT_NE(tablet, nullptr);
    ASSERT_TRUE(tablet->GetGameObject().ActiveInHierarchy());
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    EXPECT_TRUE(stack.PrepareToPush);
    EXPECT_TRUE(Zidavo::Client::TabletPushFilterInstalled());
    Zidavo::Client::MenuOverlayViewModel* panel = tablet->_menuOverlayViewModel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()) << "nobody ready to play yet";

    SignIn();
    TabletLayoutWiringStepFrames(world, 45);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(stack.Current(), &CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>());
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());

    tablet->ToggleNewGameMenu();
    auto& create = CommonServiceFactory::GetService<Zidavo::Client::CreateGameViewModel>();
    EXPECT_EQ(stack.Current(), &create);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_TRUE(create.GetGameObject().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(panel->GetGameObject().GetTransform().Position().x,
                    tablet->_newGameMenuAnchor->GetGameObject().GetTransform().Position().x);

    ASSERT_TRUE(world.UnloadScene(Zidavo::Client::TabletLayoutSceneName));
    TabletLayoutWiringStepFrames(world, 2);
    EXPECT_FALSE(stack.PrepareToPush) << "the tablet root's filter went with it";
}

// The bar's buttons are taps on the tablet root's toggles: the games
// button closes the games menu it shows after sign-in and opens it again.
TEST_F(TabletLayoutOnATablet, TheGamesMenuButtonsTapTogglesTheGamesMenu) {
    Engine::World& world = World();
    TabletLayoutWiringStepUntilLoaded(world);
    auto* tablet = world.FindObjectOfType<PortraitTabletViewModel>(true);
    ASSERT_NE(tablet, nullptr);
    SignIn();
    TabletLayoutWiringStepFrames(world, 45);
    Zidavo::Client::MenuOverlayViewModel* panel = tablet->_menuOverlayViewModel.Get();
    ASSERT_TRUE(panel && panel->IsShown());
    auto* button = tablet->_gamesMenuAnchor->GetGameObject().GetComponent<KivoGUI::ClickBinding>();
    ASSERT_NE(button, nullptr);
    Engine::UI::PointerEventData tap;

    button->OnPointerClick(tap);
    TabletLayoutWiringStepFrames(world, 45);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), nullptr);

    button->OnPointerClick(tap);
    TabletLayoutWiringStepFrames(world, 45);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(tablet->CurrentlyVisibleContentAnchor(), tablet->_gamesMenuAnchor.Get());
}

// A phone turned on its side: the root's side column takes the right of the
// screen inside its gutters, its panel docks into the column's landscape port
// (scaled down, taller), and the column's camera keeps to that strip; turned
// back upright, each returns to its portrait value. A row per orientation.
TEST_F(TabletLayoutOnAPhone, TheSideColumnFollowsTheScreenIntoLandscapeAndBack) {
    using Zidavo::Client::SideColumnGutter;
    using Zidavo::Client::SideColumnLeft;
    Engine::World& world = World();
    // The root canvas's pixel size waits for the UI event system, which a screen brings.
    world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    TabletLayoutWiringStepUntilLoaded(world);
    auto* root = world.FindObjectOfType<ApplicationRootViewModel>(true);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* column = root->GetGameObject().Find("SideColumn");
    ASSERT_NE(column, nullptr);
    Engine::GameObject* landscapePort = column->Find("SidePanelLandscapePort");
    Engine::GameObject* portraitPort = column->Find("SidePanelPortraitPort");
    Engine::GameObject* camera = column->Find("SideColumnCamera");
    ASSERT_TRUE(landscapePort && portraitPort && camera);
    Engine::GameObject* ruleObject = column->Find("SideColumnRule");
    ASSERT_NE(ruleObject, nullptr);
    auto* rule = ruleObject->GetComponent<Engine::UI::RectTransform>();
    Engine::GameObject* canvasObject = camera->Find("SideColumnCanvas");
    ASSERT_NE(canvasObject, nullptr);
    auto* canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
    Engine::GameObject* panel = portraitPort->Find("SidePanel");
    ASSERT_NE(panel, nullptr) << "the scene puts the panel in its portrait port";
    auto* rect = column->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vec2 portraitAnchorMin = rect->AnchorMin(), portraitAnchorMax = rect->AnchorMax();
    EXPECT_EQ(camera->GetComponent<Engine::UI::Camera>()->CullingMask(), 0u) << "folded away in portrait";

    struct Row {
        int width, height;
        Engine::Vec2 anchorMin, anchorMax, sizeDelta;
        Engine::GameObject* port;
        Engine::Vec2 panelScale;
        float panelHeight;
        Engine::Rect viewport;
        unsigned cullingMask;
        float canvasScale;  // the strip's width in pixels over the 1080 the canvas is laid out for
    };
    const Row rows[] = {
        {1920, 1080, {SideColumnLeft, 0}, {1, 1}, {-2 * SideColumnGutter, 0}, landscapePort, {0.8f, 0.8f}, 240,
         {SideColumnLeft, 0, 1 - SideColumnLeft, 1}, ~0u, 1920 * 0.3f / 1080},
        {1080, 1920, portraitAnchorMin, portraitAnchorMax, {0, 0}, portraitPort, {1, 1}, 160, {0, 0, 1, 1}, 0u, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width > row.height ? "landscape" : "portrait");
        world.GetScreen().SetSize(row.width, row.height);
        TabletLayoutWiringStepFrames(world, 30);  // the screen manager looks four times a second
        EXPECT_EQ(rect->AnchorMin(), row.anchorMin);
        EXPECT_EQ(rect->AnchorMax(), row.anchorMax);
        EXPECT_EQ(rect->SizeDelta(), row.sizeDelta);
        EXPECT_EQ(panel->Parent(), row.port);
        EXPECT_TRUE(row.port->ActiveSelf());
        EXPECT_FALSE((row.port == landscapePort ? portraitPort : landscapePort)->ActiveSelf());
        EXPECT_EQ(panel->GetTransform().LocalScale(), row.panelScale);
        EXPECT_FLOAT_EQ(panel->GetComponent<Engine::UI::LayoutElement>()->preferredHeight, row.panelHeight);
        const Engine::Rect viewport = camera->GetComponent<Engine::UI::Camera>()->ViewportRect();
        EXPECT_FLOAT_EQ(viewport.x, row.viewport.x);
        EXPECT_FLOAT_EQ(viewport.width, row.viewport.width);
        EXPECT_FLOAT_EQ(viewport.height, row.viewport.height);
        EXPECT_EQ(camera->GetComponent<Engine::UI::Camera>()->CullingMask(), row.cullingMask);
        const float pixel = CommonServiceFactory::GetService<KivoGUI::RootCanvasInfoService>().WorldYPerPixel();
        EXPECT_GT(pixel, 0.0f);
        EXPECT_FLOAT_EQ(rule->SizeDelta().y, pixel) << "the column's rule stays one screen pixel";
        EXPECT_NEAR(canvas->ScaleFactor(), row.canvasScale, 1e-4f);
        if (row.port == landscapePort) {
            EXPECT_FLOAT_EQ(landscapePort->GetComponent<Engine::UI::RectTransform>()->SizeDelta().y, -180.0f)
                << "90 clear of the top and the bottom";
        }
    }
    EXPECT_FALSE(world.GetConsole().Contains(Engine::LogChannel::Warning, "OrientationDocker can't find"));
}

// The menu panel comes in after the bar's four buttons, wherever it was left
// while out, and keeps behind the last of them when the bar is reordered.
TEST_F(TabletLayoutOnATablet, TheMenuPanelComesInAndStaysBehindTheBarsButtons) {
    Engine::World& world = World();
    TabletLayoutWiringStepUntilLoaded(world);
    auto* tablet = world.FindObjectOfType<PortraitTabletViewModel>(true);
    ASSERT_NE(tablet, nullptr);
    Zidavo::Client::MenuOverlayViewModel* panel = tablet->_menuOverlayViewModel.Get();
    ASSERT_NE(panel, nullptr);
    Engine::GameObject& panelObject = panel->GetGameObject();
    ASSERT_FALSE(panelObject.ActiveSelf());
    panelObject.SetAsFirstSibling();

    SignIn();
    TabletLayoutWiringStepFrames(world, 45);
    ASSERT_TRUE(panelObject.ActiveSelf());
    EXPECT_EQ(panelObject.SiblingIndex(), static_cast<std::size_t>(Zidavo::Client::MenuOverlaySiblingIndex));

    tablet->_gamesMenuAnchor->GetGameObject().SetSiblingIndex(3);  // the bar reordered
    panelObject.SetAsFirstSibling();
    TabletLayoutWiringStepFrames(world, 2);
    EXPECT_EQ(panelObject.SiblingIndex(), 4u) << "behind the last button again";
}

}  // namespace
