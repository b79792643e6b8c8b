#include "platform/EngineDeviceInfo.h"

#include "core/config/AppConfig.h"
#include "engine/World.h"

namespace Zidavo::Client {

namespace Common = Duvevoze::Common;

namespace {

// Stand-ins for what the engine cannot tell (documented test values).
constexpr const char* TestMacAddress = "02:00:00:00:00:00";
constexpr const char* TestAndroidId = "9774d56d682e549c";
constexpr const char* TestImei = "000000000000000";
constexpr const char* TestAndroidOs = "Android OS 13 / API-33";
constexpr const char* TestIosOs = "iOS 16.4";
constexpr const char* TestDevice = "Headless Device";

}  // namespace

std::string EngineDeviceInfo::GetAppVersion(Engine::World& world) {
    auto& prefs = world.GetPrefs();
    if (prefs.HasKey(VersionOverrideKey)) {
        std::string overridden = prefs.GetString(VersionOverrideKey);
        if (!overridden.empty()) return overridden;
    }
    return world.GetApplication().Version();
}

EngineDeviceInfo::EngineDeviceInfo(Engine::World& world, std::string bundle, Common::BuildType buildType)
    : _world(world) {
    auto& application = world.GetApplication();
    Game = 0;
    Bundle = std::move(bundle);
    BuildType = buildType;
    SetVersion(GetAppVersion(world));
    const bool iPhone = application.Platform() == Engine::RuntimePlatform::IPhone;
    Platform = iPhone ? Common::Platform::iOS : Common::Platform::Android;
    PlatformStore = iPhone ? Common::PlatformStore::AppleAppStore : Common::PlatformStore::GoogleCheckout;
    OS = iPhone ? TestIosOs : TestAndroidOs;
    Device = TestDevice;
    Locale = application.SystemLanguage();
    PushEnabled = true;
    MacAddress = TestMacAddress;
    AndroidId = TestAndroidId;
    IMEI = TestImei;
    auto& prefs = world.GetPrefs();
    if (prefs.HasKey(GoogleAdIdKey)) AdId = prefs.GetString(GoogleAdIdKey);
}

EngineDeviceInfo::Environment EngineDeviceInfo::GetEnvironment() const {
    Environment env;
    env.IsEditor = !_world.GetApplication().IsPlaying();
    env.ScreenWidth = _world.GetScreen().Width();
    env.ScreenDpi = _world.GetScreen().Dpi();
    env.Runtime = _world.GetApplication().Platform();
    return env;
}

Common::FormFactor EngineDeviceInfo::FormFactor() const {
    if (DeviceQualityManager::IsCrippledDevice()) return Common::FormFactor::Smartphone;
    return DeviceInfo::FormFactor();
}

Common::FidelityType EngineDeviceInfo::Fidelity() const {
    if (DeviceQualityManager::IsCrippledDevice()) return Common::FidelityType::Low;
    return DeviceInfo::Fidelity();
}

}  // namespace Zidavo::Client
