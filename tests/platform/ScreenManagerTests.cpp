// Screen metrics and layout: large-screen rules, orientation by size and
// rotation lock, the layout event on turning and on focus, unit conversion.
#include <gtest/gtest.h>

#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "platform/ScreenManager.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Engine::ScreenOrientation;

// Runs ScreenManager in a small engine world: a test sets the size, the density and the answer for
// the rotation setting, adds the component, steps frames and then reads the manager, the screen's
// rotation flags and the collected layout events. Device has to come before Start, because the
// component takes its first metrics when it starts. Forced landscape is a static setting that
// outlives the world, so the fixture resets it before and after each test. TabletPortraitActive
// depends on that same setting and is checked last.
class ScreenTest : public ::testing::Test {
protected:
    Engine::World world{DiceTests::QuietWorld()};
    Engine::Screen& screen = world.GetScreen();
    std::vector<ScreenLayoutChangedEvent> events;
    // Subscribed before a manager exists, so the event sent at its start is caught as events[0].
    Engine::Subscription subscription = DomainEvents::Subscribe<ScreenLayoutChangedEvent>(
        [this](const ScreenLayoutChangedEvent& e) { events.push_back(e); });

    ScreenTest() { ScreenManager::SetForceLandscape(false); }
    ~ScreenTest() override { ScreenManager::SetForceLandscape(false); }

    // A screen of this size whose diagonal is `inches`.
    void Device(int width, int height, float inches, bool rotationLocked = false) {
        screen.SetSize(width, height);
        // Density is the diagonal in pixels divided by inches: 1200 by 1920 has a diagonal of
        // about 2264 pixels, which at 7 inches makes about 323 dpi.
        screen.SetDpi(std::sqrt(static_cast<float>(width * width + height * height)) / inches);
        // The system setting says whether rotation is on, the reverse of locked, so a locked
        // device answers 0.
        world.GetNativeBridge().Answer(ScreenManager::SystemSettingsClass, "getInt", rotationLocked ? 0 : 1);
    }
    ScreenManager& Start() {
        auto& manager = world.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        // The component starts during a step and not in AddComponent, so the frames have to pass
        // before a test looks at it.
        Step(2);
        return manager;
    }
    void Step(int frames, float dt = 1.0f / 60) {
        DiceTests::StepFrames(world, frames, dt);
    }
    // True only when both landscape directions are allowed, so a false result needs just one of
    // them to be off.
    bool AllowsLandscape() const { return screen.AutorotateToLandscapeLeft() && screen.AutorotateToLandscapeRight(); }
};

TEST_F(ScreenTest, LargeScreenRules) {
    struct Case {
        int width, height;
        float inches;
        bool largePhysical, large;
    };
    // The first two rows differ by one pixel of width: 1080 counts as large and 1079 does not, at
    // the same 5.5 inches. The physical size is judged apart from that, by the diagonal: 5.5
    // inches is not large, 7.0 is.
    for (const Case& c : {Case{1080, 1920, 5.5f, false, true}, Case{1079, 1920, 5.5f, false, false},
                          Case{1200, 1920, 7.0f, true, true}}) {
        // Each row gets its own world, so no manager or screen state is carried over from the row
        // before.
        Engine::World local{DiceTests::QuietWorld()};
        local.GetScreen().SetSize(c.width, c.height);
        local.GetScreen().SetDpi(std::sqrt(static_cast<float>(c.width * c.width + c.height * c.height)) / c.inches);
        local.GetNativeBridge().Answer(ScreenManager::SystemSettingsClass, "getInt", 1);
        auto& manager = local.CreateObject("ScreenManager").AddComponent<ScreenManager>();
        local.Step(1.0f / 60);
        local.Step(1.0f / 60);
        EXPECT_FALSE(manager.IsLandscape()) << c.width;
        EXPECT_EQ(manager.IsLargePhysicalScreen(), c.largePhysical) << c.width;
        EXPECT_EQ(manager.IsLargeScreen(), c.large) << c.width;
        EXPECT_NEAR(manager.DiagonalInches(), c.inches, 0.01f);
    }
}

TEST_F(ScreenTest, ATabletMayTurnAndReportsTheTurnWithinAQuarterSecond) {
    Device(1200, 1920, 7.0f);
    auto& manager = Start();
    ASSERT_TRUE(manager.IsReady());
    // The addresses are compared because the manager has to register itself, not a copy, as the
    // service.
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<ScreenManager>(), &manager);
    EXPECT_TRUE(AllowsLandscape());
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::AutoRotation);
    EXPECT_EQ(world.GetApplication().TargetFrameRate(), 60);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].IsLandscape);
    // Matched word for word, so the True/False spelling, the order of the members and the single
    // decimal of the diagonal are all part of what is checked.
    EXPECT_TRUE(world.GetConsole().Contains(
        Engine::LogChannel::Plain,
        "ScreenManager: Screen metrics: [ScreenLayoutChangedEvent: IsLandscape=False, Width=1200, Height=1920, "
        "DiagonalInches=7.0] IsLargeScreen = True IsLargePhysicalScreen = True"));

    // Only the size changes and no call tells the manager, so it has to find the turn by itself
    // while frames pass.
    screen.SetSize(1920, 1200);  // turned
    Step(15);                    // 0.25 s of game time
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[1].IsLandscape);
    EXPECT_EQ(events[1].Width, 1920);
    EXPECT_TRUE(manager.IsLandscape());
    // Half a second more at the same size adds no event: checking goes on, but only a change is
    // reported.
    Step(30);
    EXPECT_EQ(events.size(), 2u);  // nothing changed since
}

TEST_F(ScreenTest, APhoneStaysPortraitAndReturnsToItOnFocus) {
    // A width of 1080 was enough for a large screen in the rules above, yet landscape is refused
    // here: width alone does not permit turning.
    Device(1080, 1920, 5.0f);
    auto& manager = Start();
    EXPECT_FALSE(AllowsLandscape());
    EXPECT_TRUE(screen.AutorotateToPortrait() && screen.AutorotateToPortraitUpsideDown());
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
    // Moved away from portrait by hand, so the return can only come from the change of focus. No
    // frame is stepped, so it happens within SetAppFocused.
    screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    world.SetAppFocused(false);
    world.SetAppFocused(true);
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::Portrait);
    // One event comes from the start and one from regaining focus, although the size is the same
    // in both; a focus update is sent without a change.
    EXPECT_EQ(events.size(), 2u);  // focus runs a layout update
    (void)manager;
}

TEST_F(ScreenTest, ALockedRotationIsLeftAlone) {
    Device(1200, 1920, 7.0f, /*rotationLocked=*/true);
    // Set before the start to a value the manager would not choose by itself, so finding it again
    // shows that it was not touched. All four rotation flags end up off.
    screen.SetOrientation(ScreenOrientation::LandscapeRight);
    Start();
    EXPECT_FALSE(AllowsLandscape());
    EXPECT_FALSE(screen.AutorotateToPortrait() || screen.AutorotateToPortraitUpsideDown());
    EXPECT_EQ(screen.Orientation(), ScreenOrientation::LandscapeRight);
}

TEST_F(ScreenTest, AnUnreadableLockCountsAsUnlocked) {
    Device(1200, 1920, 7.0f);
    // Has to follow Device, which sets a normal answer for the same call.
    world.GetNativeBridge().Fail(ScreenManager::SystemSettingsClass, "getInt", "no settings provider");
    auto& manager = Start();
    EXPECT_FALSE(manager.IsScreenOrientationLocked());
    EXPECT_TRUE(AllowsLandscape());
    EXPECT_TRUE(world.GetConsole().Contains(
        Engine::LogChannel::Plain,
        "Failed to read accelerometer_rotation - ignoring. The problem was: no settings provider"));
}

TEST_F(ScreenTest, PixelsFromDeviceUnits) {
    Device(1080, 1920, 5.0f);
    auto& manager = Start();
    struct Case {
        float dpi;
        int units, pixels;
    };
    // Pixels are units times dpi divided by 160, rounded up: 10 units at 401 dpi are 25.06 and
    // give 26. A density of 0 counts as 160, so 10 units stay 10. The density is read at each
    // call, since it changes here after the start.
    for (const Case& c : {Case{480, 10, 30}, Case{401, 10, 26}, Case{160, 7, 7}, Case{0, 10, 10}}) {
        screen.SetDpi(c.dpi);
        EXPECT_EQ(manager.ToPixels(c.units), c.pixels) << c.dpi;
    }
}

TEST_F(ScreenTest, NoDensityIsTakenAs160WithOneWarning) {
    screen.SetSize(1080, 1920);
    // Set directly, because Device works the density out from a diagonal and would not give zero.
    screen.SetDpi(0);
    world.GetNativeBridge().Answer(ScreenManager::SystemSettingsClass, "getInt", 1);
    auto& manager = Start();
    EXPECT_NEAR(manager.DiagonalInches(), 13.77f, 0.01f);  // 2202.9 px at 160 dpi, finite
    EXPECT_EQ(manager.ToPixels(10), 10);
    // Both the start and ToPixels meet the missing density, yet the warning is written just once.
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Warning), 1u);
}

TEST_F(ScreenTest, ForcedLandscapeAndTabletPortraitElements) {
    // A portrait screen one pixel too narrow to be large, so both answers below can only come from
    // the forced setting.
    Device(1079, 1920, 5.0f);
    ScreenManager::SetForceLandscape(true);
    auto& manager = Start();
    EXPECT_TRUE(manager.IsLandscape());
    EXPECT_TRUE(manager.IsLargeScreen());
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().IsLandscape);

    // Start runs on an active element: forced landscape shows exactly the
    // marked ones; otherwise the marked ones hide and the rest keep their state.
    struct Case {
        bool forced, setting, shown;
    };
    // When forced, an element is shown if it is marked; when not forced, it is shown if it is not
    // marked. In the last row nothing switches the element on: it stays visible because a new
    // object begins active.
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, true}}) {
        ScreenManager::SetForceLandscape(c.forced);
        auto& element = world.CreateObject("Element");
        // Set after AddComponent and before the step, because the component reads the mark when it
        // starts. For the same reason each row needs a new object.
        element.AddComponent<TabletPortraitActive>()._isActiveInTabletPortrait = c.setting;
        Step(1);
        EXPECT_EQ(element.ActiveSelf(), c.shown) << c.forced << c.setting;
    }
}

}  // namespace
}  // namespace Zidavo::Client
