#pragma once
// Screen metrics in pixels and dots per inch, and what the app asks of the
// display: which automatic rotations are allowed, the orientation, full
// screen and whether the engine's splash screen is done. Settable by tests
// and the host.
namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    float Dpi() const { return dpi_; }
    void SetSize(int width, int height) { width_ = width; height_ = height; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    // Rotations the device may turn to by itself under AutoRotation.
    bool AutorotateToPortrait() const { return toPortrait_; }
    bool AutorotateToPortraitUpsideDown() const { return toPortraitUpsideDown_; }
    bool AutorotateToLandscapeLeft() const { return toLandscapeLeft_; }
    bool AutorotateToLandscapeRight() const { return toLandscapeRight_; }
    void SetAutorotateToPortrait(bool allowed) { toPortrait_ = allowed; }
    void SetAutorotateToPortraitUpsideDown(bool allowed) { toPortraitUpsideDown_ = allowed; }
    void SetAutorotateToLandscapeLeft(bool allowed) { toLandscapeLeft_ = allowed; }
    void SetAutorotateToLandscapeRight(bool allowed) { toLandscapeRight_ = allowed; }

    ScreenOrientation Orientation() const { return orientation_; }
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    // The engine's own splash screen has finished (the host sets it).
    bool IsSplashScreenFinished() const { return splashFinished_; }
    void SetSplashScreenFinished(bool finished) { splashFinished_ = finished; }

private:
    int width_ = 1080;
    int height_ = 1920;
    float dpi_ = 440.0f;
    bool toPortrait_ = true;
    bool toPortraitUpsideDown_ = true;
    bool toLandscapeLeft_ = true;
    bool toLandscapeRight_ = true;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool fullScreen_ = false;
    bool splashFinished_ = true;
};

}  // namespace Engine
