#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/layout/CameraPlacement.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::Vec3;
using Engine::UI::WorldDepth;

class CameraPlacementTest : public WidgetsTest {
protected:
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
    overlay._distanceFromCamera = 10;
    overlay._targetObject = &target;
    Step();
    EXPECT_EQ(WorldDepth::PositionOf(over), (Vec3{3, 4, camera.Depth() + 10}));
}

TEST_F(CameraPlacementTest, FillCameraFrustumCoversTheView) {
    world.GetScreen().SetSize(1920, 1080);
    auto& camera = MainCamera();
    Engine::GameObject& quad = world.CreateObject("Quad", &camera.GetGameObject());
    quad.AddComponent<FillCameraFrustum>();
    Step();
    EXPECT_NEAR(quad.GetTransform().LocalScale().x, 17.78f, 0.01f);
    EXPECT_FLOAT_EQ(quad.GetTransform().LocalScale().y, 10.0f);

    Engine::GameObject& lost = world.CreateObject("Lost");
    lost.AddComponent<FillCameraFrustum>();
    Step();
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Warning, "No camera found to fill"));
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
    StepSeconds(0.5, 0.05f);
    ASSERT_TRUE(passenger.IsInitialised());

    struct Row {
        float driverY, headerY;
    } rows[] = {{120, 100}, {140, 100}, {150, 110}, {90, 90}};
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
    auto& lonely = header.AddComponent<PositionPassenger>();
    StepSeconds(1.0, 0.05f);
    EXPECT_FALSE(lonely.IsInitialised());

    Engine::GameObject& other = world.CreateObject("Other");
    Engine::GameObject& driverObject = world.CreateObject("Driver", &other);
    driverObject.AddComponent<PositionDriver>();
    Engine::GameObject& origin = world.CreateObject("AtOrigin", &other);
    auto& still = origin.AddComponent<PositionPassenger>();
    StepSeconds(0.5, 0.05f);
    driverObject.GetTransform().SetPosition({30, -50});
    Step();
    EXPECT_FALSE(still.IsInitialised());
    EXPECT_EQ(origin.GetTransform().Position(), (Engine::Vec2{0, 0}));
    EXPECT_EQ(header.GetTransform().Position(), (Engine::Vec2{5, 5}));
}

}  // namespace
}  // namespace Zidavo::Client
