#pragma once
// EngineDeviceInfo: the game's device information, filled from the running
// engine (application, screen, player preferences). Values are held raw; the
// query string escapes each one.
//
// This engine reports no hardware identifiers, operating-system text or
// device model: those are fixed test values here, until the platform layer
// reads the device's own.
#include <string>

#include "services/DeviceInfo.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class EngineDeviceInfo : public Duvevoze::Client::Services::DeviceInfo {
public:
    static constexpr const char* VersionOverrideKey = "Version.Override";
    static constexpr const char* GoogleAdIdKey = "GoogleAdId";

    // Game 0 (the dice game), the bundle word and the build type given.
    EngineDeviceInfo(Engine::World& world, std::string bundle, Duvevoze::Common::BuildType buildType);

    // The app version: "Version.Override" when set, else the installed one.
    static std::string GetAppVersion(Engine::World& world);

    // Smartphone and low fidelity on weak devices, else the base rules.
    Duvevoze::Common::FormFactor FormFactor() const override;
    Duvevoze::Common::FidelityType Fidelity() const override;
    Environment GetEnvironment() const override;

private:
    Engine::World& _world;
};

}  // namespace Zidavo::Client
