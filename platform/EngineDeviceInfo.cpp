#include "platform/EngineDeviceInfo.h"

#include <exception>

#include "core/config/AppConfig.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "engine/World.h"
#include "platform/NativeDeviceFacts.h"

namespace Zidavo::Client {

namespace Common = Duvevoze::Common;
using DeviceFacts::Native;

namespace {

Duvevoze::Common::ILogger& Log() {
    static const auto log = Common::LogManager::GetLogger("");
    return *log;
}

std::string Ask(Engine::World& world, Native fact, bool escapeUrl) {
    return DeviceFacts::Read<EngineDeviceInfo>(world, fact, escapeUrl);
}

}  // namespace

EngineDeviceInfo::EngineDeviceInfo(Engine::World& world, int game, std::string bundle, Common::BuildType buildType)
    : _world(world) {
    Bundle = std::move(bundle);
    Game = game;
    BuildType = buildType;
    Rebuild();
}

void EngineDeviceInfo::Rebuild() {
    std::string version = GetAppVersion(_world, false);
    try {
        SetVersion(version);
    } catch (const std::exception&) {
        // "Unavailable" (or any other text) is no version the server can compare. [dc:device-version-unreadable]
        Common::LoggerExtensions::Warn(Log(), "App version '" + version +
                                                  "' is not a version number - using the installed version instead");
        SetVersion(_world.GetApplication().Version());
    }
    MacAddress = GetMacAddress(_world, true);
    PlatformStore = GetStore();
    Platform = GetPlatform();
    // Held raw: the query string escapes every value once, so a value
    // escaped here as well would reach the server escaped twice. [dc:device-fields-held-raw]
    OS = GetOSVersionShort(_world, false);
    Device = GetAndroidDeviceModel(_world, false);
    Locale = GetLocale(_world, false);
    PushEnabled = GetPushNotificationsEnabled();
    AndroidId = GetAndroidID(_world, false);
    IMEI = GetIMEI(_world, false);
    auto& prefs = _world.GetPrefs();
    if (prefs.HasKey(GoogleAdIdKey)) AdId = prefs.GetString(GoogleAdIdKey);
}

EngineDeviceInfo::Environment EngineDeviceInfo::GetEnvironment() const {
    Environment env;
    env.IsEditor = !_world.GetApplication().IsPlaying();
    env.ScreenWidth = _world.GetScreen().Width();
    env.ScreenDpi = _world.GetScreen().Dpi();
    env.Runtime = Engine::RuntimePlatform::Android;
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

// --- Static readers -----------------------------------------------------------

std::string EngineDeviceInfo::GetAppVersion(Engine::World& world, bool escapeUrl) {
    std::string overridden = world.GetPrefs().GetString(VersionOverrideKey, "");
    if (!overridden.empty()) return overridden;
    return Ask(world, Native::AppVersionName, escapeUrl);
}


std::string EngineDeviceInfo::GetDeviceModel(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(DeviceFacts::DeviceModel(world.GetApplication().DeviceModel()), escapeUrl);
}

std::string EngineDeviceInfo::GetSystemLanguage(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(DeviceFacts::LowerCase(world.GetApplication().SystemLanguage()), escapeUrl);
}

std::string EngineDeviceInfo::GetOSName(bool escapeUrl) { return DeviceFacts::Escaped("android", escapeUrl); }

std::string EngineDeviceInfo::GetOSVersion(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(DeviceFacts::OSVersion(world.GetApplication().OperatingSystem()), escapeUrl);
}

std::string EngineDeviceInfo::GetOSVersionShort(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(DeviceFacts::OSVersionShort(world.GetApplication().OperatingSystem()), escapeUrl);
}

std::string EngineDeviceInfo::GetIdForVendor(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(GetEditorValue(world, "VendorId"), escapeUrl);
}

std::string EngineDeviceInfo::GetAdId(Engine::World& world, bool escapeUrl) {
    return DeviceFacts::Escaped(GetEditorValue(world, "AdId"), escapeUrl);
}

std::string EngineDeviceInfo::GetEditorValue(Engine::World& world, std::string_view name) {
    return DeviceFacts::EditorValue(world, name);
}

std::string EngineDeviceInfo::GetStringFromAndroid(Engine::World& world, const char* javaClassName,
                                                   const char* methodName, bool passCurrentActivity) {
    return DeviceFacts::AskNative(world, javaClassName, methodName, passCurrentActivity);
}

std::map<std::string, std::string> EngineDeviceInfo::GetInfoDictionary(Engine::World& world, bool escapeUrl) {
    return {
        {"app_version", GetAppVersion(world, escapeUrl)},
        {"device_brand", GetDeviceBrand(world, escapeUrl)},
        {"device_model", GetDeviceModel(world, escapeUrl)},
        {"language", GetSystemLanguage(world, escapeUrl)},
        {"os", GetOSName(escapeUrl)},
        {"os_version", GetOSVersion(world, escapeUrl)},
        {"package_name", GetPackageName(world, escapeUrl)},
        {"platform", "Android"},
        {"imei", GetIMEI(world, escapeUrl)},
        {"serial", GetSerialNumber(world, escapeUrl)},
        {"device_id", world.GetApplication().DeviceUniqueIdentifier()},
        {"device_carrier", GetDeviceCarrier(world, escapeUrl)},
        {"store", "GoogleCheckout"},
    };
}

std::string EngineDeviceInfo::NativeInfoText(Engine::World& world, bool escapeUrl) {
    using DeviceFacts::MaskIdentifier;  // [dc:native-info-log-masked]
    const DeviceFacts::LogLines lines = {
        {"App Version", GetAppVersion(world, escapeUrl)},
        {"App Build Number", GetAppBuildNumber(world, escapeUrl)},
        {"Device Brand", GetDeviceBrand(world, escapeUrl)},
        {"Device UID", MaskIdentifier(world.GetApplication().DeviceUniqueIdentifier())},
        {"Device Model", GetDeviceModel(world, escapeUrl)},
        {"System Language", GetSystemLanguage(world, escapeUrl)},
        {"OS Name", GetOSName(escapeUrl)},
        {"OS Version", GetOSVersion(world, escapeUrl)},
        {"OS Version Shortened", GetOSVersionShort(world, escapeUrl)},
        {"Package Name", GetPackageName(world, escapeUrl)},
        {"Platform", "Android"},
        {"Store", "GoogleCheckout"},
    };
    return DeviceFacts::LogText(lines, DeviceFacts::IdentityLines<EngineDeviceInfo>(world, escapeUrl));
}

void EngineDeviceInfo::LogNativeInfo(Engine::World& world, bool escapeUrl) {
    Common::LoggerExtensions::Debug(Log(), NativeInfoText(world, escapeUrl));
}

}  // namespace Zidavo::Client
