/*
 * Answers layout questions by forwarding to one process-wide port, and falls back to plain
 * defaults while none is installed, so callers need no check of their own.
 */
#include "ui/framework/navigation/ScreenMetrics.h"

#include <cmath>

#include "engine/World.h"

namespace KivoGUI {
namespace {
std::shared_ptr<IScreenMetrics>& Port() {
    static std::shared_ptr<IScreenMetrics> port;
    return port;
}
}  // namespace

void ScreenMetrics::Install(std::shared_ptr<IScreenMetrics> port) { Port() = std::move(port); }
bool ScreenMetrics::IsInstalled() { return Port() != nullptr; }
bool ScreenMetrics::IsLandscape() { return Port() && Port()->IsLandscape(); }
bool ScreenMetrics::ForceLandscape() { return Port() && Port()->ForceLandscape(); }

int ScreenMetrics::ToPixels(Engine::World& world, int deviceUnits) {
    if (Port()) return Port()->ToPixels(deviceUnits);
    float dpi = world.GetScreen().Dpi();
    if (dpi <= 0) dpi = 160.0f;
    // Rounds up as the port does: 10 units at 250 dpi give 15.625, so 16 pixels.
    return static_cast<int>(std::ceil(static_cast<double>(deviceUnits) * dpi / 160.0));
}

Engine::Subscription ScreenMetrics::OnLayoutChanged(std::function<void(bool)> changed) {
    // The subscription is empty here, and a port installed later does not pick this listener up.
    if (!Port()) return {};
    return Port()->OnLayoutChanged(std::move(changed));
}

}  // namespace KivoGUI
