#include "platform/NativeInfo.h"

#include <cmath>
#include <cstdlib>

#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeDeviceFacts.h"

namespace Zidavo::Client {

using DeviceFacts::Native;

namespace {

std::string NativeAsk(Engine::World& world, Native fact, bool escapeUrl) {
    return DeviceFacts::Read<NativeInfo>(world, fact, escapeUrl);
}

}  // namespace

std::string NativeInfo::GetAppVersion(Engine::World& w, bool e) { return NativeAsk(w, Native::AppVersionName, e); }
// The engine's own facts read the same for both readers.
std::string NativeInfo::GetDeviceModel(Engine::World& w, bool e) { return EngineDeviceInfo::GetDeviceModel(w, e); }
std::string NativeInfo::GetSystemLanguage(Engine::World& w, bool e) { return EngineDeviceInfo::GetSystemLanguage(w, e); }
std::string NativeInfo::GetOSName(bool e) { return EngineDeviceInfo::GetOSName(e); }
std::string NativeInfo::GetOSVersion(Engine::World& w, bool e) { return EngineDeviceInfo::GetOSVersion(w, e); }
std::string NativeInfo::GetOSVersionShort(Engine::World& w, bool e) { return EngineDeviceInfo::GetOSVersionShort(w, e); }
std::string NativeInfo::GetIdForVendor(Engine::World& w, bool e) { return EngineDeviceInfo::GetIdForVendor(w, e); }
std::string NativeInfo::GetAdId(Engine::World& w, bool e) { return EngineDeviceInfo::GetAdId(w, e); }

std::string NativeInfo::GetStringFromAndroid(Engine::World& world, const char* javaClassName, const char* methodName,
                                             bool passCurrentActivity) {
    return DeviceFacts::AskNative(world, javaClassName, methodName, passCurrentActivity);
}

NativeInfo::Store NativeInfo::GetVarnexStore() {
    const std::string store = GetStore();
    if (store == "itunes") return Store::Apple;
    if (store == "amazon") return Store::Amazon;
    return Store::Google;
}

float NativeInfo::GetBatteryLevel(Engine::World& world) {
    const std::string text = NativeAsk(world, Native::BatteryLevel, false);
    const char* begin = text.c_str();
    char* end = nullptr;
    const float level = std::strtof(begin, &end);
    if (text.empty() || end != begin + text.size() || !std::isfinite(level)) return -1.0f;
    return level;
}

std::map<std::string, std::string> NativeInfo::GetInfoDictionary(Engine::World& world, bool escapeUrl,
                                                                 bool macAddressWithColons) {
    std::map<std::string, std::string> info{
        {"app_version", GetAppVersion(world, escapeUrl)},
        {"device_brand", GetDeviceBrand(world, escapeUrl)},
        {"device_model", GetDeviceModel(world, escapeUrl)},
        {"language", GetSystemLanguage(world, escapeUrl)},
        {"mac_address", GetMacAddress(world, macAddressWithColons)},
        {"os", GetOSName(escapeUrl)},
        {"os_version", GetOSVersion(world, escapeUrl)},
        {"package_name", GetPackageName(world, escapeUrl)},
        {"platform", GetPlatform()},
        {"serial", GetSerialNumber(world, escapeUrl)},
        {"device_id", GetAndroidID(world, escapeUrl)},
        {"device_carrier", GetDeviceCarrier(world, escapeUrl)},
        {"store", GetStore()},
    };
    std::string imei = GetIMEI(world, escapeUrl);
    if (!imei.empty()) info.emplace("imei", std::move(imei));
    return info;
}

std::string NativeInfo::NativeInfoText(Engine::World& world, bool escapeUrl, bool macAddressWithColons) {
    using DeviceFacts::MaskIdentifier;
    const DeviceFacts::LogLines lines = {
        {"App Version", GetAppVersion(world, escapeUrl)},
        {"App Build Number", GetAppBuildNumber(world, escapeUrl)},
        {"Device Brand", GetDeviceBrand(world, escapeUrl)},
        {"Device Model", GetDeviceModel(world, escapeUrl)},
        {"System Language", GetSystemLanguage(world, escapeUrl)},
        {"MAC Address", MaskIdentifier(GetMacAddress(world, macAddressWithColons))},
        {"OS Name", GetOSName(escapeUrl)},
        {"OS Version", GetOSVersion(world, escapeUrl)},
        {"OS Version Shortened", GetOSVersionShort(world, escapeUrl)},
        {"Package Name", GetPackageName(world, escapeUrl)},
        {"Platform", GetPlatform()},
        {"Store", GetStore()},
        {"Device UID", MaskIdentifier(GetAndroidID(world, escapeUrl))},
    };
    return DeviceFacts::LogText(lines, DeviceFacts::IdentityLines<NativeInfo>(world, escapeUrl));
}

void NativeInfo::LogNativeInfo(Engine::World& world, bool escapeUrl, bool macAddressWithColons) {
    world.GetConsole().Log(NativeInfoText(world, escapeUrl, macAddressWithColons));
}

}  // namespace Zidavo::Client
