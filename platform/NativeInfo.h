#pragma once
// NativeInfo: the platform library's device-fact reader, asking the native
// class AndroidNativeInfo of the platform library's package. The same
// questions as EngineDeviceInfo, with the differences analytics, attribution
// and the other platform services expect (plain-text store and platform, no
// version override, the battery level). Nothing is cached.
#include <map>
#include <string>

#include "platform/NativeDeviceFacts.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

// The native readers shared with EngineDeviceInfo are in NativeDeviceFacts.h.
class NativeInfo : public DeviceFacts::NativeReaders<NativeInfo> {
public:
    static constexpr const char* NativeClass = "com.talvion.platform.AndroidNativeInfo";

    // The platform library's store enumeration.
    enum class Store { Google, Apple, Amazon };

    // The native version name only.
    static std::string GetAppVersion(Engine::World& world, bool escapeUrl);
    static std::string GetDeviceModel(Engine::World& world, bool escapeUrl);
    static std::string GetSystemLanguage(Engine::World& world, bool escapeUrl);
    static std::string GetOSName(bool escapeUrl);
    static std::string GetOSVersion(Engine::World& world, bool escapeUrl);
    static std::string GetOSVersionShort(Engine::World& world, bool escapeUrl);
    static std::string GetIdForVendor(Engine::World& world, bool escapeUrl);
    static std::string GetAdId(Engine::World& world, bool escapeUrl);
    // The raw answer of the named static method (with the current activity
    // as its argument when asked), or "Unavailable": every native reader asks
    // through it.
    static std::string GetStringFromAndroid(Engine::World& world, const char* javaClassName, const char* methodName,
                                            bool passCurrentActivity);
    static std::string GetStore() { return "google"; }
    static Store GetVarnexStore();
    static std::string GetPlatform() { return "android"; }
    static bool GetPushNotificationsEnabled() { return true; }
    // The native "getBatteryLevel" as a number; -1 when the answer is none
    // (a failed call reads "Unavailable").
    static float GetBatteryLevel(Engine::World& world);

    static std::map<std::string, std::string> GetInfoDictionary(Engine::World& world, bool escapeUrl,
                                                                bool macAddressWithColons);
    // Every fact, one line each, to the engine's console; identifiers masked.
    static void LogNativeInfo(Engine::World& world, bool escapeUrl, bool macAddressWithColons);
    static std::string NativeInfoText(Engine::World& world, bool escapeUrl, bool macAddressWithColons);
};

}  // namespace Zidavo::Client
