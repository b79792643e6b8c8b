// The widgets' screen facts come from the platform's screen manager once the
// client is assembled: a screen layout change reaches the orientation widgets.
#include <gtest/gtest.h>

#include "app/WakeUpClient.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "platform/ScreenManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/ScreenMetrics.h"
#include "ui/widgets/layout/Orientation.h"

namespace AppTests {
namespace {

using Zidavo::Client::Bootstrap;
using Zidavo::Client::SceneLoader;

class WidgetPorts : public ::testing::Test {
protected:
    // The world is a member, so it already exists when this body runs. The application, loader and
    // bootstrap state is static and would carry over from an earlier test, so it is reset before
    // StartClient uses the new world. The wait is checked with EXPECT because gtest's fatal ASSERT
    // macros return from the function, which a constructor does not allow.
    WidgetPorts() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
    }
    // The world is shut down explicitly, while the static state is still in place. Its own
    // destructor runs only after this body, when the loader, bootstrap and configuration have
    // already been reset.
    ~WidgetPorts() override {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::AppConfig::ResetForTests();
    }
    Engine::World world;
};

TEST_F(WidgetPorts, ScreenLayoutChangesReachTheOrientationWidgets) {
    ASSERT_TRUE(KivoGUI::ScreenMetrics::IsInstalled());
    Engine::GameObject& o = world.CreateObject("Badge");
    o.AddComponent<Zidavo::Client::LandscapeScale>()._landscapeScale = 0.8f;
    world.Step(1.0f / 60);
    Zidavo::Client::ScreenLayoutChangedEvent turned;
    turned.IsLandscape = true;
    Duvevoze::Client::Services::DomainEvents::Raise(turned);
    // No frame is stepped between raising the event and this check, so the scale has to change
    // within Raise itself.
    EXPECT_EQ(o.GetTransform().LocalScale(), (Engine::Vec2{0.8f, 0.8f}));
    turned.IsLandscape = false;
    Duvevoze::Client::Services::DomainEvents::Raise(turned);
    EXPECT_EQ(o.GetTransform().LocalScale(), (Engine::Vec2{1, 1}));
    // Adding 159 before the integer division rounds up. Here 48 * 440 is 21120, exactly 132 times
    // 160, so the expected value is 132 with or without the rounding.
    EXPECT_EQ(KivoGUI::ScreenMetrics::ToPixels(world, 48), (48 * 440 + 159) / 160);
}

}  // namespace
}  // namespace AppTests
