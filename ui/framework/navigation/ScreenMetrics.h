#pragma once
// The screen facts that layout widgets read (landscape, the forced-landscape
// tool, device units to pixels) and the wake-up on a screen layout change.
// The platform's screen manager sits above the UI layers, so it is reached
// through this port, which the assembled client installs; without it the
// screen is portrait and pixels come from the engine's screen density.
//
//   Engine::Subscription _changed = ScreenMetrics::OnLayoutChanged([this](bool landscape) { Refit(landscape); });
#include <functional>
#include <memory>

#include "engine/Subscription.h"

namespace Engine {
class World;
}

namespace KivoGUI {

class IScreenMetrics {
public:
    virtual ~IScreenMetrics() = default;
    virtual bool IsLandscape() const = 0;
    virtual bool ForceLandscape() const = 0;
    // ceil(deviceUnits x dpi / 160).
    virtual int ToPixels(int deviceUnits) const = 0;
    // Calls `changed` (with the new landscape flag) after every change of screen size or orientation until
    // the subscription ends.
    virtual Engine::Subscription OnLayoutChanged(std::function<void(bool isLandscape)> changed) = 0;
};

class ScreenMetrics {
public:
    static void Install(std::shared_ptr<IScreenMetrics> port);
    static void Reset() { Install(nullptr); }
    static bool IsInstalled();

    static bool IsLandscape();
    static bool ForceLandscape();
    // The port's; else from the world's screen density.
    static int ToPixels(Engine::World& world, int deviceUnits);
    static Engine::Subscription OnLayoutChanged(std::function<void(bool isLandscape)> changed);
};

}  // namespace KivoGUI
