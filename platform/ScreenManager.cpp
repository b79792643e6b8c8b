/*
 * Turns the screen's size and density into layout decisions. Waking measures the diagonal once and
 * starts the full-screen routine; the first frame starts a polling routine that, after the splash
 * screen, compares the size with the last one recorded. That routine and a regained focus both end
 * in UpdateLayout, which sets the permitted rotations, refills the one shared event record, raises
 * it and stores the size. The queries read that record, so landscape by size stays false until the
 * first layout.
 */
#include "platform/ScreenManager.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace {

// One flag for the whole process, false at each start; being static, it can be set before a
// ScreenManager exists.
bool& ForceLandscapeFlag() {
    static bool on = false;
    return on;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string ScreenLayoutChangedEvent::ToString() const {
    char diagonal[32];
    // A diagonal of 5.507 prints as "5.5"; snprintf cuts a longer text to the buffer.
    std::snprintf(diagonal, sizeof diagonal, "%.1f", DiagonalInches);
    return std::string("[ScreenLayoutChangedEvent: IsLandscape=") + TrueFalse(IsLandscape) +
           ", Width=" + std::to_string(Width) + ", Height=" + std::to_string(Height) + ", DiagonalInches=" + diagonal +
           "]";
}

void ScreenManager::Describe(Engine::ClassBuilder<ScreenManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

bool ScreenManager::ForceLandscape() { return ForceLandscapeFlag(); }
// Raises no event: IsLandscape() answers anew at once, while the recorded event keeps its old
// value until the next UpdateLayout.
void ScreenManager::SetForceLandscape(bool on) { ForceLandscapeFlag() = on; }

// A screen without a density would make every size from ToPixels 0 and the
// diagonal infinite: it is taken as a medium-density one. [dc:screen-no-density]
float ScreenManager::DotsPerInch() const {
    const float dpi = GetWorld().GetScreen().Dpi();
    // The comparison is false for NaN too, which therefore also gets the default.
    if (dpi > 0.0f) return dpi;
    // ToPixels comes here on each call, so the flag keeps the log to one warning per component.
    if (!_warnedNoDensity) {
        _warnedNoDensity = true;
        GetWorld().GetConsole().LogWarning("ScreenManager: the screen reports no dots per inch - using 160", this);
    }
    return DefaultDotsPerInch;
}

void ScreenManager::OnCreated() {
    Component::OnCreated();
    _dotsPerInch = DotsPerInch();
    auto& screen = GetWorld().GetScreen();
    // All rotation stays off until EnforceOrientation first decides what this screen may do.
    screen.SetAutorotateToPortrait(false);
    screen.SetAutorotateToPortraitUpsideDown(false);
    screen.SetAutorotateToLandscapeLeft(false);
    screen.SetAutorotateToLandscapeRight(false);
    const int32_t w = screen.Width();
    const int32_t h = screen.Height();
    // 1080 × 1920 at 400 dpi gives 2202.9 / 400 = 5.5 inches, below the 6.0 of a large physical
    // screen; at 320 dpi it gives 6.9, which is large. Turning the device swaps the sides and
    // leaves the diagonal unchanged, so UpdateLayout doesn't compute it again.
    _screenChangedEvent.DiagonalInches = std::sqrt(static_cast<float>(w * w + h * h)) / _dotsPerInch;
    (void)StartRoutine(FullScreen());
    Duvevoze::Common::CommonServiceFactory::Register<ScreenManager>(*this);
}

void ScreenManager::OnFirstFrame() {
    Component::OnFirstFrame();
    (void)StartRoutine(Watch());
}

void ScreenManager::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<ScreenManager>(*this);
    Component::OnTeardown();
}

Engine::Routine ScreenManager::FullScreen() {
    auto& screen = GetWorld().GetScreen();
    screen.SetFullScreen(true);
    co_await Engine::WaitUntil([&screen] {
        using Duvevoze::Common::CommonServiceFactory;
        // The existence test must come first: the loader may not be registered yet while this
        // condition is polled.
        return screen.IsSplashScreenFinished() && CommonServiceFactory::ServiceExists<SceneLoader>() &&
               CommonServiceFactory::GetService<SceneLoader>().MainScenesLoaded();
    });
    screen.SetFullScreen(false);
}

Engine::Routine ScreenManager::Watch() {
    co_await Engine::WaitFrame();
    GetWorld().GetApplication().SetTargetFrameRate(DeviceQualityManager::IsCrippledDevice() ? 30 : 60);
    auto& screen = GetWorld().GetScreen();
    co_await Engine::WaitUntil([&screen] { return screen.IsSplashScreenFinished(); });
    EnforceOrientation();
    while (true) {
        // The previous size starts at 0 × 0, so the first pass lays out any real screen unless a
        // regained focus has already done so.
        if (screen.Width() != _previousScreenWidth || screen.Height() != _previousScreenHeight) UpdateLayout();
        co_await Engine::WaitSeconds(CheckIntervalSeconds);
    }
}

void ScreenManager::OnAppFocus(bool focused) {
    Component::OnAppFocus(focused);
    // Before the splash screen ends, Watch is left to make the first layout.
    if (!focused || !GetWorld().GetScreen().IsSplashScreenFinished()) return;
    // Runs even when the size is unchanged, so listeners get an event at each return to the app.
    UpdateLayout();
    if (!IsLargePhysicalScreen()) GetWorld().GetScreen().SetOrientation(Engine::ScreenOrientation::Portrait);
}

void ScreenManager::UpdateLayout() {
    EnforceOrientation();
    auto& screen = GetWorld().GetScreen();
    // Must be set before the log below, whose IsLargeScreen() reads it through IsLandscape().
    _screenChangedEvent.IsLandscape = screen.Height() < screen.Width() || ForceLandscape();
    _screenChangedEvent.Width = screen.Width();
    _screenChangedEvent.Height = screen.Height();
    // Set before the event is raised, so a listener that asks IsReady() gets true.
    _hasMetrics = true;
    GetWorld().GetConsole().Log("ScreenManager: Screen metrics: " + _screenChangedEvent.ToString() +
                                " IsLargeScreen = " + TrueFalse(IsLargeScreen()) +
                                " IsLargePhysicalScreen = " + TrueFalse(IsLargePhysicalScreen()));
    Duvevoze::Client::Services::DomainEvents::Raise(_screenChangedEvent);
    // Watch compares with these, so a layout made on focus isn't repeated at its next check.
    _previousScreenWidth = screen.Width();
    _previousScreenHeight = screen.Height();
}

void ScreenManager::EnforceOrientation() {
    auto& screen = GetWorld().GetScreen();
    if (IsScreenOrientationLocked()) {
        screen.SetAutorotateToPortrait(false);
        screen.SetAutorotateToPortraitUpsideDown(false);
        screen.SetAutorotateToLandscapeLeft(false);
        screen.SetAutorotateToLandscapeRight(false);
        // With the rotation lock on, the requested orientation is left as it stands.
        return;
    }
    const bool large = IsLargePhysicalScreen();
    screen.SetAutorotateToLandscapeLeft(large);
    screen.SetAutorotateToLandscapeRight(large);
    screen.SetAutorotateToPortrait(true);
    screen.SetAutorotateToPortraitUpsideDown(true);
    screen.SetOrientation(large ? Engine::ScreenOrientation::AutoRotation : Engine::ScreenOrientation::Portrait);
}

bool ScreenManager::IsLandscape() const {
    // Wider than the event's own flag, which leaves out the iPad rule.
    return ForceLandscape() || DeviceQualityManager::IsIPad() || _screenChangedEvent.IsLandscape;
}

bool ScreenManager::IsLargeScreen() const {
    if (ForceLandscape() || IsLandscape() || IsLargePhysicalScreen()) return true;
    const auto& screen = GetWorld().GetScreen();
    // Both sides must reach 1080: 1080 × 1920 passes, 720 × 1280 does not.
    return screen.Width() >= 1080 && screen.Height() >= 1080;
}

bool ScreenManager::IsScreenOrientationLocked() const {
    try {
        return GetWorld().GetNativeBridge().CallInt(SystemSettingsClass, "getInt", true, {RotationSetting}) == 0;
    } catch (const std::exception& e) {
        GetWorld().GetConsole().Log(std::string("Failed to read accelerometer_rotation - ignoring. The problem was: ") +
                                    e.what());
        // An unreadable setting counts as unlocked, so the screen's size alone decides the
        // rotation.
        return false;
    }
}

int ScreenManager::ToPixels(int deviceUnits) const {
    // 10 units at 420 dpi are 26.25, giving 27 pixels. The density is read anew here, not taken
    // from the value kept at waking.
    return static_cast<int>(std::ceil(static_cast<double>(deviceUnits) * (DotsPerInch() / 160.0)));
}

void TabletPortraitActive::OnFirstFrame() {
    Component::OnFirstFrame();
    // When landscape is forced, the flag decides either way. Otherwise a flagged object is hidden
    // and an unflagged one keeps its state.
    if (ScreenManager::ForceLandscape()) GetGameObject().SetActive(_isActiveInTabletPortrait);
    else if (_isActiveInTabletPortrait) GetGameObject().SetActive(false);
}

}  // namespace Zidavo::Client
