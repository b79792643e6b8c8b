/*
 * Adapts the client's screen manager to the metrics interface the widgets read. The adapter holds
 * no state and looks the manager up on every call, so it can be installed before that service is
 * registered. Until then, orientation and pixel conversion use fallbacks.
 */
#include "app/WidgetPorts.h"

#include <cmath>
#include <memory>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "platform/ScreenManager.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Common::CommonServiceFactory;

class ScreenManagerMetrics : public KivoGUI::IScreenMetrics {
public:
    // Reads as not landscape while no manager is registered.
    bool IsLandscape() const override {
        return CommonServiceFactory::ServiceExists<ScreenManager>() && CommonServiceFactory::GetService<ScreenManager>().IsLandscape();
    }
    bool ForceLandscape() const override { return ScreenManager::ForceLandscape(); }
    int ToPixels(int deviceUnits) const override {
        if (CommonServiceFactory::ServiceExists<ScreenManager>())
            return CommonServiceFactory::GetService<ScreenManager>().ToPixels(deviceUnits);
        // Without a manager, the current world's dpi is used, or the default if there is no world
        // or its dpi isn't positive.
        Engine::World* world = Engine::World::Current();
        const float dpi = world && world->GetScreen().Dpi() > 0 ? world->GetScreen().Dpi() : ScreenManager::DefaultDotsPerInch;
        // Rounds up against a 160 dpi baseline: 1 unit at 240 dpi is 1.5, so 2 pixels.
        return static_cast<int>(std::ceil(static_cast<double>(deviceUnits) * dpi / 160.0));
    }
    Engine::Subscription OnLayoutChanged(std::function<void(bool)> changed) override {
        using Duvevoze::Client::Services::DomainEvents;
        return DomainEvents::Subscribe<ScreenLayoutChangedEvent>(
            [changed = std::move(changed)](const ScreenLayoutChangedEvent& e) { changed(e.IsLandscape); });
    }
};

}  // namespace

void InstallWidgetPorts() { KivoGUI::ScreenMetrics::Install(std::make_shared<ScreenManagerMetrics>()); }

bool WidgetScreenMetricsInstalled() { return KivoGUI::ScreenMetrics::IsInstalled(); }

}  // namespace Zidavo::Client
