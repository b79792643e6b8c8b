/*
 * Turns a fake screen between portrait and landscape and checks how components that listen to it
 * move, show, scale or mask their objects. A first world step lets the components start and
 * register; after that a turn calls their handlers directly, so most results are read without
 * another step. The fixture installs the screen before any object exists and ends the world before
 * it removes the screen. Tests that destroy their objects also check that no handler is left
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "FakeScreenMetrics.h"
#include "WidgetsFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderLayer.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/widgets/layout/Orientation.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::RectTransform;

class OrientationTest : public WidgetsTest {
protected:
    OrientationTest() : screen(std::make_shared<FakeScreen>()) { KivoGUI::ScreenMetrics::Install(screen); }
    // The world goes first, because its components still hold handlers on the screen that the
    // metrics give out.
    ~OrientationTest() override {
        world.Shutdown();
        KivoGUI::ScreenMetrics::Reset();
    }
    Engine::GameObject& Port(const char* name, bool landscape, int layer) {
        Engine::GameObject& o = world.CreateObject(name);
        o.AddComponent<RectTransform>().SetSizeDelta({300, 600});
        Engine::UI::RenderLayer::Set(o, layer);
        auto& port = o.AddComponent<OrientationDockingPort>();
        port._dockingPortName = "Side";
        port._isLandscape = landscape;
        return o;
    }
    // The panel is 50 x 50 so that taking on a port's 300 x 600 shows, and its child shows whether
    // a layer change reaches down the tree. Without stay, a return to portrait hides the view
    // model.
    OrientationDocker& Panel(bool stay = false) {
        Engine::GameObject& o = world.CreateObject("Panel");
        o.AddComponent<RectTransform>().SetSizeDelta({50, 50});
        world.CreateObject("Inner", &o);
        o.AddComponent<KivoGUI::ViewModel>();
        auto& d = o.AddComponent<OrientationDocker>();
        d._dockingPortName = "Side";
        d._stayActiveInPortrait = stay;
        return d;
    }
    // The count covers the whole test so far, so later checks compare with a running total.
    int Warnings() { return static_cast<int>(world.GetConsole().Count(Engine::LogChannel::Warning)); }
    std::shared_ptr<FakeScreen> screen;
};

TEST_F(OrientationTest, DockerMovesIntoThePortOfTheNewOrientation) {
    // Both ports carry the same name, so the orientation flag alone decides between them. Their
    // layers, 5 and 2, show which one the panel last went to.
    Engine::GameObject& side = Port("SidePort", true, 5);
    Engine::GameObject& home = Port("HomePort", false, 2);
    OrientationDocker& docker = Panel();
    Engine::GameObject& panel = docker.GetGameObject();
    Step();
    EXPECT_EQ(panel.Parent(), nullptr);  // a portrait start stays where the scene put it

    screen->Turn(true);
    ASSERT_EQ(panel.Parent(), &side);
    EXPECT_EQ(panel.SiblingIndex(), 0u);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->Size(), (Engine::Vec2{300, 600}));
    EXPECT_EQ(Engine::UI::RenderLayer::Of(*panel.Child(0)), 5);

    // Made visible first, so that the false read after the turn is the docker's doing.
    panel.GetComponent<KivoGUI::ViewModel>()->SetIsVisible(true);
    screen->Turn(false);
    EXPECT_EQ(panel.Parent(), &home);
    EXPECT_EQ(Engine::UI::RenderLayer::Of(*panel.Child(0)), 2);
    EXPECT_FALSE(panel.GetComponent<KivoGUI::ViewModel>()->IsVisible());
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(OrientationTest, StayActiveInPortraitKeepsTheViewModelVisible) {
    Port("SidePort", true, 0);
    Port("HomePort", false, 0);
    OrientationDocker& docker = Panel(true);
    Step();
    screen->Turn(true);
    // The same turn back as in the test before, but the flag set in Panel(true) now keeps the view
    // shown.
    docker.GetComponent<KivoGUI::ViewModel>()->SetIsVisible(true);
    screen->Turn(false);
    EXPECT_TRUE(docker.GetComponent<KivoGUI::ViewModel>()->IsVisible());
}

TEST_F(OrientationTest, MissingPortWarnsOncePerChangeAndForcedLandscapeNeverMoves) {
    OrientationDocker& docker = Panel();
    Step();
    // There is no port at all. The first turn tries once and warns; the repeated one changes
    // nothing and so adds no warning. Turning back is a change again and brings the total to 2.
    screen->Turn(true);
    screen->Turn(true);  // no change: no second attempt
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning,
                                            "OrientationDocker can't find a port named [Side] to dock into"));
    EXPECT_EQ(docker.GetGameObject().Parent(), nullptr);
    screen->Turn(false);
    EXPECT_EQ(Warnings(), 2);

    // A matching landscape port exists this time, so it is the forced flag that keeps the new
    // panel where it is.
    screen->forced = true;
    Port("SidePort", true, 0);
    OrientationDocker& fixed = Panel();
    Step();
    screen->Turn(true);
    EXPECT_EQ(fixed.GetGameObject().Parent(), nullptr);
}

// A panel whose view is on the root view stack leaves the stack as it docks
// (the port's screen shows it now), and a port that keeps one of its views
// visible hears of the newcomer: the shown panel hides the port's other view.
TEST_F(OrientationTest, DockingTakesThePanelsViewOffTheStackAndTellsThePortsGroup) {
    auto& stack = world.CreateObject("RootViewStack").AddComponent<KivoGUI::RootViewStack>();
    struct StackHook {  // the stack's creation sets a process-wide hook
        // Cleared in a destructor so that the hook doesn't reach into later tests, even if an
        // ASSERT ends this one early.
        ~StackHook() { KivoGUI::ViewModel::UnloadWhenOutHandler = {}; }
    } hook;
    Engine::GameObject& side = Port("SidePort", true, 0);
    side.AddComponent<KivoGUI::ViewModelVisibilityGroup>();
    Engine::GameObject& other = world.CreateObject("OtherView", &side);
    auto& otherView = other.AddComponent<KivoGUI::ViewModel>();
    OrientationDocker& docker = Panel();
    auto* panelView = docker.GetComponent<KivoGUI::ViewModel>();
    Step();
    stack.PushWithoutTransition(panelView);
    otherView.SetIsVisible(true);
    // Both views can be visible here, since the panel isn't under the port yet and the group has
    // no say over it.
    panelView->SetIsVisible(true);
    Step();
    ASSERT_EQ(stack.Count(), 1);
    ASSERT_TRUE(otherView.IsVisible());

    screen->Turn(true);
    Step(1.0f / 60, 2);
    EXPECT_EQ(docker.GetGameObject().Parent(), &side);
    EXPECT_EQ(stack.Count(), 0) << "off the root view stack";
    EXPECT_TRUE(panelView->IsVisible()) << "a landscape dock keeps it shown";
    EXPECT_FALSE(otherView.IsVisible()) << "the group keeps one of its views visible";
}

TEST_F(OrientationTest, LandscapeActiveComesBackFromInactive) {
    Engine::GameObject& o = world.CreateObject("PortraitOnly");
    // The component switches off its own object in landscape. Its handler has to keep working
    // while the object is inactive, or the turn back could not bring it on again.
    o.AddComponent<LandscapeActive>()._isActiveInLandscape = false;
    Step();
    EXPECT_TRUE(o.ActiveSelf());
    screen->Turn(true);
    EXPECT_FALSE(o.ActiveSelf());
    screen->Turn(false);
    EXPECT_TRUE(o.ActiveSelf());

    // Off the portrait tablet: a forced landscape counts as portrait.
    Engine::GameObject& t = world.CreateObject("LandscapeOnly");
    auto& a = t.AddComponent<LandscapeActive>();
    a._isActiveInLandscape = true;
    a._activeOnPortraitTablet = false;
    screen->forced = true;
    // Counted as portrait, an object meant for landscape only is switched off as it starts,
    // without a turn.
    Step();
    EXPECT_FALSE(t.ActiveSelf());
}

TEST_F(OrientationTest, SimpleSwitchesRecordPortraitAndApplyLandscape) {
    // The components share one object to show that they don't disturb each other. Scale, anchors
    // and viewport have a landscape value only: the portrait one is what the object has at the
    // first step, and it comes back on the return. The camera mask is given both values and
    // applies the portrait one at the start.
    Engine::GameObject& o = world.CreateObject("Thing");
    o.GetTransform().SetLocalScale({2, 3});
    o.AddComponent<LandscapeScale>()._landscapeScale = 0.8f;
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchors({0.2f, 0.2f}, {0.4f, 0.4f});
    auto& dock = o.AddComponent<Dock>();
    dock._anchorMinLandscape = {0, 0};
    dock._anchorMaxLandscape = {1, 0.5f};
    auto& camera = o.AddComponent<Engine::UI::Camera>();
    auto& viewport = o.AddComponent<LandscapeViewport>();
    viewport._landscapeRect = {0, 0, 0.5f, 1};
    auto& mask = o.AddComponent<OrientationCameraLayersMask>();
    mask._portraitMask = 1;
    mask._landscapeMask = 6;
    Step();
    EXPECT_EQ(o.GetTransform().LocalScale(), (Engine::Vec2{2, 3}));
    EXPECT_EQ(camera.CullingMask(), 1u);

    screen->Turn(true);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Engine::Vec2{0.8f, 0.8f}));
    EXPECT_EQ(rect.AnchorMax(), (Engine::Vec2{1, 0.5f}));
    // With no size delta the rectangle is exactly its anchor box, full width and half the height.
    EXPECT_EQ(rect.SizeDelta(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(camera.ViewportRect(), (Engine::Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(camera.CullingMask(), 6u);

    screen->Turn(false);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Engine::Vec2{2, 3}));
    EXPECT_EQ(rect.AnchorMin(), (Engine::Vec2{0.2f, 0.2f}));
    EXPECT_EQ(camera.ViewportRect(), (Engine::Rect{0, 0, 1, 1}));

    o.Destroy();
    Step();
    EXPECT_TRUE(screen->handlers.empty());  // every handler ended with its component
    // A last turn with nobody listening has to pass without reaching the destroyed components.
    screen->Turn(true);
}

}  // namespace
}  // namespace Zidavo::Client
