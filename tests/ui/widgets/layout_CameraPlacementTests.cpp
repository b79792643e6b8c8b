/*
 * Checks where camera-bound objects and driver-following rows end up once the fixture's world has
 * run. Each test builds a few objects, steps the world so that their components act, and then
 * reads back transforms or depths. The passenger tests give the set-up many short steps before any
 * driver moves. The last test also installs a fake screen through static calls and has to take it
 * out again.
 */
#include <gtest/gtest.h>

#include "FakeScreenMetrics.h"
#include "WidgetsFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/widgets/layout/CameraPlacement.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::Vec3;
using Engine::UI::WorldDepth;

class CameraPlacementTest : public WidgetsTest {
protected:
    // The components under test get no pointer to this camera and have to find it themselves. The
    // caller gets it back to read its depth.
    Engine::UI::Camera& MainCamera(Engine::Vec2 at = {0, 0}) {
        Engine::GameObject& o = world.CreateObject("Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<Engine::UI::Camera>();
    }
};

TEST_F(CameraPlacementTest, OnScreenObjectsSitAlongTheCamerasLineOfSight) {
    auto& camera = MainCamera({3, 4});
    Engine::GameObject& o = world.CreateObject("Coin");
    o.AddComponent<Position3dOnScreen>();
    Step();
    // The default viewport point is the middle of the view, so x and y equal the camera's and only
    // the depth differs, by 500.
    EXPECT_EQ(WorldDepth::PositionOf(o), (Vec3{3, 4, camera.Depth() + 500}));
    // Off the centre: the view is 10 high and 10 x 16 / 9 wide about (3, 4)
    // on a 1920 x 1080 screen, so (0.25, 0.75) is 4.44 left of it and 2.5 up.
    world.GetScreen().SetSize(1920, 1080);
    Engine::GameObject& corner = world.CreateObject("CornerCoin");
    corner.AddComponent<Position3dOnScreen>()._viewportPoint = {0.25f, 0.75f, 0.0f};
    Step();
    const Vec3 at = WorldDepth::PositionOf(corner);
    EXPECT_NEAR(at.x, 3 - 40.0f / 9, 0.001f);
    EXPECT_NEAR(at.y, 6.5f, 0.001f);
    EXPECT_NEAR(at.z, camera.Depth() + 500, 0.001f);

    Engine::GameObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({3, 4});
    target.AddComponent<WorldDepth>().z = camera.Depth() + 30;
    Engine::GameObject& over = world.CreateObject("Over");
    auto& overlay = over.AddComponent<Overlay3dObject>();
    // The overlay stands 10 from the camera on the line to its target, which is 30 away. Camera
    // and target share x and y, so only the depth shows the difference: 10, not 30.
    overlay._distanceFromCamera = 10;
    overlay._targetObject = &target;
    Step();
    EXPECT_EQ(WorldDepth::PositionOf(over), (Vec3{3, 4, camera.Depth() + 10}));
}

TEST_F(CameraPlacementTest, FillCameraFrustumCoversTheView) {
    world.GetScreen().SetSize(1920, 1080);
    auto& camera = MainCamera();
    // The quad is a child of the camera object, which is how its component comes by the view. Its
    // scale becomes the view's size: 10 high and 10 x 1920 / 1080 = 17.78 wide.
    Engine::GameObject& quad = world.CreateObject("Quad", &camera.GetGameObject());
    quad.AddComponent<FillCameraFrustum>();
    Step();
    EXPECT_NEAR(quad.GetTransform().LocalScale().x, 17.78f, 0.01f);
    EXPECT_FLOAT_EQ(quad.GetTransform().LocalScale().y, 10.0f);

    // Lost has no parent, so it finds no camera although a tagged one exists in the same world.
    Engine::GameObject& lost = world.CreateObject("Lost");
    lost.AddComponent<FillCameraFrustum>();
    Step();
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "No camera found to fill"));
    // With a height of 0 there is no aspect ratio to work out, so Fill has to keep the old scale.
    world.GetScreen().SetSize(1920, 0);
    quad.GetComponent<FillCameraFrustum>()->Fill();
    EXPECT_FLOAT_EQ(quad.GetTransform().LocalScale().y, 10.0f);  // zero height: unchanged
}

TEST_F(CameraPlacementTest, PassengerLagsItsDriverByItsOwnHeight) {
    Engine::GameObject& list = world.CreateObject("List");
    Engine::GameObject& driverObject = world.CreateObject("Driver", &list);
    driverObject.GetTransform().SetPosition({0, 100});
    driverObject.AddComponent<PositionDriver>();
    Engine::GameObject& header = world.CreateObject("Header", &list);
    header.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 40});
    header.GetTransform().SetPosition({0, 100});
    auto& passenger = header.AddComponent<PositionPassenger>();
    // Ten steps of 0.05 s let the passenger find its driver and take the reference heights, both
    // 100 here, before the driver moves.
    StepSeconds(0.5, 0.05f);
    ASSERT_TRUE(passenger.IsInitialised());

    struct Row {
        float driverY, headerY;
    } rows[] = {{120, 100}, {140, 100}, {150, 110}, {90, 90}};
    // A rise of up to 40, the passenger's height, leaves it at 100; beyond that it stands 40 below
    // the driver, 150 - 40 = 110. Downward there is no lag: 90 gives 90, even straight after 150,
    // so the path taken doesn't matter.
    for (const Row& row : rows) {
        driverObject.GetTransform().SetPosition({0, row.driverY});
        Step();
        EXPECT_FLOAT_EQ(header.GetTransform().Position().y, row.headerY) << row.driverY;
    }
}

TEST_F(CameraPlacementTest, PassengerAtTheOriginOrWithoutDriverNeverMoves) {
    Engine::GameObject& list = world.CreateObject("List");
    Engine::GameObject& header = world.CreateObject("Header", &list);
    header.GetTransform().SetPosition({5, 5});
    // No driver shares this list, so the set-up never completes. The driver made later sits under
    // another parent and doesn't count either.
    auto& lonely = header.AddComponent<PositionPassenger>();
    StepSeconds(1.0, 0.05f);
    EXPECT_FALSE(lonely.IsInitialised());

    Engine::GameObject& other = world.CreateObject("Other");
    Engine::GameObject& driverObject = world.CreateObject("Driver", &other);
    driverObject.AddComponent<PositionDriver>();
    Engine::GameObject& origin = world.CreateObject("AtOrigin", &other);
    auto& still = origin.AddComponent<PositionPassenger>();
    StepSeconds(0.5, 0.05f);
    // A passenger that was set up would go down to -50 with its driver at once, so one still at
    // zero is proved not to follow.
    driverObject.GetTransform().SetPosition({30, -50});
    Step();
    EXPECT_FALSE(still.IsInitialised());
    EXPECT_EQ(origin.GetTransform().Position(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(header.GetTransform().Position(), (Engine::Vec2{5, 5}));
}

// A change of screen layout runs a passenger's set-up again. In a list the
// set-up gives the driver its forced height and puts the list back at its
// top; and the two reference heights are taken again, so that after it a
// passenger lags its driver from where both stand then. Its rows: where the
// driver goes after the change and where the passenger must stand (the
// references of the first set-up would give 120, 130 and 141).
TEST_F(CameraPlacementTest, ALayoutChangeRunsThePassengersSetUpAgain) {
    auto screen = std::make_shared<FakeScreen>();
    KivoGUI::ScreenMetrics::Install(screen);
    // The passengers go before the screen they listen to, whatever fails.
    struct ScreenInstalled {
        Engine::World& world;
        ~ScreenInstalled() {
            // The passengers have to end while the fake screen is still installed. As a destructor
            // this also runs when an ASSERT leaves the test early.
            world.Shutdown();
            KivoGUI::ScreenMetrics::Reset();
        }
    } installed{world};
    // A passenger in a list, the list scrolled to its bottom.
    Engine::GameObject& view = world.CreateObject("List");
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 100});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.horizontal = false;
    Engine::GameObject& content = world.CreateObject("Content", &view);
    auto& contentRect = content.AddComponent<Engine::UI::RectTransform>();
    contentRect.SetSizeDelta({200, 1000});
    scroll.content = &contentRect;
    Engine::GameObject& listDriver = world.CreateObject("ListDriver", &content);
    listDriver.AddComponent<Engine::UI::RectTransform>();
    listDriver.AddComponent<PositionDriver>();
    auto& element = listDriver.AddComponent<Engine::UI::LayoutElement>();
    element.preferredHeight = 10;
    Engine::GameObject& listHeader = world.CreateObject("ListHeader", &content);
    listHeader.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 40});
    listHeader.AddComponent<PositionPassenger>()._forceDriverLayoutHeight = 80;
    // A passenger beside its driver, both at 100; the passenger 40 high.
    Engine::GameObject& row = world.CreateObject("Row");
    Engine::GameObject& driver = world.CreateObject("Driver", &row);
    driver.AddComponent<PositionDriver>();
    driver.GetTransform().SetPosition({10, 100});
    Engine::GameObject& header = world.CreateObject("Header", &row);
    header.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({200, 40});
    header.GetTransform().SetPosition({10, 100});
    auto& passenger = header.AddComponent<PositionPassenger>();
    // 0 is the bottom of the list and 1 its top, so a later 1 proves that the set-up moved it.
    scroll.SetVerticalNormalizedPosition(0);
    StepSeconds(0.5, 0.05f);
    ASSERT_TRUE(passenger.IsInitialised());
    EXPECT_FLOAT_EQ(element.preferredHeight, 80.0f) << "the driver's forced height";
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f) << "the list at its top";

    // Undo what the first set-up did, so that the second has something to restore. With the driver
    // moved before the turn, the new references are 130 for it and 100 for the passenger.
    scroll.SetVerticalNormalizedPosition(0);
    element.preferredHeight = 10;
    driver.GetTransform().SetPosition({10, 130});
    Step();
    ASSERT_FLOAT_EQ(header.GetTransform().Position().y, 100.0f) << "a rise of 30 < 40 leaves it";
    screen->Turn(true);
    StepSeconds(0.5, 0.05f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3f) << "back at the top";
    EXPECT_FLOAT_EQ(element.preferredHeight, 80.0f);

    const struct {
        float driverY, headerY;
    } rows[] = {{160, 100}, {170, 100}, {181, 141}, {90, 90}};
    // Measured from 130, the first two rows are rises of 30 and 40 and leave the passenger at 100.
    // 181 is a rise of 51, so it stands at 181 - 40 = 141. At 90 the driver is below both
    // references and the passenger is level with it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.driverY);
        driver.GetTransform().SetPosition({10, r.driverY});
        Step();
        EXPECT_FLOAT_EQ(header.GetTransform().Position().y, r.headerY);
    }
    header.Destroy();
    listHeader.Destroy();
    Step();
    EXPECT_TRUE(screen->handlers.empty()) << "each handler went with its passenger";
}

}  // namespace
}  // namespace Zidavo::Client
