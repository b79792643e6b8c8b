#pragma once
// EngineDeviceInfo: the game's device description for the services library,
// filled from the engine and from the native class AndroidNativeInfo of the
// services library's package. This build targets Android: the platform is
// Android and the store Google's.
//
// Every static reader asks anew (nothing is cached); a failed native call
// reads "Unavailable". Values are held raw in the record; the query string
// escapes each one.
#include <map>
#include <string>
#include <string_view>

#include "platform/NativeDeviceFacts.h"
#include "services/DeviceInfo.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class EngineDeviceInfo : public Duvevoze::Client::Services::DeviceInfo,
                         public DeviceFacts::NativeReaders<EngineDeviceInfo> {
public:
    static constexpr const char* NativeClass = "com.duvevoze.client.AndroidNativeInfo";
    static constexpr const char* VersionOverrideKey = "Version.Override";
    static constexpr const char* GoogleAdIdKey = "GoogleAdId";

    // Stores game, bundle and build type, then Rebuild.
    EngineDeviceInfo(Engine::World& world, int game, std::string bundle, Duvevoze::Common::BuildType buildType);

    // Version, MAC address, store, platform, OS, device, locale, push flag,
    // Android id, IMEI and (when the preference exists) the advertising id.
    // A version that is not a dotted number falls back to the engine's app
    // version, with one warning.
    void Rebuild();
    // The player's chosen language in place of the device locale.
    void OverrideLanguage(std::string language) { Locale = std::move(language); }

    // Smartphone and low fidelity on weak devices, else the base rules.
    Duvevoze::Common::FormFactor FormFactor() const override;
    Duvevoze::Common::FidelityType Fidelity() const override;
    Environment GetEnvironment() const override;

    // --- Static readers (the native ones alike for both: NativeDeviceFacts.h) -----
    // "Version.Override" when set (never escaped), else the native version name.
    static std::string GetAppVersion(Engine::World& world, bool escapeUrl);
    static std::string GetDeviceModel(Engine::World& world, bool escapeUrl);
    static std::string GetSystemLanguage(Engine::World& world, bool escapeUrl);
    static std::string GetOSName(bool escapeUrl);
    static std::string GetOSVersion(Engine::World& world, bool escapeUrl);
    static std::string GetOSVersionShort(Engine::World& world, bool escapeUrl);
    static std::string GetIdForVendor(Engine::World& world, bool escapeUrl);
    static std::string GetAdId(Engine::World& world, bool escapeUrl);
    static std::string GetEditorValue(Engine::World& world, std::string_view name);
    static std::string GetStringFromAndroid(Engine::World& world, const char* javaClassName, const char* methodName,
                                            bool passCurrentActivity);
    static Duvevoze::Common::PlatformStore GetStore() { return Duvevoze::Common::PlatformStore::GoogleCheckout; }
    static Duvevoze::Common::Platform GetPlatform() { return Duvevoze::Common::Platform::Android; }
    static bool GetPushNotificationsEnabled() { return true; }

    static std::map<std::string, std::string> GetInfoDictionary(Engine::World& world, bool escapeUrl);
    // Every fact, one line each, at Debug level; identifiers masked.
    static void LogNativeInfo(Engine::World& world, bool escapeUrl);
    static std::string NativeInfoText(Engine::World& world, bool escapeUrl);

private:
    Engine::World& _world;
};

}  // namespace Zidavo::Client
