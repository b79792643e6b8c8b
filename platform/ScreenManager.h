#pragma once
// ScreenManager: measures the screen, decides landscape and large-screen
// layout, keeps the orientation within what the screen's size allows, and
// raises ScreenLayoutChangedEvent on the domain bus at each change of size
// (checked every 0.25 s of game time after the splash screen) and when the app
// regains focus. Registered as the ScreenManager service when it wakes.
//
// TabletPortraitActive shows or hides its object by the forced-landscape setting.
#include <string>

#include "core/events/IDomainEvent.h"
#include "engine/Component.h"

namespace Zidavo::Client {

struct ScreenLayoutChangedEvent : Duvevoze::Common::IDomainEvent {
    bool IsLandscape = false;
    int32_t Width = 0;
    int32_t Height = 0;
    float DiagonalInches = 0.0f;
    // "[ScreenLayoutChangedEvent: IsLandscape=False, Width=1080, Height=1920, DiagonalInches=5.5]"
    std::string ToString() const;
};

class ScreenManager : public Engine::Component {
    ENGINE_CLASS(ScreenManager, Engine::Component)
public:
    // A registered singleton: the start-up creates it.
    static void Describe(Engine::ClassBuilder<ScreenManager>& c);

    // Settings-system names of the rotation lock, read through the native
    // bridge: Settings$System.getInt(the current activity's content resolver,
    // getContentResolver, "accelerometer_rotation"), 0 while the user has locked it.
    static constexpr const char* SystemSettingsClass = "android.provider.Settings$System";
    static constexpr const char* RotationSetting = "accelerometer_rotation";
    // What a screen reporting no density is taken to have.
    static constexpr float DefaultDotsPerInch = 160.0f;
    static constexpr float CheckIntervalSeconds = 0.25f;

    // Landscape layout and the large-screen rules whatever the screen (a developer tool).
    static bool ForceLandscape();
    static void SetForceLandscape(bool on);

    bool IsLandscape() const;
    float DiagonalInches() const { return _screenChangedEvent.DiagonalInches; }
    bool IsLargePhysicalScreen() const { return DiagonalInches() >= 6.0f; }
    bool IsLargeScreen() const;
    bool IsReady() const { return _hasMetrics; }
    // The user switched automatic rotation off (read anew at each call).
    bool IsScreenOrientationLocked() const;
    // deviceUnits × dpi / 160, rounded up.
    int ToPixels(int deviceUnits) const;

    const ScreenLayoutChangedEvent& LastLayout() const { return _screenChangedEvent; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnAppFocus(bool focused) override;

private:
    Engine::Routine FullScreen();
    Engine::Routine Watch();
    void UpdateLayout();
    void EnforceOrientation();
    // The platform's density; 0 or less is taken as 160, with one warning.
    float DotsPerInch() const;

    ScreenLayoutChangedEvent _screenChangedEvent;
    float _dotsPerInch = 0.0f;
    int32_t _previousScreenWidth = 0;
    int32_t _previousScreenHeight = 0;
    bool _hasMetrics = false;
    mutable bool _warnedNoDensity = false;
};

class TabletPortraitActive : public Engine::Component {
    ENGINE_CLASS(TabletPortraitActive, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<TabletPortraitActive>&) {}
    bool _isActiveInTabletPortrait = false;

protected:
    void OnFirstFrame() override;
};

}  // namespace Zidavo::Client
